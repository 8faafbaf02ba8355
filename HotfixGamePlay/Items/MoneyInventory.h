// A life's wallet: up to 5 money stacks. Its main coin is the first money item of the item table;
// every price, salary, rent and money reward is a count of a money item in a wallet.
#pragma once

#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyStack.h"
#include "HotfixGamePlay/Life/PropertyValue.h"

#include <memory>

namespace HotfixGamePlay::Items {

class MoneyInventory : public ItemInventoryOf<MoneyStack>
{
public:
    // Capacity 5; the main coin from the loaded item table (none before tables are loaded).
    MoneyInventory();

    int32_t DefaultMoneyItemId() const { return m_DefaultMoneyItemId; }
    const GameItemPtr& DefaultMoneyItem() const { return m_DefaultMoneyItem; }
    // The count of the first non-empty stack of the main coin; 0 when there is none.
    int32_t DefaultMoneyCount() const;

    // Turns the wealth property's value into main coins, freezes the property kind, and from then
    // on keeps the property at the wallet's summed wealth. Nothing in the game calls it.
    void BindToWealth(const std::shared_ptr<Life::PropertyValue>& property);

    // The main coin is the table's again after a read (prices are counted in it).
    void OnAfterLoad();

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.MoneyInventory";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<MoneyInventory>& f)
    {
        f.Base<ItemInventory>().Field("DefaultMoneyItemId", &MoneyInventory::m_DefaultMoneyItemId);
    }

private:
    int32_t m_DefaultMoneyItemId = 0;
    GameItemPtr m_DefaultMoneyItem;
};

using MoneyInventoryPtr = std::shared_ptr<MoneyInventory>;

} // namespace HotfixGamePlay::Items
