// The quest commands answer null at once.
#include "HotfixGamePlay/Commands/QuestCommands.h"

#include "HotfixGamePlay/Commands/EventImmediate.h"

namespace HotfixGamePlay::Commands {

Platform::Tasks::Task<Platform::Core::Object>
InertQuestCommand::Resolve(std::string, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr)
{
    return RunNow([]() -> Platform::Core::Object { return Platform::Core::Object(); });
}

} // namespace HotfixGamePlay::Commands
