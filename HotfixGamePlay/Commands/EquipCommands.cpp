// The property equipment builder and the equipment closer.
#include "HotfixGamePlay/Commands/EquipEffectResolver.h"
#include "HotfixGamePlay/Commands/EquipProp.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/EquipPropChangeEffect.h"
#include "HotfixGamePlay/Items/ItemEquip.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

// A name that is not a text and a text that names no property both end in a null result, not in an
// exception. Only the amount's conversion can fail the call before that.
Task<Object> EquipProp::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr /*env*/)
{
    const int32_t amount = Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 1, "EquipProp"));
    const Object& name = Expression::CommandHelper::Argument(args, 0, "EquipProp");
    if (!name.Is<std::string>()) {
        return Task<Object>::FromResult(Object());
    }
    const auto type = Life::ParseSubPropertyType(name.Get<std::string>(), true);
    if (!type) {
        return Task<Object>::FromResult(Object());
    }
    auto effect = std::make_shared<Items::EquipPropChangeEffect>();
    effect->PropertyType = *type;
    effect->Change = amount;
    return Task<Object>::FromResult(Object(effect));
}

// Builds the equipment from the environment alone and ignores the argument list. The null check on
// env matters because the loop dereferences it directly.
Task<Object> EquipEffectResolver::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                          Platform::Core::EnvPtr env)
{
    auto equip = std::make_shared<Items::ItemEquip>();
    if (env) {
        for (const auto& [key, value] : *env) {
            // The type of the value decides, and its key is not looked at. With a number, an
            // armour effect and a damage effect in the environment, the new equipment gets the
            // last two.
            if (auto effect = value.As<Items::ItemEquipEffect>()) {
                equip->effects.push_back(std::move(effect));
            }
        }
    }
    return Task<Object>::FromResult(Object(equip));
}

} // namespace HotfixGamePlay::Commands
