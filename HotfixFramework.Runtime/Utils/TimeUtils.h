// Unix time stamps and clock texts.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"

#include <cstdint>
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
};

} // namespace HotfixFramework::Runtime
