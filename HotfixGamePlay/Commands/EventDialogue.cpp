// Questions of the event commands on the dialogue form.
#include "HotfixGamePlay/Commands/EventDialogue.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

// The wait ends through the actions put on the copied line: each captures its own copy of the
// completion source together with the value it answers.
Task<Object> EventDialogue::Ask(UI::DialogueLinePtr line, std::vector<Object> answers, Object cancelAnswer)
{
    Platform::Tasks::TaskCompletionSource<Object> answer;
    auto shown = std::make_shared<UI::DialogueLine>(*line);
    // The loop ends at the shorter list: with three choices and two answers, choices 0 and 1 get
    // new actions, and choice 2 stays as the caller wrote it.
    for (size_t i = 0; i < shown->choices.size() && i < answers.size(); ++i) {
        shown->choices[i].onSelect = [answer, value = answers[i]]() mutable { answer.TrySetResult(value); };
    }
    shown->onCancel = [answer, value = std::move(cancelAnswer)]() mutable { answer.TrySetResult(value); };
    auto task = answer.GetTask();
    // The cancel action can run inside this call, in which case the returned task already holds
    // the cancel answer.
    Present(shown);
    return task;
}

bool EventDialogue::Present(const UI::DialogueLinePtr& line)
{
    if (!HotfixFramework::Runtime::GameEntry::UI()) {
        Platform::Core::Log::Warning("No form manager: the dialogue line \"" + line->text +
                                     "\" cannot be shown and counts as closed");
        if (line->onCancel) {
            // The action is called through a copy, so it keeps its captures even if it replaces
            // the line's own onCancel.
            auto cancel = line->onCancel;
            cancel();
        }
        return false;
    }
    return UI::DialogueHelper::Show(line);
}

} // namespace HotfixGamePlay::Commands
