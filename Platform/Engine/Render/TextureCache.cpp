// TextureCache: path-keyed sharing of decoded images.
#include "Platform/Engine/Render/TextureCache.h"

#include "Platform/Core/AppPaths.h"

namespace Platform::Engine {

TextureCache& TextureCache::Instance()
{
    // The function-local static is built on the first call, so other static objects may use the
    // cache whatever order they are initialised in.
    static TextureCache cache;
    return cache;
}

std::filesystem::path TextureCache::resolve(const std::string& path) const
{
    std::filesystem::path p(path);
    // "ui/icon.png" lands under the data folder, while an absolute path is used as it is. The maps
    // are keyed by the caller's string, not by this result, so two spellings of one file are
    // decoded and kept separately.
    return p.is_absolute() ? p : Core::AppPaths::ReadOnlyDataDir() / p;
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& path)
{
    auto it = m_Textures.find(path);
    if (it != m_Textures.end()) {
        return it->second;
    }
    // When Load throws, neither the count nor the map has changed, so the next Get of that path
    // tries the file again.
    auto texture = Texture::Load(resolve(path));
    ++m_Loads;
    m_Textures.emplace(path, texture);
    return texture;
}

std::shared_ptr<Sprite> TextureCache::GetSprite(const std::string& path)
{
    auto it = m_Sprites.find(path);
    if (it != m_Sprites.end()) {
        return it->second;
    }
    // Going through Get puts the texture in the cache too, so a later Get of the path shares it.
    // The stem names the sprite: "ui/icon.png" gives "icon".
    auto sprite = Sprite::Create(Get(path), std::filesystem::path(path).stem().string());
    m_Sprites.emplace(path, sprite);
    return sprite;
}

bool TextureCache::Contains(const std::string& path) const
{
    return m_Textures.count(path) != 0;
}

size_t TextureCache::ReleaseUnused()
{
    // Counts textures only; sprites dropped below are not part of the result.
    size_t released = 0;
    // Sprites go before textures: a reference that a cached sprite keeps to its texture would hold
    // the count above 1 and the texture would stay for this round.
    for (auto it = m_Sprites.begin(); it != m_Sprites.end();) {
        // The cache's own sprite holds one reference; a widget showing it holds another.
        if (it->second.use_count() == 1) {
            it = m_Sprites.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (it->second.use_count() == 1) {
            it = m_Textures.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void TextureCache::Clear()
{
    // Only the cache's references go. A texture held elsewhere lives on, and the next Get of its
    // path decodes a second instance. m_Loads keeps its total.
    m_Sprites.clear();
    m_Textures.clear();
}

} // namespace Platform::Engine
