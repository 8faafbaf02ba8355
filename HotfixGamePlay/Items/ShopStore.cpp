// A city market's restock: which goods come back, how many and at what price.
#include "HotfixGamePlay/Items/ShopStore.h"

#include "HotfixGamePlay/Escort/DartStore.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "Platform/Core/Random.h"

#include <stdexcept>

namespace HotfixGamePlay::Items {

namespace {

// A restock condition holds when it gives nothing (an empty text) or a boolean true; a finished
// command stands for its result.
bool restockConditionHolds(const std::string& condition)
{
    Platform::Core::Object value = Expression::ExpressionHelper::ExecuteExpression(condition, nullptr);
    if (const auto* task = Expression::TaskObject::Unbox(value)) {
        if (!task->IsSucceeded()) {
            return false;
        }
        Platform::Core::Object result = task->Result();
        value = result;
    }
    return value.IsNull() || (value.Is<bool>() && value.Get<bool>());
}

} // namespace

ShopStore::ShopStore(std::shared_ptr<cfg::GameShopRule> rule)
    : m_ShopRule(std::move(rule)), m_Inventory(std::make_shared<SaleInventory>(InventoryCapacity))
{
    if (!m_ShopRule) {
        throw std::invalid_argument("ShopStore: no shop rule");
    }
    const auto tables = ItemConfig::Tables();
    if (tables && tables->TbItemGenRule) {
        for (const int32_t id : m_ShopRule->Items) {
            if (auto genRule = tables->TbItemGenRule->GetOrDefault(id)) {
                itemGenRules.push_back(std::move(genRule));
            }
        }
    }
    dartStore = Escort::DartStoreMgr::Instance().GetDartStore(m_ShopRule->Id);
}

void ShopStore::Refresh(const Life::LifeTime& at, float minScale, float maxScale)
{
    Refresh(at.Time(), minScale, maxScale);
}

void ShopStore::Refresh(const Life::TimeSpan& at, float minScale, float maxScale)
{
    if (at - lastRefreshTime < m_ShopRule->RefreshInterval) {
        return;
    }
    auto& random = Platform::Core::Random::Default();
    priceScale = random.Range(minScale, maxScale);
    if (dartStore) {
        dartStore->RefreshRoads();
    }
    const auto& items = ItemConfig::TbItem();
    for (const auto& rule : itemGenRules) {
        const auto item = items.GetOrDefault(rule->ItemId);
        const float r = random.Value();
        // Not drawn: the stock of that item, if any, keeps its units and its old price.
        if (!item || rule->Probability < r) {
            continue;
        }
        if (const auto old = m_Inventory->GetStack(item->Id)) {
            // Only the first stack: units the stack size spread over further stacks stay.
            old->DiscardItem(old->Count());
        }
        if (restockConditionHolds(rule->RefreshCondition)) {
            // One more than the rule's maximum at most, as the markets have always stocked.
            const int32_t count = random.Range(rule->RefreshMinCount, rule->RefreshMaxCount + 2);
            m_Inventory->StoreItem(item, count);
        }
        if (const auto sale = std::dynamic_pointer_cast<SaleItemStack>(m_Inventory->GetStack(item->Id))) {
            // 32-bit float product truncated toward zero: 0.8 x 7 sells at 5.
            sale->Price = static_cast<int32_t>(priceScale * static_cast<float>(rule->Price));
        }
    }
    // Deliberately no pass over the goods of the other cities that can be reached from here: as
    // it was computed it removed every such item again, this shop's own stock of them included,
    // so it could only take goods away. Left out until the game says what those goods are for.
    lastRefreshTime = at;
}

} // namespace HotfixGamePlay::Items
