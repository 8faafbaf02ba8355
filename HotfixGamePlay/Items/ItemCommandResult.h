// What a giving or taking command did: one display stack per item given or taken, whether they
// were taken away, and how long the received-items form stays. Made by the item commands, forging,
// breaking down and escort rewards; the received-items form shows it.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Items {

class ItemCommandResult : public Platform::Core::RefObject
{
public:
    // Display stacks, part of no inventory.
    std::vector<ItemStackPtr> Items;
    // True when the items were taken away.
    bool isLost = false;
    // Milliseconds after which the received-items form closes itself, when above 0.
    int32_t autoCloseMs = 0;

    // Each stack as "【name x amount】", joined with single blanks (event texts show this).
    std::string ToString() const override;
};

using ItemCommandResultPtr = std::shared_ptr<ItemCommandResult>;

} // namespace HotfixGamePlay::Items
