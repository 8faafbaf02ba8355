// Reading the property pairs of the usage-effect builders.
#include "HotfixGamePlay/Commands/PropertyEffectCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

// Null or empty `args` leaves `changes` untouched, since the count is then 0.
void ReadPropertyPairs(const Platform::Core::ObjectListPtr& args, const char* command, Items::PropertyChanges& changes)
{
    const size_t count = args ? args->size() : 0;
    for (size_t index = 0; index < count; index += 2) {
        // The amount is read before the name is examined, so even an unknown name needs one: a
        // list of three entries fails at index 2, where argument 3 is missing.
        const int32_t amount =
            Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, index + 1, command));
        const auto& name = (*args)[index];
        if (!name.Is<std::string>()) {
            continue;
        }
        if (const auto type = Life::ParseSubPropertyType(name.Get<std::string>(), true)) {
            changes.Add(*type, amount);
        }
    }
}

} // namespace HotfixGamePlay::Commands
