// Starting, queueing and dating events from expressions.
#include "HotfixGamePlay/Commands/EventCommands.h"

#include "HotfixGamePlay/Commands/EventImmediate.h"
#include "HotfixGamePlay/Commands/EventTables.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

// The id is converted before the game state is checked, so a missing or unusable argument fails
// the call even when no life is running.
Task<Object> DoEventResolver::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    const int32_t id = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "DoEvent"));
    auto evt = EventTables::FindEvent(id);
    const auto life = Life::GameState::PlayerLife();
    // Both a life and its current node are needed, since the event runs as part of that node.
    // Otherwise nothing is triggered and the command still completes with null.
    if (life && life->current) {
        // The node's run includes this event; from inside another event's effect the running loop
        // takes it on, and the trigger returns without waiting for itself.
        auto run = Life::EventTriggerHelper::Trigger(std::move(evt));
        co_await run;
    }
    const Object none;
    co_return none;
}

// Puts the event at the end of the life's forecast queue without running it. Queued events are not
// compared, so calling this twice with one id leaves two entries.
Task<Object> AddForecastEvent::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object {
        const int32_t id = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "AddForecastEvent"));
        // Looked up before the life is checked, so an id that names no event is reported as a
        // failure even when no game is running, and not hidden behind the warning below.
        const auto evt = EventTables::GetEvent(id, "AddForecastEvent");
        const auto life = Life::GameState::PlayerLife();
        if (!life) {
            Platform::Core::Log::Warning("AddForecastEvent: no game is running, event " + std::to_string(id) +
                                         " is not queued");
            return Object();
        }
        life->forecastedEvent().push_back(Life::GameForecastedEvent{evt->Id, nullptr});
        // The notice follows the insertion so that its listeners already find the new entry.
        // Without an engine only the notice is dropped; the event stays queued.
        if (auto engine = Life::LifeEngine::GetInstance()) {
            engine->AfterLifeChange.Invoke("AfterLifeChange");
        }
        return Object();
    });
}

Task<Object> LastEffectResult::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return Task<Object>::FromResult(Object());
}

Task<Object> ListenMapMessage::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return CommandHelper::Done(this);
}

Task<Object> ListenNPCMessage::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    return CommandHelper::Done(this);
}

// Subtracts the month total stored for the event from the current one: stored at 14 and asked at
// 20, the result is 6. An event of the current month gives 0.
Task<Object> ElapsedMonth::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object {
        const int32_t id = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "ElapsedMonth"));
        const auto life = Life::GameState::PlayerLife();
        const auto clock = Life::GameState::Clock();
        // No running game and no clock give the same result as an event missing from the record,
        // so a condition using this command needs no separate check for them.
        if (!life || !clock) {
            return Object(NeverHappened);
        }
        const auto found = life->Events().find(id);
        if (found == life->Events().end()) {
            return Object(NeverHappened);
        }
        return Object(clock->Time().TotalMonth() - found->second);
    });
}

} // namespace HotfixGamePlay::Commands
