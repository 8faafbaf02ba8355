// Raw-image setters and their per-widget lists.
#include "HotfixFramework.Runtime/Asset/SetRawImage.h"

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Engine/GameObject.h"

#include <algorithm>

namespace HotfixFramework::Runtime {

// Keeps the setters made for raw-image widgets in lists by widget id and uses their order to
// settle which texture a widget shows. Create appends to the widget's list, SetTexture interrupts
// the setters ahead of its own, and Clear takes a setter out again. The lists hold strong
// references, so a setter lives at least until it leaves its list. The map is a function-local
// static, built on the first call and shared by all widgets, and no lock guards it.
std::map<int64_t, std::vector<std::shared_ptr<SetRawImage>>>& SetRawImage::setImageMap()
{
    static std::map<int64_t, std::vector<std::shared_ptr<SetRawImage>>> map;
    return map;
}

int64_t SetRawImage::WidgetId(const Platform::UI::RawImage* rawImage)
{
    if (!rawImage || !Platform::Engine::IsAlive(rawImage)) {
        return 0;
    }
    auto go = rawImage->gameObject();
    return go ? go->instanceId() : 0;
}

std::shared_ptr<SetRawImage> SetRawImage::Create(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                                 std::string filePath, std::function<void()> onLoadInterrupted)
{
    auto setter = Platform::Framework::ReferencePool::Acquire<SetRawImage>();
    setter->m_RawImage = rawImage;
    // The id is kept apart from the weak widget reference, so the list can still be found after
    // the widget has gone.
    setter->m_WidgetId = WidgetId(rawImage.get());
    setter->m_FilePath = std::move(filePath);
    setter->m_OnLoadInterrupted = std::move(onLoadInterrupted);
    setImageMap()[setter->m_WidgetId].push_back(setter);
    return setter;
}

void SetRawImage::leaveList()
{
    auto it = setImageMap().find(m_WidgetId);
    if (it == setImageMap().end()) {
        return;
    }
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& s) { return s.get() == this; }), list.end());
}

void SetRawImage::SetTexture(const std::shared_ptr<Platform::Engine::Texture>& texture)
{
    auto widget = m_RawImage.lock();
    if (widget && Platform::Engine::IsAlive(widget)) {
        widget->SetTexture(texture);
        // Every setter made for this widget before this one is now out of date.
        auto it = setImageMap().find(m_WidgetId);
        if (it != setImageMap().end()) {
            // A copy, because leaveList and the actions can change the list being walked; it also
            // keeps each setter alive once its list lets go. With A, B and C listed, B's texture
            // interrupts A and leaves C waiting.
            std::vector<std::shared_ptr<SetRawImage>> earlier;
            for (const auto& s : it->second) {
                if (s.get() == this) {
                    break;
                }
                earlier.push_back(s);
            }
            for (const auto& s : earlier) {
                s->m_RawImage.reset();
                // Taken out and nulled before the call, so a nested SetTexture cannot run the same
                // action twice.
                auto action = std::move(s->m_OnLoadInterrupted);
                s->m_OnLoadInterrupted = nullptr;
                s->leaveList();
                if (action) {
                    try {
                        action();
                    } catch (const std::exception& e) {
                        Main::Runtime::Logger::Error(
                            std::string("A texture setter's interruption action threw: ") + e.what(), true);
                    }
                }
            }
        }
    }
    m_Texture2D = texture;
}

bool SetRawImage::IsCanRelease()
{
    auto widget = m_RawImage.lock();
    if (!widget || !Platform::Engine::IsAlive(widget)) {
        return true;
    }
    if (!widget->texture()) {
        return true;
    }
    // A setter still without a texture is kept while the widget shows some older picture.
    return m_Texture2D && widget->texture() != m_Texture2D;
}

void SetRawImage::Clear()
{
    // Must come before the id is zeroed, since the list is looked up by it.
    leaveList();
    m_RawImage.reset();
    m_WidgetId = 0;
    m_Texture2D.reset();
    m_FilePath.clear();
    m_OnLoadInterrupted = nullptr;
}

bool SetRawImage::IsLoading(int64_t widgetId)
{
    auto it = setImageMap().find(widgetId);
    if (it == setImageMap().end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const auto& s) { return !s->m_RawImage.expired() && !s->m_Texture2D; });
}

size_t SetRawImage::SetterCount(int64_t widgetId)
{
    auto it = setImageMap().find(widgetId);
    return it == setImageMap().end() ? 0 : it->second.size();
}

} // namespace HotfixFramework::Runtime
