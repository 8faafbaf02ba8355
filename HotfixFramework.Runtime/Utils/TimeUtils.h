// Unix time stamps and clock texts.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace HotfixFramework::Runtime {

using Json::DateTime;

class TimeUtils
{
public:
    // 1970-01-01 at hour `timeZone` (0 to 23, else std::out_of_range) plus `timeStamp` seconds
    // (isSecond) or milliseconds.
    static DateTime TimeStamp2DateTime(int64_t timeStamp, int timeZone, bool isSecond);
    // The time from 1970-01-01 at hour `timeZone` to `now`, in whole seconds or milliseconds,
    // cut toward zero.
    static int64_t DateTime2TimeStamp(DateTime now, int timeZone, bool getSecond);
    // `time` seconds as a clock text of form 1 ("01:01:01.500") to 6 ("59.250"); another form
    // gives the empty text.
    static std::string ToTimeString(double time, int strType);
    // The whole hours of the standard (non-summer) offset from UTC of the system time zone with
    // that id ("Asia/Kolkata" gives 5 for +05:30, "America/St_Johns" -3 for -03:30), read from the
    // time-zone database (TZDIR, else /usr/share/zoneinfo). An id the database does not hold, or
    // that is not a plain relative name, throws std::invalid_argument naming it; a database file
    // that cannot be read throws std::runtime_error naming the file.
    static int GetTimeZone(const std::string& timeZoneStr);
    // The same against the database in `zoneInfoDir`.
    static int GetTimeZone(const std::string& timeZoneStr, const std::filesystem::path& zoneInfoDir);
};

} // namespace HotfixFramework::Runtime
