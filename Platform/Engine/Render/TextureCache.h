// TextureCache: textures loaded from files, shared by path, so an image file is decoded once
// however many widgets show it. Relative paths are taken under the installation's data folder.
// Main thread only.
#pragma once

#include "Platform/Engine/Render/Sprite.h"
#include "Platform/Engine/Render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Platform::Engine {

class TextureCache
{
public:
    static TextureCache& Instance();

    // The texture of `path`, loaded on the first request. Throws TextureError naming the file.
    std::shared_ptr<Texture> Get(const std::string& path);
    // A sprite of the whole texture of `path`, named after the file.
    std::shared_ptr<Sprite> GetSprite(const std::string& path);
    bool Contains(const std::string& path) const;
    size_t Count() const { return m_Textures.size(); }
    // Drops the textures nobody else holds; returns how many went.
    size_t ReleaseUnused();
    void Clear();

    // Loads so far (tests: a second Get of one path loads nothing).
    uint64_t LoadCount() const { return m_Loads; }

private:
    std::filesystem::path resolve(const std::string& path) const;

    std::unordered_map<std::string, std::shared_ptr<Texture>> m_Textures;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_Sprites;
    uint64_t m_Loads = 0;
};

} // namespace Platform::Engine
