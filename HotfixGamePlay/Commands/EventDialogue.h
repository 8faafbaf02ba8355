// How the event commands put a question on the dialogue form and wait for its answer. Every way a
// shown line can end completes the answer: a choice, the close button, or a form manager that is
// missing altogether. A question asked while the form shows, loads or closes another line waits
// its turn (DialogueHelper), so no line replaces another unanswered. A shown line that goes away
// unanswered (the form closed by the code, the game shut down) abandons its waiter, which then
// fails with BrokenPromiseException.
#pragma once

#include "HotfixGamePlay/UI/DialogueLine.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <vector>

namespace HotfixGamePlay::Commands {

class EventDialogue
{
public:
    // Shows a copy of the line whose choice actions answer `answers[i]` (choices beyond the list
    // keep their actions) and whose cancel action answers `cancelAnswer`, and yields the first
    // answer given; later ones change nothing. The caller's line is left as it was: only what
    // shows the copy keeps the answer alive, so a caller holding its line while it waits is no
    // reference cycle through the answer.
    static Platform::Tasks::Task<Platform::Core::Object>
    Ask(UI::DialogueLinePtr line, std::vector<Platform::Core::Object> answers, Platform::Core::Object cancelAnswer);

    // Shows the line now, or once the form is free. Without a form manager the line's cancel
    // action runs at once and the answer is false.
    static bool Present(const UI::DialogueLinePtr& line);
};

} // namespace HotfixGamePlay::Commands
