// Conversation commands: "TalkToNPC" talks to the selected character through its talk rule, and
// "Talk" shows a line spoken by a character with events to choose from. Neither waits for the
// dialogue; a chosen event is triggered one frame after the dialogue closed, on its own.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

// "TalkToNPC": the selected talkable character's valid talk events (ids that must name events).
// None: null. One: triggered and awaited, its EventNode the result. Several: a dialogue offering
// them under "选择对话", null at once.
class TalkToNPC : public Expression::CommandResolver
{
public:
    static constexpr const char* ChooseText = "选择对话";

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "Talk": [0] speaker character id, [1] the text, [2] 1 for an uninterruptible line, [3...] event
// ids offered as choices. The speaker and every event must exist and the first three arguments be
// given, or the command fails before anything is shown. Null at once.
class TalkCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
