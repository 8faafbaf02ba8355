// The usage closer.
#include "HotfixGamePlay/Commands/ItemUsageResolver.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/ItemUsage.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;

// Turns two numbers and the effects found in the environment into one ItemUsage, returned in a
// finished task. A null environment simply gives a usage with no effects.
Platform::Tasks::Task<Object> ItemUsageResolver::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                                         Platform::Core::EnvPtr env)
{
    auto usage = std::make_shared<Items::ItemUsage>();
    usage->UseLimit = Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "ItemUsage"));
    // Only a number above zero sets the flag: 1 and 5 give true, 0 and -1 give false.
    usage->DestroyOnUsedUp =
        Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 1, "ItemUsage")) > 0;
    if (env) {
        for (const auto& [key, value] : *env) {
            // Entries of another type come back as null and are skipped, whatever their key.
            if (auto effect = value.As<Items::ItemUsageEffect>()) {
                usage->effects.push_back(std::move(effect));
            }
        }
    }
    return Platform::Tasks::Task<Object>::FromResult(Object(usage));
}

} // namespace HotfixGamePlay::Commands
