// The game clock's step and the calendar text.
#include "HotfixGamePlay/Life/LifeTime.h"

#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Life {

std::string LifeTime::timeStr() const
{
    return fmt::format("{0}年 {1}月", _time.Year + 1, _time.Month + 1);
}

void LifeTime::Reset()
{
    _time = TimeSpan{};
    minutes = 0;
    m_Stopped = true;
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
