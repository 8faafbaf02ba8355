// Time stamps and clock texts.
#include "HotfixFramework.Runtime/Utils/TimeUtils.h"

#include <fmt/format.h>

#include <stdexcept>

namespace HotfixFramework::Runtime {

namespace {

DateTime origin(int timeZone)
{
    if (timeZone < 0 || timeZone > 23) {
        throw std::out_of_range("TimeUtils: hour " + std::to_string(timeZone) + " is outside 0 to 23");
    }
    using namespace std::chrono;
    return DateTime(milliseconds(0)) + hours(timeZone);
}

} // namespace

DateTime TimeUtils::TimeStamp2DateTime(int64_t timeStamp, int timeZone, bool isSecond)
{
    using namespace std::chrono;
    return origin(timeZone) + (isSecond ? milliseconds(seconds(timeStamp)) : milliseconds(timeStamp));
}

int64_t TimeUtils::DateTime2TimeStamp(DateTime now, int timeZone, bool getSecond)
{
    using namespace std::chrono;
    milliseconds span = now - origin(timeZone);
    return getSecond ? duration_cast<seconds>(span).count() : span.count();
}

std::string TimeUtils::ToTimeString(double time, int strType)
{
    auto s = static_cast<int64_t>(time);
    auto ms = static_cast<int64_t>((time - static_cast<double>(s)) * 1000.0);
    int64_t h = s / 3600;
    int64_t m = (s % 3600) / 60;
    int64_t sec = s % 60;
    switch (strType) {
    case 1:
        return fmt::format("{:02d}:{:02d}:{:02d}.{:03d}", h, m, sec, ms);
    case 2:
        return fmt::format("{:02d}:{:02d}:{:02d}", h, m, sec);
    case 3:
        return fmt::format("{:02d}:{:02d}", h, m);
    case 4:
        return fmt::format("{:02d}:{:02d}.{:03d}", m, sec, ms);
    case 5:
        return fmt::format("{:02d}:{:02d}", m, sec);
    case 6:
        return fmt::format("{:02d}.{:03d}", sec, ms);
    default:
        return {};
    }
}

} // namespace HotfixFramework::Runtime
