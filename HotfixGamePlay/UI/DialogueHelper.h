// Shows dialogue lines through the form manager's dialogue form (UITalkDialog), one line at a time.
// A line on screen stays there until the player answers it (an option, or the close button) or
// the form is closed: a line shown meanwhile, or while the form is still loading a line or closing
// after an answer, waits its turn and opens the form afresh once it is free. So an answer is
// always the player's own, and a line handed over is never dropped unseen.
#pragma once

#include "HotfixGamePlay/UI/DialogueLine.h"

#include <cstddef>

namespace HotfixGamePlay::UI {

class DialogueHelper
{
public:
    // Opens the dialogue form with the line when it is free (neither open nor loading, and no
    // line waiting); otherwise the line waits, in order, until each earlier one has been seen
    // and closed. False (logged) when there is no form manager.
    static bool Show(const DialogueLinePtr& line);
    // Lines waiting for the dialogue form.
    static size_t PendingCount();
    // Drops the waiting lines (a game's end).
    static void ClearPending();
};

} // namespace HotfixGamePlay::UI
