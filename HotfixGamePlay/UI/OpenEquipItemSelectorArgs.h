// What the equipment chooser (form 43) is opened with: the worn equipment to fill, which items it
// may offer from the player's knapsack and what to do with the piece chosen.
#pragma once

#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Platform/Core/RefObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace HotfixGamePlay::UI {

class OpenEquipItemSelectorArgs : public Platform::Core::RefObject
{
public:
    std::shared_ptr<Items::EquipmentInventory> EquipmentInventory;
    // Item sub-types accepted (with allowedItemType, when predictFunc is not set).
    std::vector<int32_t> allowedSubItemTypes;
    int32_t allowedItemType = 0;
    // Stacks shown as already taken (grey, still choosable).
    std::vector<Items::ItemStackPtr> selected;
    // Whether a stack may be offered; when set it alone decides.
    std::function<bool(const Items::ItemStackPtr&)> predictFunc;
    // Receives the stack chosen on confirmation (none when nothing was picked).
    std::function<void(const Items::ItemStackPtr&)> onSelect;
};

} // namespace HotfixGamePlay::UI
