// Shows dialogue lines through the form manager's dialogue form (UITalkDialog). A line shown at
// once replaces a line on screen; a line that must not be lost or replace another (the month's
// end) waits until the dialogue form is neither open nor loading, then opens it.
#pragma once

#include "HotfixGamePlay/UI/DialogueLine.h"

#include <cstddef>

namespace HotfixGamePlay::UI {

class DialogueHelper
{
public:
    // Opens the dialogue form with the line, or shows it in place of the line on screen, whose
    // cancel action then runs. False (logged) when there is no form manager.
    static bool Show(const DialogueLinePtr& line);
    // Shows the line when no dialogue is open or loading: now, or, in order, as each earlier
    // dialogue closes.
    static void ShowWhenFree(const DialogueLinePtr& line);
    // Lines waiting for the dialogue form.
    static size_t PendingCount();
    // Drops the waiting lines (a game's end).
    static void ClearPending();
};

} // namespace HotfixGamePlay::UI
