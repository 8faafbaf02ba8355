// One line of the game's dialogue form: a title, a text, the options and what happens on each,
// an optional automatic choice after a countdown, and what the close button does. Callers box it
// (a shared DialogueLine) as the form's user data; the choice list and the automatic selection
// stay the caller's.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::UI {

using DialogueAction = std::function<void()>;

struct DialogueChoice
{
    std::string text;
    // Run one frame after the option is chosen; may be empty.
    DialogueAction onSelect;
};

// The option chosen when the countdown of scaled game time ends.
class DialogueAutoSelection : public Platform::Core::RefObject
{
public:
    DialogueAutoSelection() = default;
    DialogueAutoSelection(int32_t choice, int32_t timeout) : choiceIdx(choice), timeoutMs(timeout) {}

    int32_t choiceIdx = 0;
    int32_t timeoutMs = 0;
};

class DialogueLine : public Platform::Core::RefObject
{
public:
    std::string speakerName;
    std::string text;
    // Carried, not shown.
    std::string spritePath;
    // Empty shows "对话".
    std::string title;
    // Carried, not used by the form.
    bool uninterruptible = false;
    std::vector<DialogueChoice> choices;
    std::shared_ptr<DialogueAutoSelection> autoSelection;
    // Run at once when the player closes the dialogue; may be empty.
    DialogueAction onCancel;
};

using DialogueLinePtr = std::shared_ptr<DialogueLine>;

} // namespace HotfixGamePlay::UI
