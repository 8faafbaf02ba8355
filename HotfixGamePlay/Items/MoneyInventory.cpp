// The wallet: its main coin and the wealth binding.
#include "HotfixGamePlay/Items/MoneyInventory.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace HotfixGamePlay::Items {

MoneyInventory::MoneyInventory() : ItemInventoryOf<MoneyStack>(5)
{
    if (const auto table = ItemConfig::FindTbItem()) {
        m_DefaultMoneyItem = table->FirstItemOfType(cfg::ItemType::Money);
    }
    // Id 0 stands for "no main coin" when the table is absent or has no money item.
    m_DefaultMoneyItemId = m_DefaultMoneyItem ? m_DefaultMoneyItem->Id : 0;
}

int32_t MoneyInventory::DefaultMoneyCount() const
{
    const auto stack = GetStack(m_DefaultMoneyItemId);
    return stack ? stack->Count() : 0;
}

// The base restores the stacks first. The id just read from the save is then overwritten by the
// table's coin; without such a coin the saved id stays.
void MoneyInventory::OnAfterLoad()
{
    ItemInventory::OnAfterLoad();
    if (m_DefaultMoneyItem) {
        m_DefaultMoneyItemId = m_DefaultMoneyItem->Id;
    }
}

namespace {

// Rounds toward zero: 7.9 gives 7 and -7.9 gives -7. NaN and infinities give 0, and the clamp
// comes before the cast because converting an out-of-range double to int32_t is undefined
// behaviour.
int32_t truncateToInt(double v)
{
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(std::trunc(v), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

} // namespace

void MoneyInventory::BindToWealth(const std::shared_ptr<Life::PropertyValue>& property)
{
    if (!m_DefaultMoneyItem || !property) {
        return;
    }
    // A coin without worth would divide by zero; such a wallet starts empty.
    if (m_DefaultMoneyItem->Wealth > 0.0f) {
        // Only whole coins are made: a value of 250 with a coin worth 100 stores 2.
        const int32_t coins = truncateToInt(property->value() / static_cast<double>(m_DefaultMoneyItem->Wealth));
        if (coins > 0) {
            StoreItem(m_DefaultMoneyItem, coins);
        }
    }
    Life::PropertyHelper::SetFrozen(property->Type(), true);
    // The handler holds the property weakly, so the wallet does not keep it alive; once it is gone
    // the handler does nothing.
    std::weak_ptr<Life::PropertyValue> weak = property;
    OnInventoryChange().Add([this, weak] {
        const auto bound = weak.lock();
        if (!bound) {
            return;
        }
        double wealth = 0.0;
        for (const auto& stack : Stacks()) {
            if (stack->item() && !stack->Empty()) {
                wealth += static_cast<double>(stack->item()->Wealth) * stack->Count();
            }
        }
        // Wealth is summed afresh from the stacks and truncated once at the end: two stacks worth
        // 1.5 each give 3, where truncating per stack would give 2.
        bound->SetValue(truncateToInt(wealth));
    });
}

} // namespace HotfixGamePlay::Items
