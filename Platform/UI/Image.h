// Image: draws a sprite (or a plain colour rectangle without one) in its rectangle. Types:
// simple (stretched, or fitted when preserveAspect), sliced (nine-slice by the sprite's borders),
// filled (a part of it by fillAmount: from the left or right, from the bottom or top, or a
// clockwise or counter-clockwise sweep around the centre starting at the top).
#pragma once

#include "Platform/Engine/Render/Sprite.h"
#include "Platform/UI/Graphic.h"

#include <memory>

namespace Platform::UI {

class Image : public Graphic
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360,
    };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the sweep starts at the top.
    using FillOrigin = int;

    Image() = default;
    Image(const Image&) = default;

    const std::shared_ptr<Platform::Engine::Sprite>& sprite() const { return m_Sprite; }
    // The sprite's size is the image's preferred size: a new one marks the layout.
    void SetSprite(std::shared_ptr<Platform::Engine::Sprite> sprite);
    Type type() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    FillOrigin fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    // 0..1 (clamped).
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }

    // The sprite's size in pixels (0 x 0 without a sprite).
    Platform::Engine::Vector2 NativeSize() const;
    void SetNativeSize();

    void Draw(UIDrawContext& ctx) override;

private:
    void drawSimple(UIDrawContext& ctx, const Platform::Engine::Rect& r, Platform::Engine::Color c);
    void drawSliced(UIDrawContext& ctx, const Platform::Engine::Rect& r, Platform::Engine::Color c);
    void drawFilled(UIDrawContext& ctx, const Platform::Engine::Rect& r, Platform::Engine::Color c);

    std::shared_ptr<Platform::Engine::Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    FillOrigin m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1.0f;
    bool m_PreserveAspect = false;
};

// RawImage: draws a texture (or a part of it, uvRect in 0..1 fractions with (0, 0) at the
// texture's top left) in its rectangle.
class RawImage : public Graphic
{
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    const std::shared_ptr<Platform::Engine::Texture>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Platform::Engine::Texture> texture) { m_Texture = std::move(texture); }
    Platform::Engine::Rect uvRect() const { return m_UvRect; }
    void SetUvRect(Platform::Engine::Rect r) { m_UvRect = r; }

    void Draw(UIDrawContext& ctx) override;

private:
    std::shared_ptr<Platform::Engine::Texture> m_Texture;
    Platform::Engine::Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Platform::UI
