// Texts that several game forms show the same way: the calendar of the agency's era, the agency's
// name and a save slot's time.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"

#include <cstdint>
#include <string>

namespace HotfixGamePlay::UI {

class GameTexts
{
public:
    // "武德" + year + "年" + month + "月" in Chinese numerals of year + 1 and month + 1 (both
    // counted from 0): year 0, month 11 gives "武德一年十二月".
    static std::string Calendar(int32_t year, int32_t month);
    // The name without its first character, then "镖局". Characters are UTF-8 code points, so a
    // Chinese name loses one whole character; an empty name gives "镖局".
    static std::string AgencyName(const std::string& name);
    // "yyyy/MM/dd hh:mm:ss": hours on the 12-hour clock (12, 1 .. 11) without a morning or
    // afternoon mark, as the slot list has always shown them.
    static std::string SlotTime(const HotfixFramework::Runtime::Json::DateTime& time);
    // The first character (UTF-8 code point) of a text; empty for an empty text.
    static std::string FirstCharacter(const std::string& text);
    // A number with two decimals and its thousands grouped by ",": 1234.5 gives "1,234.50",
    // -0.004 gives "0.00".
    static std::string Number2(double value);
};

} // namespace HotfixGamePlay::UI
