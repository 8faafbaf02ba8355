// The forge-time builders: rolled fragments of equipment expressions and their closer.
#include "HotfixGamePlay/Commands/ForgeCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Random.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::Object;
using Platform::Tasks::Task;
namespace Convert = Platform::Core::Convert;

namespace {

// Both bounds are converted before anything is written, so a bad argument leaves no fragment.
int32_t roll(const Platform::Core::ObjectListPtr& args, size_t first, const char* command)
{
    // The index names the position of the lower bound, and the upper bound follows it:
    // ForgeBaseAtk passes 0, while the builders with a leading name pass 1.
    const int32_t min = Convert::ToInt32(CommandHelper::Argument(args, first, command));
    const int32_t max = Convert::ToInt32(CommandHelper::Argument(args, first + 1, command));
    // Bounds 10 and 15 give a number from 10 to 14.
    return Platform::Core::Random::Default().Range(min, max);
}

Task<Object> text(std::string value)
{
    return Task<Object>::FromResult(Object(std::move(value)));
}

} // namespace

Task<Object> ForgeBaseAtk::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                   Platform::Core::EnvPtr /*env*/)
{
    // Only the braces are placeholders; the square brackets are part of the fragment, so a roll of
    // 27 gives EquipBaseAtk@[27].
    return text(fmt::format("EquipBaseAtk@[{0}]", roll(args, 0, "ForgeBaseAtk")));
}

Task<Object> ForgeBaseArmor::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                     Platform::Core::EnvPtr /*env*/)
{
    // Errors carry the command name ForgeEquip, the one configuration rows use, not the name of
    // the class.
    const Object& suffix = CommandHelper::Argument(args, 0, "ForgeEquip");
    const int32_t r = roll(args, 1, "ForgeEquip");
    // The suffix "Armor" and a roll of 12 give EquipArmor@[12].
    return text(fmt::format("Equip{0}@[{1}]", suffix.Is<std::string>() ? suffix.Get<std::string>() : "", r));
}

Task<Object> ForgeProp::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr /*env*/)
{
    // Unlike the suffix of ForgeEquip, a value that is not text is converted here instead of being
    // dropped.
    const std::string property = Convert::ToText(CommandHelper::Argument(args, 0, "ForgeProp"));
    const int32_t r = roll(args, 1, "ForgeProp");
    // The doubled backslash-free quotes belong to the output: property "Hp" and a roll of 3 give
    // EquipProp@["Hp", 3].
    return text(fmt::format("EquipProp@[\"{0}\", {1}]", property, r));
}

// Reads its input from the environment, not from its arguments, so the rolling builders must have
// stored their fragments there first. Values "A@[1]", the number 5 and "B@[2]" give
// (A@[1]&B@[2]&EquipEffect@).
Task<Object> ForgeEffectResolver::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                          Platform::Core::EnvPtr env)
{
    std::string joined;
    bool first = true;
    if (env) {
        for (const auto& [key, value] : *env) {
            // Values of other types are passed over, and keys have no effect on the text.
            if (value.Is<std::string>()) {
                // The separator goes in front of each fragment but the first, so none trails; the
                // closing part below brings its own.
                if (!first) {
                    joined += '&';
                }
                joined += value.Get<std::string>();
                first = false;
            }
        }
    }
    joined.insert(0, 1, '(');
    joined += "&EquipEffect@)";
    return text(std::move(joined));
}

} // namespace HotfixGamePlay::Commands
