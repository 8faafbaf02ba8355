// Forging a template into a new item record.
#include "HotfixGamePlay/Items/DoForge.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"

namespace HotfixGamePlay::Items {

std::string DoForge::EvaluateForgeEffect(const std::string& templateEffect)
{
    Platform::Core::Object value = Expression::ExpressionHelper::ExecuteExpression(templateEffect, nullptr);
    if (const auto* task = Expression::TaskObject::Unbox(value)) {
        if (!task->IsSucceeded()) {
            return "";
        }
        Platform::Core::Object result = task->Result();
        value = result;
    }
    return value.Is<std::string>() ? value.Get<std::string>() : std::string();
}

GameItemPtr DoForge::ForgeItem(int32_t itemId, int32_t& forgeCounter)
{
    cfg::TbItem& table = ItemConfig::TbItem();
    GameItemPtr item = table.ForgeItem(itemId, forgeCounter, &DoForge::EvaluateForgeEffect);
    if (item && item->ForgeJson && item != table.GetOrDefault(itemId)) {
        // A new record under an id an earlier game may have used: what was built for that one
        // must not stand for this one.
        ItemEquipManager::Instance().Evict(item->Id);
        ItemUsageManager::Instance().Evict(item->Id);
    }
    return item;
}

} // namespace HotfixGamePlay::Items
