// Texture2DAsset: a decoded image (PNG or JPEG) as the resource manager hands it out, and the
// checks that image bytes from outside (downloads, the texture cache file) pass before they are
// decoded, so that a small file cannot claim a huge picture.
#pragma once

#include "Platform/Engine/Render/Texture.h"
#include "Platform/Framework/Resource/Asset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {
class ResourceManager;
}

namespace HotfixFramework::Runtime {

class Texture2DAsset : public Platform::Framework::Asset
{
public:
    Texture2DAsset(std::string name, std::shared_ptr<Platform::Engine::Texture> texture)
        : Asset(std::move(name)), m_Texture(std::move(texture))
    {
    }
    const std::shared_ptr<Platform::Engine::Texture>& Texture() const { return m_Texture; }

    // Teaches the resource manager to read image files as Texture2DAsset (again is harmless).
    static void RegisterLoader(Platform::Framework::ResourceManager& resources);

private:
    std::shared_ptr<Platform::Engine::Texture> m_Texture;
};

// Width and height in pixels read from a PNG or JPEG header, without decoding.
struct ImageSize
{
    uint32_t Width = 0;
    uint32_t Height = 0;
};

class ImageBytes
{
public:
    // Largest side accepted from outside, in pixels.
    static constexpr uint32_t kDefaultMaxDimension = 8192;

    // The size in the header, or none when the bytes are neither a PNG nor a JPEG with a readable
    // frame header. Never reads past the bytes.
    static std::optional<ImageSize> PeekSize(const std::vector<uint8_t>& bytes);
    // Decodes after the checks; throws Platform::Engine::TextureError naming `name` and the cause
    // (too many bytes, no image header, a side over maxDimension, a decode failure).
    static std::shared_ptr<Platform::Engine::Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                                                             int64_t maxBytes, uint32_t maxDimension);
};

} // namespace HotfixFramework::Runtime
