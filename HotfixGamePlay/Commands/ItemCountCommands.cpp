// Counting the player's items.
#include "HotfixGamePlay/Commands/ItemCountCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

// Answers questions about what the player holds without changing anything. Both commands turn ids
// into table items, let Destination choose wallet or knapsack, and return a finished task with a
// boxed integer.
Task<Object> CountItemCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                       Platform::Core::EnvPtr /*env*/)
{
    const int32_t id = Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "CountItem"));
    const auto item = Items::ItemConfig::TbItem().GetOrDefault(id);
    // An unknown id gives 0 before Destination is called, so it does not fail even while no game
    // runs; a known id does.
    const int32_t count = item ? Destination(item, "CountItem")->CountItem(item) : 0;
    return Task<Object>::FromResult(Object(count));
}

Task<Object> HasAnyItem::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                 Platform::Core::EnvPtr /*env*/)
{
    const auto& items = Items::ItemConfig::TbItem();
    if (args) {
        for (const auto& entry : *args) {
            const auto item = items.GetOrDefault(Platform::Core::Convert::ToInt32(entry));
            // The first item held ends the search, and later ids are not even converted. Null or
            // empty arguments reach the 0 below.
            if (item && Destination(item, "HasAnyItem")->CountItem(item) > 0) {
                return Task<Object>::FromResult(Object(int32_t{1}));
            }
        }
    }
    return Task<Object>::FromResult(Object(int32_t{0}));
}

} // namespace HotfixGamePlay::Commands
