// Key codes of the keyboard: printable keys by their ASCII code (Escape 27, Return 13, letters by
// their lower-case code: 'a' is 97), the others from 256 up. Stored as int, as the game compares
// them with plain numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

namespace KeyCode {
inline constexpr int None = 0;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int Home = 278;
inline constexpr int End = 279;
inline constexpr int PageUp = 280;
inline constexpr int PageDown = 281;
inline constexpr int F1 = 282; // F1..F12 follow in order
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightControl = 305;
inline constexpr int LeftControl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;
inline constexpr int KeypadEnter = 271;
inline constexpr int Letter(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// "Escape", "Return" (or "Enter"), "Backspace", "Tab", "Space", "Delete", "Up", "Down", "Left",
// "Right", "Home", "End", "PageUp", "PageDown", "F1".."F12", a single letter or digit; case does
// not matter. None for anything else.
std::optional<int> FromName(std::string_view name);
std::string Name(int key);
} // namespace KeyCode

} // namespace Platform::Engine
