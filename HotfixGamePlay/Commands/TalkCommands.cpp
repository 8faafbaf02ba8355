// Talking to characters.
#include "HotfixGamePlay/Commands/TalkCommands.h"

#include "HotfixGamePlay/Commands/EventDialogue.h"
#include "HotfixGamePlay/Commands/EventImmediate.h"
#include "HotfixGamePlay/Commands/EventTables.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Convert.h"

#include <vector>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// A choice that starts its event without waiting; the event's failure is logged by Forget.
UI::DialogueChoice eventChoice(const std::shared_ptr<cfg::GameEvent>& evt)
{
    // The lambda holds its own shared pointer to the event, which keeps it alive until the player
    // picks, long after the command that built the choice has returned.
    return UI::DialogueChoice{evt->Description, [evt] { Life::EventTriggerHelper::Trigger(evt).Forget(); }};
}

} // namespace

// Narrows step by step from the selected character to its talk rule to the valid events, and
// returns null as soon as a step leaves nothing. Only the number of valid events decides whether a
// dialogue appears.
Task<Object> TalkToNPC::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    auto talkable = Platform::Core::MakeList(std::string("Talkable"));
    auto selection = Expression::ExpressionExecutor::Execute("SelectedNPC", "", talkable, nullptr);
    const Object selected = co_await selection;
    // The type is tested before the value is read; null and id 0 both mean that nobody was
    // selected.
    if (!selected.Is<int32_t>() || selected.Get<int32_t>() == 0) {
        co_return Object();
    }
    const int32_t characterId = selected.Get<int32_t>();
    const auto rule = EventTables::FindTalkRule(characterId);
    if (!rule) {
        co_return Object();
    }
    // Every id is looked up before any condition runs: an unknown one fails the command at once.
    std::vector<std::shared_ptr<cfg::GameEvent>> events;
    for (const int32_t id : rule->Event) {
        events.push_back(EventTables::GetEvent(id, "TalkToNPC"));
    }
    std::vector<std::shared_ptr<cfg::GameEvent>> valid;
    // Counting happens after this filter: a rule with three events of which one is valid triggers
    // that one directly, with no choice offered.
    for (const auto& evt : events) {
        if (Utils::GameEventHelper::IsGameEventValid(evt)) {
            valid.push_back(evt);
        }
    }
    if (valid.empty()) {
        co_return Object();
    }
    if (valid.size() == 1) {
        auto trigger = Life::EventTriggerHelper::Trigger(valid.front());
        auto node = co_await trigger;
        // A trigger that yields no node gives a plain null, not an object around a null pointer.
        co_return node ? Object(node) : Object();
    }
    auto line = std::make_shared<UI::DialogueLine>();
    line->speakerName = EventTables::GetCharacter(characterId, "TalkToNPC")->Name;
    line->text = ChooseText;
    line->uninterruptible = false;
    for (const auto& evt : valid) {
        line->choices.push_back(eventChoice(evt));
    }
    EventDialogue::Present(line);
    co_return Object();
}

Task<Object> TalkCommand::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto speaker = EventTables::GetCharacter(
            Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "Talk")), "Talk");
        auto line = std::make_shared<UI::DialogueLine>();
        line->speakerName = speaker->Name;
        line->text = Platform::Core::Convert::ToText(CommandHelper::Argument(args, 1, "Talk"));
        // Exactly 1 makes the line uninterruptible; 0, 2 or any other number leaves it
        // interruptible.
        line->uninterruptible = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 2, "Talk")) == 1;
        // Five arguments give two choices, from indexes 3 and 4, and three give a line without
        // choices. Reading args directly is fine here because the first three arguments were
        // fetched above.
        for (size_t index = 3; index < args->size(); ++index) {
            // Unlike TalkToNPC, the events are offered without asking whether they are valid now;
            // they only have to exist.
            line->choices.push_back(
                eventChoice(EventTables::GetEvent(Platform::Core::Convert::ToInt32((*args)[index]), "Talk")));
        }
        EventDialogue::Present(line);
        return Object();
    });
}

} // namespace HotfixGamePlay::Commands
