// Locale-independent text forms of setting values.
#include "Platform/Framework/Setting/SettingText.h"

#include "Platform/Framework/GameFrameworkLog.h"

#include <array>
#include <charconv>
#include <system_error>

namespace Platform::Framework {

namespace {

// Setting values are turned into text and back, with toText and fromText doing the number work for
// both ints and floats. The To methods return nothing for text that does not fit, and the Read
// methods go through readAs, which turns that into the default plus a warning. Nothing is kept
// between calls.
template <class T> std::string toText(T value)
{
    // 32 characters hold any int32 and the shortest form of any float.
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) {
        return {};
    }
    // to_chars writes no terminating zero, so the length comes from `end`.
    return std::string(buffer.data(), end);
}

template <class T> std::optional<T> fromText(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end is checked too: "12abc" parses as 12 with `end` before the "a" and is refused. A number
    // out of range, such as "2147483648" for an int32, is refused through `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string SettingText::FromBool(bool value)
{
    return value ? "true" : "false";
}

std::string SettingText::FromInt(std::int32_t value)
{
    return toText(value);
}

std::string SettingText::FromFloat(float value)
{
    return toText(value);
}

// The match is exact, so "True" and "1" give nothing; a 1 stored by FromInt does not read as a
// bool.
std::optional<bool> SettingText::ToBool(std::string_view text)
{
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::int32_t> SettingText::ToInt(std::string_view text)
{
    return fromText<std::int32_t>(text);
}

std::optional<float> SettingText::ToFloat(std::string_view text)
{
    return fromText<float>(text);
}

namespace {

void warnUnreadable(std::string_view storeName, std::string_view key, std::string_view text, std::string_view kind)
{
    // Counted in bytes, and keeps a large value from flooding the log: 64 bytes are shown whole,
    // 65 as the first 64 and "...".
    constexpr std::size_t shownChars = 64;
    std::string shown(text.substr(0, shownChars));
    if (text.size() > shownChars) {
        shown += "...";
    }
    GameFrameworkLog::Warning(std::string(storeName) + ": the value of '" + std::string(key) + "' is \"" + shown +
                              "\", which is not a " + std::string(kind) + "; the default is used");
}

// T comes from the default value, and `parse` must return an optional of it.
template <class T, class Parse>
T readAs(const std::optional<std::string>& text, T defaultValue, std::string_view storeName, std::string_view key,
         std::string_view kind, Parse parse)
{
    if (!text) {
        return defaultValue;
    }
    // Tests whether parsing succeeded, not the value itself, so a stored "false" or "0" is
    // returned rather than replaced by the default.
    if (auto value = parse(*text)) {
        return *value;
    }
    warnUnreadable(storeName, key, *text, kind);
    return defaultValue;
}

} // namespace

bool SettingText::ReadBool(const std::optional<std::string>& text, bool defaultValue, std::string_view storeName,
                           std::string_view key)
{
    return readAs(text, defaultValue, storeName, key, "bool", ToBool);
}

std::int32_t SettingText::ReadInt(const std::optional<std::string>& text, std::int32_t defaultValue,
                                  std::string_view storeName, std::string_view key)
{
    return readAs(text, defaultValue, storeName, key, "32-bit int", ToInt);
}

float SettingText::ReadFloat(const std::optional<std::string>& text, float defaultValue, std::string_view storeName,
                             std::string_view key)
{
    return readAs(text, defaultValue, storeName, key, "float", ToFloat);
}

} // namespace Platform::Framework
