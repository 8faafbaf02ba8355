// Image assets and the checks on image bytes from outside.
#include "HotfixFramework.Runtime/Asset/Texture2DAsset.h"

#include "Platform/Framework/Resource/ResourceManager.h"

#include <algorithm>

namespace HotfixFramework::Runtime {

using Platform::Engine::Texture;
using Platform::Engine::TextureError;

// The lambda captures nothing, so the registration does not depend on the lifetime of whoever made
// it. The decoded texture from Texture::Load is wrapped under the name the asset was asked for.
void Texture2DAsset::RegisterLoader(Platform::Framework::ResourceManager& resources)
{
    resources.RegisterLoader<Texture2DAsset>([](const std::string& name, const std::filesystem::path& file) {
        return std::make_shared<Texture2DAsset>(name, Texture::Load(file));
    });
}

namespace {

// Reads four bytes, highest first: 00 00 04 00 gives 1024. Each byte is widened before the shift,
// because a plain uint8_t promotes to signed int and 0x80 << 24 would not fit. The caller makes
// sure that at + 3 is inside the vector.
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

uint32_t be16(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 8) | uint32_t(b[at + 1]);
}

} // namespace

std::optional<ImageSize> ImageBytes::PeekSize(const std::vector<uint8_t>& b)
{
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // PNG: the signature, then the IHDR chunk (length, "IHDR", width, height).
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin())) {
        if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
            return std::nullopt;
        }
        // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts
        // at 16 and the height ends at 23, which is why 24 bytes are required above.
        return ImageSize{be32(b, 16), be32(b, 20)};
    }
    // JPEG: walk the marker segments to the first start-of-frame (C0 to CF but for C4, C8, CC).
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t at = 2;
        while (at + 4 <= b.size()) {
            if (b[at] != 0xFF) {
                return std::nullopt;
            }
            uint8_t marker = b[at + 1];
            if (marker == 0xFF) { // fill byte
                ++at;
                continue;
            }
            // These markers stand alone without a length field, so only their two bytes are
            // skipped.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            uint32_t length = be16(b, at + 2);
            // The length counts its own two bytes, so a smaller value is malformed.
            if (length < 2) {
                return std::nullopt;
            }
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // length, precision, height, width
                if (at + 9 > b.size() || length < 7) {
                    return std::nullopt;
                }
                return ImageSize{be16(b, at + 7), be16(b, at + 5)};
            }
            // The length leaves out the marker's two bytes: a segment at 2 with length 16 is
            // followed by the next marker at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

std::shared_ptr<Texture> ImageBytes::Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                                            int64_t maxBytes, uint32_t maxDimension)
{
    if (static_cast<int64_t>(bytes.size()) > maxBytes) {
        throw TextureError("image " + name + ": " + std::to_string(bytes.size()) + " bytes, more than the " +
                           std::to_string(maxBytes) + " accepted");
    }
    // The header is read before the decoder runs, so an oversized picture is refused before memory
    // is spent on its pixels.
    auto size = PeekSize(bytes);
    if (!size) {
        throw TextureError("image " + name + ": not a PNG or JPEG image (no readable header)");
    }
    if (size->Width == 0 || size->Height == 0 || size->Width > maxDimension || size->Height > maxDimension) {
        throw TextureError("image " + name + ": " + std::to_string(size->Width) + " x " + std::to_string(size->Height) +
                           " pixels, outside 1 to " + std::to_string(maxDimension));
    }
    return Texture::FromBytes(bytes, name);
}

} // namespace HotfixFramework::Runtime
