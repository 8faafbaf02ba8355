// The month's end.
#include "HotfixGamePlay/Life/NextMonthCommand.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"

#include <algorithm>
#include <stdexcept>

namespace HotfixGamePlay::Life {

using Platform::Core::Object;
using Platform::Tasks::Task;

// Runs the first half without suspending and ignores its three arguments. The returned task is
// complete before the player answers, so a caller that awaits it has not waited for the new month.
Task<Object> NextMonthCommand::Resolve(std::string, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr)
{
    const auto engine = LifeEngine::GetInstance();
    // This is not a coroutine, so the failure is packed into the task by hand. A plain throw would
    // reach the caller directly instead of whoever awaits the task.
    if (!engine || !engine->lifeData() || !engine->lifeSettlement() || !engine->lifeRecruit()) {
        return Task<Object>::FromException(
            std::make_exception_ptr(std::runtime_error("NextMonth: no game is running")));
    }
    // Settling comes first because ShowStatement reads its text from the settlement. The pending
    // mark is set before the dialogue is requested and stays until DoNextMonth clears it.
    engine->lifeSettlement()->DoMonthlySettlement();
    engine->SetMonthEndPending(true);
    ShowStatement(*engine);
    return Task<Object>::FromResult(Object());
}

void NextMonthCommand::ShowStatement(const LifeEngine& engine)
{
    // A caller other than Resolve may come here without its checks, so missing parts end the call
    // quietly.
    if (!engine.lifeSettlement() || !engine.lifeRecruit()) {
        return;
    }
    const auto& teams = engine.lifeRecruit()->Teams();
    const bool anyAI = std::any_of(teams.begin(), teams.end(), [](const auto& team) { return team && team->isAI; });
    // A dialogue on screen or still loading keeps the statement waiting: every month's end is
    // answered once, so the calendar never falls behind the money.
    UI::DialogueHelper::Show(MonthEndLine(engine.lifeSettlement()->GetMonthlyDesc(), anyAI));
}

UI::DialogueLinePtr NextMonthCommand::MonthEndLine(std::string statement, bool autoSelect)
{
    auto line = std::make_shared<UI::DialogueLine>();
    line->text = std::move(statement);
    line->title = "月底结算";
    line->uninterruptible = false;
    // The action is copied into both the choice and onCancel. The flag is shared on the heap so
    // that the copies see one answer; a bool captured by value would let each copy run the month
    // once.
    auto answered = std::make_shared<bool>(false);
    UI::DialogueAction next = [answered] {
        if (*answered) {
            return;
        }
        *answered = true;
        DoNextMonth().Forget();
    };
    line->choices.push_back(UI::DialogueChoice{"确定", next});
    line->onCancel = next;
    if (autoSelect) {
        line->autoSelection = std::make_shared<UI::DialogueAutoSelection>(0, AutoSelectMs);
    }
    return line;
}

Task<void> NextMonthCommand::DoNextMonth()
{
    const auto engine = LifeEngine::GetInstance();
    // The answer can come many frames after Resolve, so the game is checked again, now with the
    // clock too. The throw happens inside a coroutine and therefore ends up in the task.
    if (!engine || !engine->lifeData() || !engine->lifeSettlement() || !engine->lifeRecruit() ||
        !engine->lifeTime()) {
        throw std::runtime_error("NextMonth: no game is running");
    }
    // The month closes in this frame: from here a save holds the next month.
    engine->SetMonthEndPending(false);
    engine->lifeSettlement()->RemoveCountedSettlement();
    const auto clock = engine->lifeTime();
    // The calendar moves before Refresh and DoForecast, which are handed the clock and must see
    // the new month. Year 0, Month 11 becomes Year 1, Month 0 here.
    clock->NextMonth();
    auto& base = *engine->dartBaseConfig();
    engine->lifeRecruit()->Refresh(*clock, false, base.characterCounter, base.forgeCounter);
    const auto life = engine->lifeData();
    life->DoForecast(*clock);
    // The time change is announced only after this step has finished. If it throws, the event is
    // not sent, although the calendar has already moved.
    co_await life->DoNext();
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_TIME_CHANGE);
    }
}

} // namespace HotfixGamePlay::Life
