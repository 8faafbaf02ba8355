// The event commands that configuration rows use to start, queue and date events: "DoEvent",
// "AddForecastEvent", "ElapsedMonth", and the registered commands that do nothing
// ("LastEffectResult", "ListenMapMessage", "ListenNPCMessage").
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

#include <cstdint>

namespace HotfixGamePlay::Commands {

// "DoEvent": argument 0, integer conversion, an event id. Triggers the event on the player's
// current node and waits for the node's run; an id that names no event triggers nothing and still
// waits for the node's other events. Null, also without a game.
class DoEventResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "AddForecastEvent": argument 0, integer conversion, an event id that must name an event. Queues
// it at the end of the player's forecast list (one event starts per frame), then runs the life
// engine's AfterLifeChange callbacks. Null at once; without a game nothing is queued (logged).
class AddForecastEvent : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "LastEffectResult": null at once.
class LastEffectResult : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ListenMapMessage": the already finished null task.
class ListenMapMessage : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ListenNPCMessage": the already finished null task.
class ListenNPCMessage : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ElapsedMonth": argument 0, integer conversion, an event id. The months (year x 12 + month of
// the clock) since the player's life last recorded the event; NeverHappened when it has not (or no
// game runs).
class ElapsedMonth : public Expression::CommandResolver
{
public:
    static constexpr int32_t NeverHappened = 2147483647;

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
