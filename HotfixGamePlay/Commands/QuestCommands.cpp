// Quest progress of the player's life.
#include "HotfixGamePlay/Commands/QuestCommands.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Commands/EventImmediate.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Commands {

using Life::QuestState;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

int32_t questId(const ObjectListPtr& args, const char* command)
{
    return Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, command));
}

// The player's quest states when the id names a quest of the table; null (logged) otherwise.
std::map<int32_t, QuestState>* questsFor(int32_t id, const char* command)
{
    const auto life = Life::GameState::PlayerLife();
    if (!life) {
        Platform::Core::Log::Warning(std::string(command) + ": no game is running");
        return nullptr;
    }
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbQuest || !tables->TbQuest->GetOrDefault(id)) {
        Platform::Core::Log::Warning(std::string(command) + ": tbquest has no quest " + std::to_string(id));
        return nullptr;
    }
    return &life->Quests();
}

// Moves an active quest to `to`.
Object finish(const ObjectListPtr& args, const char* command, QuestState to)
{
    const int32_t id = questId(args, command);
    auto* quests = questsFor(id, command);
    if (!quests) {
        return Object(false);
    }
    const auto found = quests->find(id);
    if (found == quests->end() || found->second != QuestState::Active) {
        return Object(false);
    }
    found->second = to;
    return Object(true);
}

Object isIn(const ObjectListPtr& args, const char* command, QuestState state)
{
    const auto current = QuestStateOf(questId(args, command));
    return Object(current.has_value() && *current == state);
}

} // namespace

std::optional<QuestState> QuestStateOf(int32_t id)
{
    const auto life = Life::GameState::PlayerLife();
    if (!life) {
        return std::nullopt;
    }
    const auto found = life->Quests().find(id);
    return found == life->Quests().end() ? std::nullopt : std::optional<QuestState>(found->second);
}

Task<Object> StartQuestCommand::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object {
        const int32_t id = questId(args, "StartQuest");
        auto* quests = questsFor(id, "StartQuest");
        if (!quests) {
            return Object(false);
        }
        return Object(quests->emplace(id, QuestState::Active).second);
    });
}

Task<Object> CompleteQuest::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object { return finish(args, "CompleteQuest", QuestState::Completed); });
}

Task<Object> TerminateQuest::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object { return finish(args, "TerminateQuest", QuestState::Terminated); });
}

Task<Object> IsQuestActive::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object { return isIn(args, "IsQuestActive", QuestState::Active); });
}

Task<Object> IsQuestComplete::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object { return isIn(args, "IsQuestComplete", QuestState::Completed); });
}

Task<Object> IsQuestTerminated::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object { return isIn(args, "IsQuestTerminated", QuestState::Terminated); });
}

Task<Object> IsQuestStarted::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object { return Object(QuestStateOf(questId(args, "IsQuestStarted")).has_value()); });
}

} // namespace HotfixGamePlay::Commands
