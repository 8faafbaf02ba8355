// Putting units back where a command took them from, when the step after the take was refused
// (the knapsack could not hold what was to come in). The stack itself is preferred, so the player
// finds the units where they were; a stack the inventory has dropped meanwhile (a multi-unit store
// prunes emptied stacks) is not written to, the inventory stores the units instead.
#pragma once

#include "HotfixGamePlay/Items/ItemInventory.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <string>

namespace HotfixGamePlay::Items {

inline bool RestoreUnits(ItemInventory& inventory, const ItemStackPtr& stack, const GameItemPtr& item, int32_t count)
{
    if (!item || count <= 0) {
        return true;
    }
    const auto& stacks = inventory.Stacks();
    if (stack && std::find(stacks.begin(), stacks.end(), stack) != stacks.end() && stack->StoreItem(item, count)) {
        return true;
    }
    if (inventory.StoreItem(item, count)) {
        return true;
    }
    Platform::Core::Log::Error("Could not put back " + std::to_string(count) + " of item " + std::to_string(item->Id));
    return false;
}

} // namespace HotfixGamePlay::Items
