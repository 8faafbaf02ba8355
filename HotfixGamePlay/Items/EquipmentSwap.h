// Moving a piece of equipment between a character's worn slots and the player's knapsack without
// ever losing or doubling it: the knapsack is checked for the candidate and for room for the piece
// taken off before anything moves, and a step that fails puts back what the earlier steps moved.
// The equipment forms and the character sheet take pieces off and put them on through here.
#pragma once

#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemInventory.h"

namespace HotfixGamePlay::Items {

enum class EquipSwapResult
{
    Done,
    // The knapsack holds no unit of the candidate.
    NotInKnapsack,
    // The knapsack has no room for the piece taken off; it stays worn.
    KnapsackFull,
    // The slot or the item refused (no equipment, empty slot); nothing moved.
    Refused,
};

class EquipmentSwap
{
public:
    // The notice of a knapsack that cannot take the piece back.
    static constexpr const char* KnapsackFullText = "仓库已满";

    // The piece worn in `slot` goes into `knapsack` (one unit).
    static EquipSwapResult TakeOff(EquipmentItemStack& slot, ItemInventory& knapsack);
    // One unit of `candidate` leaves `knapsack` for its slot in `equipment`; the piece worn there
    // (if any) goes into `knapsack`.
    static EquipSwapResult PutOn(EquipmentInventory& equipment, const GameItemPtr& chosen, ItemInventory& knapsack);
};

} // namespace HotfixGamePlay::Items
