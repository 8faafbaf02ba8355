// Sprite construction with its checks.
#include "Platform/Engine/Render/Sprite.h"

#include <filesystem>
#include <stdexcept>

namespace Platform::Engine {

// Builds sprites that share ownership of their texture. The constructor only stores what it is
// given; the two factories check the texture and rectangle first and throw before a sprite exists.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, std::string name, SpriteBorder border)
    : m_Texture(std::move(texture)), m_Rect(rect), m_Name(std::move(name)), m_Border(border)
{
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name)
{
    if (!texture) {
        throw std::invalid_argument("Sprite::Create: no texture");
    }
    if (name.empty()) {
        // Only the file stem is kept: a texture named "ui/button.png" gives the sprite name
        // "button".
        name = std::filesystem::path(texture->name()).stem().string();
    }
    // Measured before the texture pointer is moved away in the next statement.
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), whole, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, std::string name,
                                       SpriteBorder border)
{
    if (!texture) {
        throw std::invalid_argument("Sprite::Create: no texture for sprite '" + name + "'");
    }
    // Touching the far edge is allowed: in a texture 64 wide, x 48 with width 16 ends at 64 and
    // passes, while width 17 ends at 65 and throws.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > texture->width() ||
        rect.yMax() > texture->height()) {
        throw std::invalid_argument("Sprite::Create: the rectangle of sprite '" + name + "' lies outside texture " +
                                    texture->name());
    }
    return std::make_shared<Sprite>(std::move(texture), rect, std::move(name), border);
}

} // namespace Platform::Engine
