// Text helpers of the game: the null-or-empty test and numbers in Chinese numerals (calendar
// years and months, slot and team numbers, levels).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace HotfixGamePlay::Utils {

class StringExtension
{
public:
    static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }
    static bool IsNullOrEmpty(const std::string& str) { return str.empty(); }

    // 0 to 99,999 in Chinese numerals ("一百零一", "十五"); anything else throws
    // std::invalid_argument, since the unit words end at 万.
    static std::string NumberToChinese(int32_t number);
};

} // namespace HotfixGamePlay::Utils
