// Text forms of the values the settings store keeps. Numbers are written and read in the "C" form
// (decimal point, no grouping) through to_chars/from_chars, which never consult the process
// locale, so a store written under one locale reads back the same under any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Framework {

class SettingText
{
public:
    static std::string FromBool(bool value);
    static std::string FromInt(std::int32_t value);
    // Shortest text that reads back as exactly the same float ("nan", "inf" included).
    static std::string FromFloat(float value);

    // Each accepts exactly the text its writer produces (no blanks, no trailing characters) and
    // returns nothing for anything else.
    static std::optional<bool> ToBool(std::string_view text);
    static std::optional<std::int32_t> ToInt(std::string_view text);
    static std::optional<float> ToFloat(std::string_view text);

    // A stored value read as a kind: the default when `text` is missing, and the default with a
    // logged warning naming `storeName` and `key` when `text` is not of that kind.
    static bool ReadBool(const std::optional<std::string>& text, bool defaultValue, std::string_view storeName,
                         std::string_view key);
    static std::int32_t ReadInt(const std::optional<std::string>& text, std::int32_t defaultValue,
                                std::string_view storeName, std::string_view key);
    static float ReadFloat(const std::optional<std::string>& text, float defaultValue, std::string_view storeName,
                           std::string_view key);
};

} // namespace Platform::Framework
