// Menu lines, unawaited command runs and the fighters' change notice.
#include "HotfixGamePlay/Commands/CommandMenu.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"

#include <memory>
#include <utility>

namespace HotfixGamePlay::Commands {

namespace {

// Shows menus whose choices start commands, and sends the toast and notice that go with them. Show
// builds its line through menuLine, and a choice made by Runs calls Run when picked, so the
// command starts at the pick and not when the menu is built. Run hands back nothing to wait on.
UI::DialogueLinePtr menuLine(std::string title, std::vector<UI::DialogueChoice> choices, std::string text)
{
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = std::move(title);
    line->text = std::move(text);
    line->choices = std::move(choices);
    return line;
}

} // namespace

void CommandMenu::Show(std::string title, std::vector<UI::DialogueChoice> choices, std::string text)
{
    UI::DialogueHelper::Show(menuLine(std::move(title), std::move(choices), std::move(text)));
}

UI::DialogueChoice CommandMenu::Runs(std::string text, std::string command, std::string data,
                                     Platform::Core::ObjectListPtr args)
{
    // Everything is captured by value because the choice is picked after Runs has returned. Each
    // pick passes copies of the texts, but the argument list is one shared object.
    return {std::move(text), [command = std::move(command), data = std::move(data), args = std::move(args)] {
                Run(command, data, args);
            }};
}

void CommandMenu::Run(std::string command, std::string data, Platform::Core::ObjectListPtr args)
{
    Expression::ExpressionExecutor::Execute(std::move(command), std::move(data), std::move(args), nullptr).Forget();
}

void CommandMenu::Toast(const std::string& text)
{
    HotfixFramework::Runtime::UIExtension::ShowToast(text, ToastMs);
}

void CommandMenu::SendRecruitedChange()
{
    // Without a messenger the notice is dropped silently.
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_RECRUITED_CHANGE, Platform::Core::Object());
    }
}

} // namespace HotfixGamePlay::Commands
