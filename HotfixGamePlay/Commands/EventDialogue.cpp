// Questions of the event commands on the dialogue form.
#include "HotfixGamePlay/Commands/EventDialogue.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

Task<Object> EventDialogue::Ask(UI::DialogueLinePtr line, std::vector<Object> answers, Object cancelAnswer)
{
    Platform::Tasks::TaskCompletionSource<Object> answer;
    auto shown = std::make_shared<UI::DialogueLine>(*line);
    for (size_t i = 0; i < shown->choices.size() && i < answers.size(); ++i) {
        shown->choices[i].onSelect = [answer, value = answers[i]]() mutable { answer.TrySetResult(value); };
    }
    shown->onCancel = [answer, value = std::move(cancelAnswer)]() mutable { answer.TrySetResult(value); };
    auto task = answer.GetTask();
    Present(shown);
    return task;
}

bool EventDialogue::Present(const UI::DialogueLinePtr& line)
{
    using HotfixCommon::ConstantUI;
    using HotfixFramework::Runtime::UIExtension;
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    if (!ui) {
        Platform::Core::Log::Warning("No form manager: the dialogue line \"" + line->text +
                                     "\" cannot be shown and counts as closed");
        if (line->onCancel) {
            auto cancel = line->onCancel;
            cancel();
        }
        return false;
    }
    // A form that is still loading opens with the line it was asked for first and would drop this
    // one, leaving its waiter without an answer.
    const auto id = ConstantUI::EUIFormId::UITalkDialog;
    if (!UIExtension::HasUIForm(*ui, id) && UIExtension::HasOrLoadingUIForm(*ui, id)) {
        UI::DialogueHelper::ShowWhenFree(line);
        return true;
    }
    return UI::DialogueHelper::Show(line);
}

} // namespace HotfixGamePlay::Commands
