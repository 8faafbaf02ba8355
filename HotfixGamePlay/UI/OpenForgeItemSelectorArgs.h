// What the item selector form is opened with: which knapsack stacks it offers (predictFunc, or
// else the allowed item type and sub-types), how many may be picked, the stacks shown as already
// chosen, and what runs on confirm (with the picked stacks) and on close.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace HotfixGamePlay::UI {

class OpenForgeItemSelectorArgs : public Platform::Core::RefObject
{
public:
    std::vector<int32_t> allowedSubItemTypes;
    int32_t allowedItemType = 0;
    std::vector<Items::ItemStackPtr> selected;
    // Which stacks may be chosen; when empty the item type and sub-types decide.
    std::function<bool(const Items::ItemStackPtr&)> predictFunc;
    int32_t count = 1;
    std::function<void(const std::vector<Items::ItemStackPtr>&)> onSelect;
    std::function<void()> onCancel;
};

} // namespace HotfixGamePlay::UI
