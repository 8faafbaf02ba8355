// What the menu commands share: a menu shown in the dialogue form (a title and one entry per
// action, every other field of the line empty), an entry that runs a command by name without
// waiting for it, and the notice that the agency's fighters or teams changed.
#pragma once

#include "HotfixGamePlay/UI/DialogueLine.h"
#include "Platform/Core/Object.h"

#include <string>
#include <vector>

namespace HotfixGamePlay::Commands {

class CommandMenu
{
public:
    // Milliseconds a menu action's toast stays.
    static constexpr int ToastMs = 3000;

    // Opens the dialogue form with the menu, or shows it in place of the line on screen.
    static void Show(std::string title, std::vector<UI::DialogueChoice> choices, std::string text = {});
    // An entry whose action runs `command` with the data text and arguments, unawaited; its result
    // is dropped and a failure is logged.
    static UI::DialogueChoice Runs(std::string text, std::string command, std::string data = {},
                                   Platform::Core::ObjectListPtr args = nullptr);
    static void Run(std::string command, std::string data, Platform::Core::ObjectListPtr args);
    static void Toast(const std::string& text);
    // GAME_RECRUITED_CHANGE without payload.
    static void SendRecruitedChange();
};

} // namespace HotfixGamePlay::Commands
