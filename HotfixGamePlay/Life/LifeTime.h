// The game clock: the calendar value (year and month) and the minutes within the month, and the
// per-frame step that drives a running game. The clock sits on the life engine's own object; its
// Update adds TimeSpeed minutes a running frame, starts "NextMonth" when the month's minutes are
// used up, then lets the moving parts of the game take one step, at most one of them starting an
// event in that frame.
#pragma once

#include "Platform/Engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace HotfixGamePlay::Life {

// A calendar value, not a duration: Year from 0, Month 0 to 11 (shown to players one higher).
struct TimeSpan
{
    int32_t Year = 0;
    int32_t Month = 0;

    // The month index the time triggers and the event history use: Year x 12 + Month.
    int32_t TotalMonth() const { return Year * 12 + Month; }
    // The following month; this value stays as it is.
    TimeSpan Next() const
    {
        const int32_t m = Month + 1;
        return m >= 12 ? TimeSpan{Year + 1, m - 12} : TimeSpan{Year, m};
    }
    // The months between two calendar values.
    friend int32_t operator-(const TimeSpan& a, const TimeSpan& b)
    {
        return (a.Year - b.Year) * 12 + a.Month - b.Month;
    }
    friend bool operator==(const TimeSpan& a, const TimeSpan& b) { return a.Year == b.Year && a.Month == b.Month; }
    friend bool operator!=(const TimeSpan& a, const TimeSpan& b) { return !(a == b); }
};

class LifeTime : public Platform::Engine::Component
{
public:
    // Minutes of a game month: 30 days of 24 hours.
    static constexpr int32_t MinutesPerMonth = 43200;

    // The current calendar month.
    const TimeSpan& Time() const { return _time; }
    // "{0}年 {1}月" with the year and month as players count them.
    std::string timeStr() const;

    // Game minutes within the month, 0 to 43199.
    int32_t minutes = 0;
    // Game minutes added per running frame.
    int32_t TimeSpeed() const { return m_TimeSpeed; }
    // The pause flag: a stopped clock adds nothing and moves nothing.
    bool Stopped() const { return m_Stopped; }
    void SetStopped(bool stopped) { m_Stopped = stopped; }

    // A form that keeps the game still while it is open (the dialogue form, the battle view, a
    // shop opened with its pause) holds the clock. HoldStill stops a running clock and gives the
    // hold; when the last copy of the hold goes, a clock that the hold stopped runs again (the
    // pause flag is set false), one that was stopped already stays as it is. The clock must be
    // owned by a shared pointer, as the life engine's component is; a hold outliving it does nothing.
    using Hold = std::shared_ptr<const void>;
    Hold HoldStill();
    // Holds alive now. Reset forgets those taken before it: their end changes nothing.
    int32_t Holds() const { return m_Holds; }
    // The pause the player chose: stopped, and not by a hold. A save keeps this one, never the
    // pause of a dialogue that happens to be open.
    bool PausedByPlayer() const { return m_Stopped && m_StoppingHolds == 0; }

    // The calendar moves to the next month; the minutes stay.
    void NextMonth() { _time = _time.Next(); }
    // Month (0, 0), minute 0, stopped, no holds counted.
    void Reset();
    // The calendar and the minutes from a saved game; the pause flag stays.
    void Reset(TimeSpan cur, int32_t min);

    // The per-frame step (the engine calls it once a frame): nothing while stopped; otherwise
    // TimeSpeed minutes more, "NextMonth" started (not awaited) when the month's minutes are used
    // up, then one step of the escort journeys, the recruits' upkeep, the player's life and the
    // explorations, in that order, at most one of which starts an event.
    void Update() override;

private:
    struct HoldRecord;
    // A hold taken since the last Reset ends: counted off, and the clock runs again when the hold
    // had stopped it.
    void release(uint64_t generation, bool stoppedByHold);

    TimeSpan _time;
    int32_t m_TimeSpeed = 12;
    bool m_Stopped = true;
    int32_t m_Holds = 0;
    int32_t m_StoppingHolds = 0;
    // Bumped by Reset: holds of the game before are not counted off against the next one's.
    uint64_t m_HoldGeneration = 0;
};

} // namespace HotfixGamePlay::Life

template <> struct std::hash<HotfixGamePlay::Life::TimeSpan>
{
    size_t operator()(const HotfixGamePlay::Life::TimeSpan& value) const noexcept
    {
        return std::hash<int32_t>{}(value.TotalMonth());
    }
};
