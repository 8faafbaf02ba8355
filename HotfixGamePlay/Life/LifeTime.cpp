// The game clock's step and the calendar text.
#include "HotfixGamePlay/Life/LifeTime.h"

#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace HotfixGamePlay::Life {

std::string LifeTime::timeStr() const
{
    return fmt::format("{0}年 {1}月", _time.Year + 1, _time.Month + 1);
}

// One form's hold on the clock; its end is the form's release.
struct LifeTime::HoldRecord
{
    std::weak_ptr<Platform::Core::RefObject> clock;
    uint64_t generation = 0;
    bool stopped = false;

    HoldRecord() = default;
    HoldRecord(const HoldRecord&) = delete;
    HoldRecord& operator=(const HoldRecord&) = delete;
    ~HoldRecord()
    {
        if (auto owner = clock.lock()) {
            static_cast<LifeTime&>(*owner).release(generation, stopped);
        }
    }
};

LifeTime::Hold LifeTime::HoldStill()
{
    auto record = std::make_shared<HoldRecord>();
    record->clock = weak_from_this();
    record->generation = m_HoldGeneration;
    record->stopped = !m_Stopped;
    m_Stopped = true;
    ++m_Holds;
    if (record->stopped) {
        ++m_StoppingHolds;
    }
    return record;
}

void LifeTime::release(uint64_t generation, bool stoppedByHold)
{
    // A hold of the game before a Reset leaves this one's clock alone.
    if (generation != m_HoldGeneration) {
        return;
    }
    m_Holds = std::max(0, m_Holds - 1);
    if (stoppedByHold) {
        m_StoppingHolds = std::max(0, m_StoppingHolds - 1);
        m_Stopped = false;
    }
}

void LifeTime::Reset()
{
    _time = TimeSpan{};
    minutes = 0;
    m_Stopped = true;
    m_Holds = 0;
    m_StoppingHolds = 0;
    ++m_HoldGeneration;
}

void LifeTime::Reset(TimeSpan cur, int32_t min)
{
    _time = cur;
    minutes = min;
}

void LifeTime::Update()
{
    if (m_Stopped) {
        return;
    }
    minutes += m_TimeSpeed;
    if (minutes >= MinutesPerMonth) {
        minutes -= MinutesPerMonth;
        // The month's end asks the player first; the calendar moves when the answer comes.
        Expression::ExpressionExecutor::Execute("NextMonth", "", nullptr, nullptr).Forget();
    }
    // At most one event starts per frame: the journeys first, then the life, then explorations.
    bool eventTriggered = false;
    const auto engine = LifeEngine::GetInstance();
    if (!engine) {
        return;
    }
    if (const auto& darts = engine->onGoingDartMgr()) {
        darts->Update(eventTriggered);
    }
    if (const auto& recruits = engine->lifeRecruit()) {
        recruits->Update();
    }
    if (const auto& life = engine->lifeData()) {
        life->Update(*this, eventTriggered);
    }
    Escort::ExploreTaskMgr::Instance().Update(m_TimeSpeed, eventTriggered);
}

} // namespace HotfixGamePlay::Life
