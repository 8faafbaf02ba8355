// One city's market: a stock of sale stacks made from the shop rule's item generation rules,
// restocked and repriced when at least the rule's interval of months has passed. Not saved: a
// loaded game makes each shop again, empty, on first use.
#pragma once

#include "HotfixCommon/Config/GameItemGenRule.h"
#include "HotfixCommon/Config/GameShopRule.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::Escort {
class DartStore;
}

namespace HotfixGamePlay::Items {

using SaleInventory = ItemInventoryOf<SaleItemStack>;

class ShopStore : public Platform::Core::RefObject
{
public:
    static constexpr int32_t InventoryCapacity = 100;

    // An empty shop of the rule: its generation rules taken from the item generation table (ids
    // the table lacks are skipped) and the escort-commission store of the rule's city.
    explicit ShopStore(std::shared_ptr<cfg::GameShopRule> rule);

    const std::shared_ptr<cfg::GameShopRule>& ShopRule() const { return m_ShopRule; }
    const std::shared_ptr<SaleInventory>& Inventory() const { return m_Inventory; }
    const std::vector<std::shared_ptr<cfg::GameItemGenRule>>& ItemGenRules() const { return itemGenRules; }
    const std::shared_ptr<Escort::DartStore>& GetDartStore() const { return dartStore; }

    // Restocks when at least RefreshInterval months have passed since the last restock (see the
    // source for the steps). `at` is the game clock; callers pass 0.8 and 1.3 as the scale bounds.
    void Refresh(const Life::LifeTime& at, float minScale, float maxScale);
    void Refresh(const Life::TimeSpan& at, float minScale, float maxScale);

    // The scale drawn at the last restock; 0 until then.
    float priceScale = 0.0f;
    // The month of the last restock; (0, -1) at creation, so month 0 of year 0 is one month on.
    Life::TimeSpan lastRefreshTime{0, -1};

private:
    std::shared_ptr<cfg::GameShopRule> m_ShopRule;
    std::shared_ptr<SaleInventory> m_Inventory;
    std::vector<std::shared_ptr<cfg::GameItemGenRule>> itemGenRules;
    std::shared_ptr<Escort::DartStore> dartStore;
};

using ShopStorePtr = std::shared_ptr<ShopStore>;

} // namespace HotfixGamePlay::Items
