// The game clock's data: the calendar value (year and month) and the minutes within the month.
// The per-frame step and the month roll-over belong to the life engine that owns the clock.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>

namespace HotfixGamePlay::Life {

// A calendar value, not a duration: Year from 0, Month 0 to 11.
struct TimeSpan
{
    int32_t Year = 0;
    int32_t Month = 0;

    // The month index the time triggers and the event history use: Year x 12 + Month.
    int32_t TotalMonth() const { return Year * 12 + Month; }
    // The months between two calendar values.
    friend int32_t operator-(const TimeSpan& a, const TimeSpan& b)
    {
        return (a.Year - b.Year) * 12 + a.Month - b.Month;
    }
};

class LifeTime : public Platform::Core::RefObject
{
public:
    TimeSpan Time;
    // Game minutes within the 30-day month, 0 to 43199.
    int32_t minutes = 0;
    // Game minutes added per running frame.
    int32_t TimeSpeed = 12;
    bool Stopped = false;
};

} // namespace HotfixGamePlay::Life
