// Chinese numerals.
#include "HotfixGamePlay/Utils/StringExtension.h"

#include <stdexcept>

namespace HotfixGamePlay::Utils {

std::string StringExtension::NumberToChinese(int32_t number)
{
    static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const units[] = {"", "十", "百", "千", "万"};
    static const std::string zero = "零";
    if (number < 0 || number > 99999) {
        throw std::invalid_argument("NumberToChinese: " + std::to_string(number) + " is outside 0 to 99999");
    }
    if (number == 0) {
        return zero;
    }
    const int32_t original = number;
    std::string text;
    for (int position = 0; number > 0; ++position, number /= 10) {
        int d = number % 10;
        if (d > 0) {
            text = std::string(digits[d]) + units[position] + text;
        } else if (!text.empty() && text.rfind(zero, 0) != 0) {
            // Trailing zeros write nothing; a run of inner zeros writes one 零.
            text = zero + text;
        }
    }
    if (original >= 10 && original <= 19) {
        // 十五, not 一十五 (110 keeps its 一).
        text.erase(0, std::string("一").size());
    }
    return text;
}

} // namespace HotfixGamePlay::Utils
