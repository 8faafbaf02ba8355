// Colour parsing and conversion.
#include "Platform/Engine/Render/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Platform::Engine {

namespace {

// Converts colours between float channels, bytes, hex text and names, and measures contrast. Parse
// reads hex digits or looks up kNamed, and both routes build the colour through FromBytes; ToHex
// goes the other way through toByte, which clamps to 0..1 and rounds to the nearest byte.
uint8_t toByte(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

struct NamedColor
{
    const char* Name;
    uint8_t R, G, B, A;
};

// The names rich-text labels accept, with their usual values.
constexpr NamedColor kNamed[] = {
    {"black", 0, 0, 0, 255},       {"blue", 0, 0, 255, 255},          {"green", 0, 128, 0, 255},
    {"orange", 255, 128, 0, 255},  {"purple", 160, 32, 240, 255},     {"red", 255, 0, 0, 255},
    {"white", 255, 255, 255, 255}, {"yellow", 255, 255, 0, 255},      {"grey", 128, 128, 128, 255},
    {"gray", 128, 128, 128, 255},  {"cyan", 0, 255, 255, 255},        {"magenta", 255, 0, 255, 255},
    {"brown", 165, 42, 42, 255},   {"lightblue", 173, 216, 230, 255}, {"darkblue", 0, 0, 160, 255},
    {"clear", 0, 0, 0, 0},
};

} // namespace

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    // Keeps the result between the two colours: t of 1.5 gives to, not a colour beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

float Color::Luminance() const
{
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        // Undoes the sRGB curve, which is linear near black and a power above it. The weights
        // below sum to 1, so white gives 1 and black 0.
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(r) + 0.7152f * channel(g) + 0.0722f * channel(b);
}

float Color::ContrastRatio(const Color& a, const Color& b)
{
    const float la = a.Luminance(), lb = b.Luminance();
    // The larger luminance goes on top, so argument order doesn't matter and the ratio runs from 1
    // to 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Color::ContrastingBlackOrWhite() const
{
    // A tie goes to black. Grey at 0.5 has a luminance of about 0.21, giving roughly 5.3 against
    // black and 4.0 against white, so black wins.
    return ContrastRatio(*this, Black()) >= ContrastRatio(*this, White()) ? Black() : White();
}

uint8_t Color::R8() const
{
    return toByte(r);
}
uint8_t Color::G8() const
{
    return toByte(g);
}
uint8_t Color::B8() const
{
    return toByte(b);
}
uint8_t Color::A8() const
{
    return toByte(a);
}

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        for (char c : hex) {
            // Checked before any digit is combined, so pair and one never work with hexDigit's -1.
            if (hexDigit(c) < 0) {
                return std::nullopt;
            }
        }
        auto pair = [&](size_t i) { return static_cast<uint8_t>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])); };
        if (hex.size() == 6) {
            return FromBytes(pair(0), pair(2), pair(4));
        }
        if (hex.size() == 8) {
            return FromBytes(pair(0), pair(2), pair(4), pair(6));
        }
        if (hex.size() == 3) {
            // Times 17 doubles the digit: 8 becomes 136, which is hex 88.
            auto one = [&](size_t i) { return static_cast<uint8_t>(hexDigit(hex[i]) * 17); };
            return FromBytes(one(0), one(1), one(2));
        }
        // Other lengths, including a lone #, are rejected.
        return std::nullopt;
    }
    // The table is in lower case and the whole text must match, so surrounding spaces make a name
    // unknown.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& n : kNamed) {
        if (lower == n.Name) {
            return FromBytes(n.R, n.G, n.B, n.A);
        }
    }
    return std::nullopt;
}

std::string Color::ToHex() const
{
    // Room for #, eight digits and the terminating zero.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
    return buffer;
}

} // namespace Platform::Engine
