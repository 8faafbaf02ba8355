// Equipment moves between the worn slots and the knapsack.
#include "HotfixGamePlay/Items/EquipmentSwap.h"

#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Items {

namespace {

// A put-back that the step before it made room for; a refusal would lose the piece, so it is
// reported loudly.
void putBack(ItemInventory& knapsack, const GameItemPtr& item)
{
    if (!knapsack.StoreItem(item, 1)) {
        Platform::Core::Log::Error("The knapsack refused to take back '" + item->Name + "' after a failed change");
    }
}

} // namespace

EquipSwapResult EquipmentSwap::TakeOff(EquipmentItemStack& slot, ItemInventory& knapsack)
{
    const GameItemPtr worn = slot.Empty() ? nullptr : slot.item();
    if (!worn) {
        return EquipSwapResult::Refused;
    }
    // Stored first: a knapsack without room leaves the piece on the wearer.
    if (!knapsack.StoreItem(worn, 1)) {
        return EquipSwapResult::KnapsackFull;
    }
    if (!slot.DiscardItem(1)) {
        knapsack.DiscardItem(worn, 1);
        return EquipSwapResult::Refused;
    }
    return EquipSwapResult::Done;
}

EquipSwapResult EquipmentSwap::PutOn(EquipmentInventory& equipment, const GameItemPtr& chosen, ItemInventory& knapsack)
{
    // A copy: the caller's pointer is often the knapsack stack's own, which empties on the way.
    const GameItemPtr candidate = chosen;
    if (!candidate) {
        return EquipSwapResult::Refused;
    }
    if (knapsack.CountItem(candidate) < 1) {
        return EquipSwapResult::NotInKnapsack;
    }
    const auto slot = equipment.FindEquipStack(candidate);
    if (!slot) {
        return EquipSwapResult::Refused;
    }
    const GameItemPtr worn = slot->Empty() ? nullptr : slot->item();
    // The candidate leaves first, so its place may take the piece coming off.
    if (!knapsack.DiscardItem(candidate, 1)) {
        return EquipSwapResult::NotInKnapsack;
    }
    if (worn && !knapsack.StoreItem(worn, 1)) {
        putBack(knapsack, candidate);
        return EquipSwapResult::KnapsackFull;
    }
    GameItemPtr previous;
    if (!equipment.EquipItem(candidate, previous)) {
        if (worn) {
            knapsack.DiscardItem(worn, 1);
        }
        putBack(knapsack, candidate);
        return EquipSwapResult::Refused;
    }
    return EquipSwapResult::Done;
}

} // namespace HotfixGamePlay::Items
