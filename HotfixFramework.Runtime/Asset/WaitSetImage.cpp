// Image setters of sprite collections and the sprite-name rule.
#include "HotfixFramework.Runtime/Asset/WaitSetImage.h"

#include "Platform/Engine/GameObject.h"

namespace HotfixFramework::Runtime {

// Create stores this result, and IsCanRelease later compares it with the name of the sprite on the
// widget, so changing the rule also changes when requests count as finished.
std::string WaitSetImage::GetSpriteName(const std::string& spritePath)
{
    const size_t slash = spritePath.rfind('/');
    const size_t dot = spritePath.rfind('.');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A dot before the last slash belongs to a folder: in "UI/old.set/sword" the dot is at 6 and
    // the slash at 10, so everything from 11 on is the name.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return spritePath.substr(start);
    }
    return spritePath.substr(start, dot - start);
}

std::shared_ptr<WaitSetImage> WaitSetImage::Create(const std::shared_ptr<Platform::UI::Image>& image,
                                                   std::string collectionPath, std::string spritePath)
{
    auto setter = Platform::Framework::ReferencePool::Acquire<WaitSetImage>();
    setter->m_Image = image;
    setter->m_CollectionPath = std::move(collectionPath);
    // Has to run before spritePath is moved from on the next line.
    setter->m_SpriteName = GetSpriteName(spritePath);
    setter->m_SpritePath = std::move(spritePath);
    return setter;
}

void WaitSetImage::SetSprite(const std::shared_ptr<Platform::Engine::Sprite>& sprite)
{
    // The weak pointer does not keep the widget alive for the sake of a waiting request.
    auto image = m_Image.lock();
    if (image && Platform::Engine::IsAlive(image)) {
        image->SetSprite(sprite);
    }
}

bool WaitSetImage::IsCanRelease()
{
    auto image = m_Image.lock();
    if (!image || !Platform::Engine::IsAlive(image) || !image->sprite()) {
        return true;
    }
    return image->sprite()->name() != m_SpriteName;
}

void WaitSetImage::Clear()
{
    m_Image.reset();
    m_SpritePath.clear();
    m_CollectionPath.clear();
    m_SpriteName.clear();
}

} // namespace HotfixFramework::Runtime
