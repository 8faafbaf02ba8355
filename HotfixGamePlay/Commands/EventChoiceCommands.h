// The event commands that ask the player or draw by chance: "Tip" (a notice with one button),
// "Confirm" (yes or no), "Confirmed" (the answer of "Confirm" as a branch value), "RandomEvent" (a
// weighted draw among valid events) and "SelectEvent" (a choice between events). The branch
// expression of an event turns their integer results into the event's next branch.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

#include <cstdint>

namespace HotfixGamePlay::Commands {

// "Tip": argument 0, integer conversion, an event id that must name an event; argument 1 the
// title (default "提示" when missing or not a text), argument 2 the button (default "确认"). Shows
// the event's description with the environment's placeholders filled; for an "exploreTeam" whose
// team runs by itself the button is chosen after AutoSelectMs of scaled time. Boxed 0 for the
// button, 1 for any other end of the line (closed, replaced by another line).
class TipResolver : public Expression::CommandResolver
{
public:
    static constexpr int32_t AutoSelectMs = 6000;

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "Confirm": the data text is the question. Boxed 0 for "确定", 1 for "取消", -1 when the line
// ended otherwise (closed, replaced by another line).
class ConformResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "Confirmed": with fewer than two arguments the last one (null for none); otherwise argument 1
// when "$Effect" holds a value whose integer conversion is not 0, argument 0 when it is 0, and the
// last argument when "$Effect" is missing or null. The chosen argument as it stands.
class ConfirmedResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "RandomEvent": pairs of event id (integer) and weight (float). A pair is valid when its event
// exists and may happen; the roll is uniform in [0, total weight of the valid pairs] and the first
// valid pair whose running sum exceeds it wins. Boxed number of the pair among all pairs; 0 when no
// pair passes the roll (the roll equals the total); null without a valid pair.
class RandomEventResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "SelectEvent": argument 0 the question (a text), then event ids that must name events. Offers
// the valid events in order, their descriptions as the choices, with "$Effect" read as the empty
// text. Boxed position of the chosen event's id among the ids (from 0 at argument 1, the first
// position of a repeated id); -1 when the line ended otherwise.
class SelectEventResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
