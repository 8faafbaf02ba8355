// Sprite: a named rectangle of a texture, with optional nine-slice borders, as image widgets
// show it. Units: texture pixels; the rectangle's (x, y) is its top-left corner in the texture.
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Platform::Engine {

struct SpriteBorder
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite
{
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, std::string name, SpriteBorder border = {});

    // The whole texture; the sprite is named after the texture when `name` is empty. Throws
    // std::invalid_argument for a null texture or a rectangle outside it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, std::string name,
                                          SpriteBorder border = {});

    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    const Rect& rect() const { return m_Rect; }
    const std::string& name() const { return m_Name; }
    const SpriteBorder& border() const { return m_Border; }

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Rect;
    std::string m_Name;
    SpriteBorder m_Border;
};

} // namespace Platform::Engine
