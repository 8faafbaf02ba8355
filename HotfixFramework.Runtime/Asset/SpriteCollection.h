// SpriteCollection: an asset holding many sprites keyed by their asset path. Its file is JSON
// ("<name>.asset.json"): {"sprites": [{"path": "UI/Icons/sword.png", "texture": "Icons.png",
// "rect": [x, y, width, height], "border": [left, bottom, right, top]}]}, with each texture file
// beside the collection's file (a path that would leave its folder is refused). Each texture is
// decoded once per collection; sprites are named by WaitSetImage's sprite-name rule.
#pragma once

#include "Platform/Engine/Render/Sprite.h"
#include "Platform/Framework/Resource/Asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Platform::Framework {
class ResourceManager;
}

namespace HotfixFramework::Runtime {

class SpriteCollection : public Platform::Framework::Asset
{
public:
    using SpriteMap = std::map<std::string, std::shared_ptr<Platform::Engine::Sprite>>;

    SpriteCollection(std::string name, SpriteMap sprites) : Asset(std::move(name)), m_Sprites(std::move(sprites)) {}

    // None when the collection lacks the path.
    std::shared_ptr<Platform::Engine::Sprite> GetSprite(const std::string& spritePath) const;
    const SpriteMap& GetSprites() const { return m_Sprites; }

    // Reads the JSON text; `file` is where it came from (textures are found beside it). Throws
    // std::runtime_error naming the file and what is wrong.
    static std::shared_ptr<SpriteCollection> Parse(const std::string& assetName, const std::string& jsonText,
                                                   const std::filesystem::path& file);
    // Teaches the resource manager to read sprite collections (again is harmless).
    static void RegisterLoader(Platform::Framework::ResourceManager& resources);

private:
    SpriteMap m_Sprites;
};

} // namespace HotfixFramework::Runtime
