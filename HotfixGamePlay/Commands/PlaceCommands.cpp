// Place queries and moves of the player's life.
#include "HotfixGamePlay/Commands/PlaceCommands.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Commands/EventTables.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeNode.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Log.h"

#include "HotfixGamePlay/Commands/EventImmediate.h"
#include <set>

namespace HotfixGamePlay::Commands {

using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// Reports where the player is and moves the player along a doubly linked chain of life nodes. The
// place queries start from the current node's place and box an id, or null when there is none. The
// move commands each pick a target and leave the change to MoveToPlace, which appends a node, so
// going back lengthens the chain instead of rewinding it. The lambdas given to RunNow capture by
// reference and therefore rely on running before Resolve returns.
std::shared_ptr<cfg::GamePlace> currentPlace()
{
    const auto life = Life::GameState::PlayerLife();
    return life && life->current ? life->current->Place : nullptr;
}

Object idOf(const std::shared_ptr<cfg::GamePlace>& place)
{
    return place ? Object(place->Id) : Object();
}

} // namespace

bool MoveToPlace(const std::shared_ptr<cfg::GamePlace>& place)
{
    const auto life = Life::GameState::PlayerLife();
    if (!life || !life->current || !place) {
        return false;
    }
    // The target is not compared with the current place, so moving to where the player already is
    // adds a node as well.
    auto node = Life::LifeNode::CreateEmptyNode();
    node->Place = place;
    // Both links need the old current node, so they are set before current is switched; afterwards
    // the new node would be linked to itself.
    node->Prev = life->current;
    life->current->Next = node;
    life->current = node;
    // Sent after the switch, so a handler that reads the current place finds the new one. Without
    // a messenger the move still stands and true is returned.
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_PLACE_CHANGE);
    }
    return true;
}

Task<Object> SelectedNPC::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto state = Life::GameState::Current();
        const auto character = state ? state->GetSelectedCharacter() : nullptr;
        // The type test comes before Get, so a missing or non-string argument gives 0, just as
        // having no selected character does.
        if (!character || !args || args->empty() || !args->front().Is<std::string>()) {
            return Object(0);
        }
        const auto& test = args->front().Get<std::string>();
        bool passed = false;
        if (test == "Talkable") {
            const auto rule = EventTables::FindTalkRule(character->Id);
            passed = rule && Utils::GameEventHelper::IsConditionValid(rule->Condition, nullptr);
        } else if (test == "Shopable") {
            const auto rule = EventTables::FindShopRule(character->Id);
            passed = rule && Utils::GameEventHelper::IsConditionValid(rule->Condition, nullptr);
        }
        return Object(passed ? character->Id : 0);
    });
}

Task<Object> CurrentPlaceResolver::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return RunNow([&]() -> Object { return idOf(currentPlace()); });
}

Task<Object> ParentPlaceResolver::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto place = currentPlace();
        return place ? idOf(EventTables::FindPlace(place->Parent)) : Object();
    });
}

std::shared_ptr<cfg::GamePlace> CurrentCityResolver::TopLevelOf(std::shared_ptr<cfg::GamePlace> place)
{
    std::set<int32_t> passed;
    // For place 12 with parent 5, whose own Parent is 0, the walk ends at 5. A place with Parent 0
    // or less is its own top level.
    while (place && place->Parent > 0) {
        // An insert that adds nothing means the id was seen before. With 3 pointing to 4 and 4
        // back to 3, the third pass fails on 3 and the walk stops.
        if (!passed.insert(place->Id).second) {
            Platform::Core::Log::Warning("TopLevelPlace: the Parent links of place " + std::to_string(place->Id) +
                                         " form a cycle in tbplace; no top-level place");
            return nullptr;
        }
        place = EventTables::FindPlace(place->Parent);
    }
    return place;
}

Task<Object> CurrentCityResolver::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto place = currentPlace();
        return place ? idOf(TopLevelOf(place)) : Object();
    });
}

Task<Object> RouteCommand::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto state = Life::GameState::Current();
        if (const auto selected = state ? state->GetSelectedPlace() : nullptr) {
            MoveToPlace(selected);
        }
        return Object();
    });
}

Task<Object> RouteBackCommand::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto life = Life::GameState::PlayerLife();
        const auto current = life ? life->current : nullptr;
        if (!current || !current->Prev) {
            return Object();
        }
        // With nodes at places 1, 2 and 2, the last one current, the walk skips the earlier 2 and
        // stops at 1. The move then makes the chain 1, 2, 2, 1, so calling the command again leads
        // back to 2: repeated calls swap between two places.
        auto target = current->Prev;
        if (current->Place) {
            const int32_t here = current->Place->Id;
            // A node without a place ends the walk as a place of its own would.
            while (target && target->Place && target->Place->Id == here) {
                target = target->Prev;
            }
        }
        if (!target || !target->Place) {
            return Object();
        }
        const auto place = target->Place;
        MoveToPlace(place);
        return Object(place->Id);
    });
}

Task<Object> BackHostCommand::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return RunNow([&]() -> Object {
        const auto tables = Items::ItemConfig::Tables();
        // Missing tables, a missing place table and a table without a Host place all come out as
        // null here.
        const auto home = tables && tables->TbPlace ? tables->TbPlace->FirstPlaceOfType(cfg::PlaceType::Host) : nullptr;
        if (!home) {
            return Object();
        }
        MoveToPlace(home);
        return Object(home->Id);
    });
}

} // namespace HotfixGamePlay::Commands
