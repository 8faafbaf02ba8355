// What the item, usage and equipment detail forms are opened with, and which of them fits an item.
#pragma once

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Platform/Core/RefObject.h"

namespace HotfixGamePlay::UI {

class OpenItemDetailArgs : public Platform::Core::RefObject
{
public:
    Items::ItemStackPtr ItemStack;
    // The inventory holding the stack; only the equipment detail form reads it.
    Items::ItemInventoryPtr ItemInventory;
    // The player may change the stack from the form (discard, use, equip).
    bool Mutation = false;
    // Offer breaking the item down (equipment detail form only).
    bool CanBreak = false;
};

// The equipment detail for equipment, the usage detail for an item with a usable usage (one with
// effects), else the plain item detail.
HotfixCommon::EUIFormId DetailFormFor(const Items::GameItemPtr& item);

} // namespace HotfixGamePlay::UI
