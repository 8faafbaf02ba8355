// The quest commands: a quest of the quest table is started once, then completed or terminated,
// and expressions ask for its state. The states live in the player's life and are saved with it.
// Each takes [0] the quest id (integer conversion) and answers a boxed boolean: whether the change
// happened, or whether the quest is in the asked state. Without a game, or for an id that names
// no quest, nothing changes and the answer is false (logged).
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Life/LifeData.h"

#include <optional>

namespace HotfixGamePlay::Commands {

// The recorded state of a quest in the player's life; none when it was never started or no game
// runs.
std::optional<Life::QuestState> QuestStateOf(int32_t questId);

// "StartQuest": a quest that was never started becomes active; false when it was started before.
class StartQuestCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "CompleteQuest": an active quest is completed; false for any other state.
class CompleteQuest : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "TerminateQuest": an active quest is given up; false for any other state.
class TerminateQuest : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "IsQuestActive", "IsQuestComplete", "IsQuestTerminated": whether the quest is in that state.
class IsQuestActive : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

class IsQuestComplete : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

class IsQuestTerminated : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "IsQuestStarted": whether the quest was ever started (active, completed or terminated).
class IsQuestStarted : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
