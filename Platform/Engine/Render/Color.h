// Colours of the drawing code: channels 0..1, alpha included; and the colour names and
// "#RRGGBB" / "#RRGGBBAA" texts that templates and rich-text labels use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& from, const Color& to, float t);

    // The relative luminance of the colour (sRGB channels linearised, alpha ignored): 0 black, 1 white.
    float Luminance() const;
    // How far apart two colours are to the eye: (lighter + 0.05) / (darker + 0.05) of their
    // luminances, from 1 (the same) to 21 (black and white). Text reads from about 3 (large) or 4.5.
    static float ContrastRatio(const Color& a, const Color& b);
    // Black or white, whichever stands further from the colour.
    Color ContrastingBlackOrWhite() const;

    // 0..255 per channel, each clamped to 0..1 first, rounded to nearest.
    uint8_t R8() const;
    uint8_t G8() const;
    uint8_t B8() const;
    uint8_t A8() const;
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    // "#RRGGBB", "#RRGGBBAA", "#RGB", or a name: black, blue, green, orange, purple, red, white,
    // yellow, grey/gray, cyan, magenta, brown, lightblue, darkblue, clear. None when not a colour.
    static std::optional<Color> Parse(std::string_view text);
    // "#RRGGBBAA".
    std::string ToHex() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace Platform::Engine
