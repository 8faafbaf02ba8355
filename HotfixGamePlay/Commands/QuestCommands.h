// The quest commands. The escort game keeps no quests: table rows may name these commands, and
// each answers null at once, reads neither its arguments nor the environment and changes nothing.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

// What the seven share: null, already given when the call returns.
class InertQuestCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "StartQuest"
class StartQuestCommand : public InertQuestCommand
{
};

// "CompleteQuest"
class CompleteQuest : public InertQuestCommand
{
};

// "TerminateQuest"
class TerminateQuest : public InertQuestCommand
{
};

// "IsQuestActive"
class IsQuestActive : public InertQuestCommand
{
};

// "IsQuestComplete"
class IsQuestComplete : public InertQuestCommand
{
};

// "IsQuestTerminated"
class IsQuestTerminated : public InertQuestCommand
{
};

// "IsQuestStarted"
class IsQuestStarted : public InertQuestCommand
{
};

} // namespace HotfixGamePlay::Commands
