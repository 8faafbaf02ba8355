// Sprite collections: reading their files.
#include "HotfixFramework.Runtime/Asset/SpriteCollection.h"

#include "HotfixFramework.Runtime/Asset/WaitSetImage.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Framework/Resource/ResourceManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace HotfixFramework::Runtime {

// Builds sprite collections from JSON and looks their sprites up by path. The registered loader
// reads the whole file and passes the text to Parse, which checks each entry, loads the textures
// it names and cuts the sprites from them. The collection object is made only after the last entry
// has passed, so one bad entry fails the whole load and no partial collection gets out.
std::shared_ptr<Platform::Engine::Sprite> SpriteCollection::GetSprite(const std::string& spritePath) const
{
    auto it = m_Sprites.find(spritePath);
    return it == m_Sprites.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteCollection> SpriteCollection::Parse(const std::string& assetName, const std::string& jsonText,
                                                          const std::filesystem::path& file)
{
    const std::string where = "sprite collection " + file.string();
    nlohmann::json root;
    try {
        root = Platform::Core::JsonText::Parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": not JSON: " + e.what());
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array()) {
        throw std::runtime_error(where + ": no \"sprites\" list");
    }
    // Keyed by the path as written, so entries that spell a texture alike share one decoded image.
    std::map<std::string, std::shared_ptr<Platform::Engine::Texture>> textures;
    SpriteMap sprites;
    size_t index = 0;
    for (const auto& s : root["sprites"]) {
        // The index counts from zero: the third entry is reported as "sprite 2".
        const std::string at = where + ": sprite " + std::to_string(index++);
        if (!s.is_object() || !s.contains("path") || !s["path"].is_string() || !s.contains("texture") ||
            !s["texture"].is_string()) {
            throw std::runtime_error(at + " needs a \"path\" and a \"texture\" text");
        }
        const std::string path = s["path"];
        const std::filesystem::path relative(s["texture"].get<std::string>());
        // An absolute path is refused because joining it to the parent folder would replace that
        // folder. The parts are tested one by one, so "a/../b.png" is refused as well as
        // "../b.png", while "Icons/a.png" passes.
        if (relative.empty() || relative.is_absolute() ||
            std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
            throw std::runtime_error(at + ": texture '" + relative.string() + "' is not a file beside the collection");
        }
        // A reference into the map: a new key starts as a null pointer, and the load below fills
        // the slot for later entries.
        auto& texture = textures[relative.string()];
        if (!texture) {
            try {
                texture = Platform::Engine::Texture::Load(file.parent_path() / relative);
            } catch (const Platform::Engine::TextureError& e) {
                throw std::runtime_error(at + ": " + e.what());
            }
        }
        // Without a "rect" the sprite covers the whole texture: a 64 by 32 image gives {0, 0, 64,
        // 32}.
        Platform::Engine::Rect rect{0.0f, 0.0f, float(texture->width()), float(texture->height())};
        if (s.contains("rect")) {
            const auto& r = s["rect"];
            if (!r.is_array() || r.size() != 4 ||
                !std::all_of(r.begin(), r.end(), [](const auto& v) { return v.is_number(); })) {
                throw std::runtime_error(at + ": \"rect\" must be four numbers");
            }
            rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        }
        Platform::Engine::SpriteBorder border;
        if (s.contains("border")) {
            const auto& b = s["border"];
            if (!b.is_array() || b.size() != 4 ||
                !std::all_of(b.begin(), b.end(), [](const auto& v) { return v.is_number(); })) {
                throw std::runtime_error(at + ": \"border\" must be four numbers");
            }
            border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        }
        try {
            // When a path occurs twice, the later entry replaces the earlier one.
            sprites[path] = Platform::Engine::Sprite::Create(texture, rect, WaitSetImage::GetSpriteName(path), border);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(at + ": " + e.what());
        }
    }
    return std::make_shared<SpriteCollection>(assetName, std::move(sprites));
}

void SpriteCollection::RegisterLoader(Platform::Framework::ResourceManager& resources)
{
    resources.RegisterLoader<SpriteCollection>([](const std::string& name, const std::filesystem::path& file) {
        // Binary mode keeps the bytes as stored, with no newline translation.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot open " + file.string());
        }
        // The extra parentheses round the first argument are needed; without them this would
        // declare a function instead of a string.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Parse(name, text, file);
    });
}

} // namespace HotfixFramework::Runtime
