// Texts shared by the game forms.
#include "HotfixGamePlay/UI/GameTexts.h"

#include "HotfixGamePlay/Utils/StringExtension.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace HotfixGamePlay::UI {

// Turns game values into display text without keeping any state. Both name functions measure the
// first character from its UTF-8 lead byte, one to drop it and the other to keep it; the number
// and time functions regroup digits. Calendar adds one to both counts and checks no range, so
// month 12 is written as 13.
std::string GameTexts::Calendar(int32_t year, int32_t month)
{
    using Utils::StringExtension;
    return "武德" + StringExtension::NumberToChinese(year + 1) + "年" + StringExtension::NumberToChinese(month + 1) +
           "月";
}

namespace {
// The length in bytes of the UTF-8 sequence a lead byte starts; 1 for a stray byte.
size_t sequenceLength(unsigned char lead)
{
    // The tests run from the longest form down, so a lower bound settles each range: 0xE5 fails
    // here and gives 3 below.
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}
} // namespace

std::string GameTexts::AgencyName(const std::string& name)
{
    if (name.empty()) {
        return "镖局";
    }
    size_t skip = sequenceLength(static_cast<unsigned char>(name[0]));
    // A cut sequence at the end is dropped whole rather than read past the text.
    if (skip > name.size()) {
        skip = name.size();
    }
    return name.substr(skip) + "镖局";
}

std::string GameTexts::FirstCharacter(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    const size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
    return text.substr(0, length > text.size() ? text.size() : length);
}

std::string GameTexts::Number2(double value)
{
    std::string digits = fmt::format("{:.2f}", value);
    // A value that rounds to zero shows no sign.
    if (digits == "-0.00") {
        digits = "0.00";
    }
    const bool negative = !digits.empty() && digits[0] == '-';
    const size_t begin = negative ? 1 : 0;
    const size_t point = digits.find('.');
    std::string grouped;
    for (size_t i = begin; i < point; ++i) {
        // The digits left before the point decide the comma: in 1234.50 point is 4, so i = 1
        // leaves 3 and gives 1,234. Testing i against begin keeps 123.45 from starting with a
        // comma.
        if (i > begin && (point - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return (negative ? "-" : "") + grouped + digits.substr(point);
}

std::string GameTexts::SlotTime(const HotfixFramework::Runtime::Json::DateTime& time)
{
    using namespace std::chrono;
    // Rounding down rather than toward zero keeps the time of day non-negative for moments before
    // 1970.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{time - day};
    // 13 becomes 1, while 0 and 12 both leave 0 and show as 12.
    int hour = static_cast<int>(clock.hours().count()) % 12;
    if (hour == 0) {
        hour = 12;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour,
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

} // namespace HotfixGamePlay::UI
