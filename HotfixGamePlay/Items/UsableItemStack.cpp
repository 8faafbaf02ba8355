// Counting uses and using up units of a usable stack.
#include "HotfixGamePlay/Items/UsableItemStack.h"

#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"

#include <algorithm>

namespace HotfixGamePlay::Items {

// A capacity of 0 means "not set".
int32_t UsableItemStack::Capacity() const
{
    return capacity != 0 ? capacity : ItemStack::Capacity();
}

bool UsableItemStack::StoreItem(const GameItemPtr& other, int32_t num)
{
    if (!other || num <= 0) {
        return false;
    }
    // Topping up with the same item id keeps the usage already held and skips the lookup.
    if (usage && item() && item()->Id == other->Id) {
        return storePlain(other, num);
    }
    // The usage is looked up before anything is stored, and taken over only after the store
    // succeeds, so a failure leaves the old one in place.
    auto found = ItemUsageManager::Instance().GetUsage(other);
    if (!found || !storePlain(other, num)) {
        return false;
    }
    usage = std::move(found);
    return true;
}

// Also fills in a missing usage, which is why it is not const. With 3 units and usedItems at 2 one
// unit is still usable; at 3 none is.
bool UsableItemStack::Usable()
{
    if (!usage && Count() > 0) {
        usage = ItemUsageManager::Instance().GetUsage(item());
    }
    return Count() > 0 && usage && usage->Usable() && usedItems < Count();
}

bool UsableItemStack::Use(const std::shared_ptr<Platform::Core::RefObject>& target)
{
    if (!Usable()) {
        return false;
    }
    // Held across the discard below, which may release the item.
    const ItemUsagePtr current = usage;
    bool accepted = false;
    // With a UseLimit of 3, accepted uses take `used` from 0 to 3, and the third also finishes the
    // unit below. A refusal leaves `used` short of the limit, so no unit is spent. A limit of 0
    // skips the effects, spends a unit and returns false.
    if (used < current->UseLimit) {
        accepted = current->Use(target);
        if (accepted) {
            ++used;
        }
    }
    if (used >= current->UseLimit) {
        if (current->DestroyOnUsedUp) {
            DiscardItem(1);
        } else {
            // The kept unit still counts in Count(); usedItems is what marks it as spent.
            ++usedItems;
        }
        used = 0;
    }
    return accepted;
}

std::string UsableItemStack::UsageDescription()
{
    if (!item()) {
        return "";
    }
    std::string text = item()->Description;
    if (!item()->Effect.empty()) {
        // Called only for its side effect of finding the usage; the answer is ignored, so a stack
        // with every unit used up still describes its effects.
        Usable();
        text += " \n使用效果\n";
        if (usage) {
            text += usage->Description();
        }
    }
    return text;
}

std::shared_ptr<UsableItemStack> UsableItemStack::ReplaceInInventory(ItemInventory& inventory,
                                                                     const ItemStackPtr& stack)
{
    if (!stack) {
        return nullptr;
    }
    const auto& stacks = inventory.Stacks();
    const auto at = std::find(stacks.begin(), stacks.end(), stack);
    if (at == stacks.end()) {
        return nullptr;
    }
    auto usable = std::make_shared<UsableItemStack>();
    // Fails when the item has no usage, which includes an empty source stack without an item; the
    // inventory has not been touched yet.
    if (!usable->StoreItem(stack->item(), stack->Count())) {
        return nullptr;
    }
    if (!inventory.ReplaceStack(static_cast<int32_t>(at - stacks.begin()), usable)) {
        return nullptr;
    }
    // Only once the usable stack holds the place: a refused replace keeps the pieces where they were.
    stack->DiscardItem(stack->Count());
    return usable;
}

} // namespace HotfixGamePlay::Items
