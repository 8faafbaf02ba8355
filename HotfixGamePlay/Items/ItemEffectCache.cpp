// Running item effect expressions for the effect caches.
#include "HotfixGamePlay/Items/ItemEffectCache.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "Platform/Core/Log.h"

#include <exception>
#include <string>

namespace HotfixGamePlay::Items {

Expression::ExpressionPolicyPtr ForgedItemEffectPolicy()
{
    // Built on the first call and shared by all later ones; being const, it cannot be changed
    // between evaluations.
    static const Expression::ExpressionPolicyPtr policy = std::make_shared<const Expression::ExpressionPolicy>(
        "forged item effect",
        std::vector<std::string>{"EquipBaseAtk", "EquipBaseArmor", "EquipArmorIgnore", "EquipCriticalBonus",
                                 "EquipCriticalChance", "EquipHitChance", "EquipMissChance", "EquipProp", "EquipEffect",
                                 "ChangePropertyEffect", "RecoveryPropertyEffect", "RevokePropertyEffect"});
    return policy;
}

Platform::Core::Object EvaluateItemEffect(const cfg::GameItem& item)
{
    try {
        // The item's id alone picks the policy: 80000001 runs under the forged policy, 79999999
        // gets a null one.
        Platform::Core::Object value = Expression::ExpressionHelper::ExecuteExpression(
            item.EffectDescription, nullptr, IsForgedItemId(item.Id) ? ForgedItemEffectPolicy() : nullptr);
        // An expression may yield a command's task instead of a plain value. The task is unwrapped
        // here, and one that has not succeeded gives null without a log line.
        if (const auto* task = Expression::TaskObject::Unbox(value)) {
            if (!task->IsSucceeded()) {
                return Platform::Core::Object();
            }
            Platform::Core::Object result = task->Result();
            return result;
        }
        return value;
    } catch (const std::exception& e) {
        // The exception stops here, so one bad effect text does not break the caller.
        // ItemEffectCache keeps the resulting null, so the expression is not run again until its
        // entry is evicted or rebuilt.
        Platform::Core::Log::Warning("Item " + std::to_string(item.Id) + ": its effect expression failed: " + e.what());
        return Platform::Core::Object();
    }
}

} // namespace HotfixGamePlay::Items
