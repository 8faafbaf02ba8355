// A stack of a usable item (medicine, food, pills, skill books): it counts the uses taken from its
// current unit and uses a unit up after the item's UseLimit uses, removing it or keeping it as used.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Items/ItemUsage.h"

namespace HotfixGamePlay::Items {

class ItemInventory;

class UsableItemStack : public ItemStack
{
public:
    // Uses taken from the current unit.
    int32_t used = 0;
    // Units used up but kept (usages that do not destroy a used-up unit).
    int32_t usedItems = 0;
    // The held item's usage; not saved, found again on first use after a load.
    ItemUsagePtr usage;

    // The stack's own capacity when set, else the held item's StackCount (1 without item).
    int32_t Capacity() const override;
    void SetCapacity(int32_t value) { capacity = value; }

    // Only items that have a usage; the first item's usage is kept.
    bool StoreItem(const GameItemPtr& other, int32_t num) override;
    using ItemStack::StoreItem;
    // Units left, a usage with effects, and not every unit used up.
    bool Usable();
    // One use on `target`; a refused use changes nothing. A unit is used up when `used` reaches
    // UseLimit (at once for a limit of 0). True only when the usage's effects took: callers tell
    // the player of a use only then (a refusing effect shows its own notice).
    bool Use(const std::shared_ptr<Platform::Core::RefObject>& target);
    // The item's Description, then " \n使用效果\n" and the usage's when the item has an Effect.
    std::string UsageDescription();

    // A usable stack holding what `stack` held, put in its place in `inventory`, `stack` emptied.
    // Null, with nothing moved, when `inventory` does not hold `stack` or the pieces do not fit:
    // the old stack is emptied only once the new one holds its place.
    static std::shared_ptr<UsableItemStack> ReplaceInInventory(ItemInventory& inventory, const ItemStackPtr& stack);

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.UsableItemStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<UsableItemStack>& f)
    {
        f.Base<ItemStack>().Field("used", &UsableItemStack::used).Field("usedItems", &UsableItemStack::usedItems);
    }

private:
    int32_t capacity = 0;
};

} // namespace HotfixGamePlay::Items
