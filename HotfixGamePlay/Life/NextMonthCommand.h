// "NextMonth": the month's end. The first half settles the month's money and shows the statement
// in the dialogue form; answering it (or closing it, or the automatic answer when a team runs by
// itself) runs the second half, DoNextMonth, which moves the calendar and everything that goes
// with a new month, then announces it (and so saves the game).
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/UI/DialogueLine.h"

namespace HotfixGamePlay::Life {

class LifeEngine;

class NextMonthCommand : public Expression::CommandResolver
{
public:
    // Milliseconds before the statement answers itself when a team is automatic.
    static constexpr int32_t AutoSelectMs = 6000;

    // Null once the statement has been asked to show; fails when no game runs.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // The second half: the settlements' month closed, the calendar one month on, the recruits
    // renewed when due, the new month's forecast, the life's next step, GAME_TIME_CHANGE.
    static Platform::Tasks::Task<void> DoNextMonth();

    // Shows the statement of the month's settlement as the engine's settlements hold it, once the
    // dialogue form is free; its answer runs DoNextMonth. The first half shows it after settling,
    // a load shows it again for a month end its save caught unanswered.
    static void ShowStatement(const LifeEngine& engine);

    // The statement's dialogue line; each line runs DoNextMonth at most once, whichever of its
    // answers comes first.
    static UI::DialogueLinePtr MonthEndLine(std::string statement, bool autoSelect);
};

} // namespace HotfixGamePlay::Life
