// The inventory's stores, discards and look-ups over its list of stacks.
#include "HotfixGamePlay/Items/ItemInventory.h"

#include "Platform/Core/Log.h"

#include <algorithm>
#include <limits>

namespace HotfixGamePlay::Items {

// Capacity limits the number of stacks, not of units. The list starts empty and grows as stores
// need places.
ItemInventory::ItemInventory(int32_t capacity) : Capacity(capacity)
{
}

ItemInventory::~ItemInventory()
{
    // The handlers capture this inventory, and a stack is shared and may outlive it; one left
    // behind would call into a destroyed object.
    for (const auto& stack : m_Stacks) {
        if (stack) {
            stopListening(stack);
        }
    }
}

bool ItemInventory::negate(int32_t num, int32_t& out)
{
    // The lowest 32-bit number has no positive counterpart, so it is refused rather than negated
    // with overflow.
    if (num == std::numeric_limits<int32_t>::min()) {
        return false;
    }
    out = -num;
    return true;
}

void ItemInventory::listenTo(const ItemStackPtr& stack)
{
    // At most one handler per stack, so listening twice is harmless; a second one would report
    // each change twice.
    if (!stack || m_Listeners.contains(stack.get())) {
        return;
    }
    m_Listeners.emplace(stack.get(), stack->OnStackChange().Add([this] { OnItemStackChange(); }));
}

void ItemInventory::stopListening(const ItemStackPtr& stack)
{
    const auto it = m_Listeners.find(stack.get());
    if (it == m_Listeners.end()) {
        return;
    }
    stack->OnStackChange().Remove(it->second);
    m_Listeners.erase(it);
}

void ItemInventory::OnItemStackChange()
{
    // Stores and discards across several stacks set isStoring, so listeners get one notice at the
    // end and never see a half-done move.
    if (!isStoring) {
        raiseChange();
    }
}

void ItemInventory::raiseChange()
{
    m_OnInventoryChange.Invoke("ItemInventory.onInventoryChange");
}

ItemStackPtr ItemInventory::appendStack(ItemStackPtr stack)
{
    listenTo(stack);
    m_Stacks.push_back(stack);
    return stack;
}

void ItemInventory::appendUnchecked(const ItemStackPtr& stack)
{
    // Skips the Capacity test, so the list may grow past Capacity; InitializeNewStack then makes
    // no stack until enough have gone.
    appendStack(stack);
}

ItemStackPtr ItemInventory::InitializeNewStack()
{
    if (static_cast<int64_t>(m_Stacks.size()) >= Capacity) {
        return nullptr;
    }
    return appendStack(std::make_shared<ItemStack>());
}

ItemStackPtr ItemInventory::FindEmptyStack()
{
    for (const auto& stack : m_Stacks) {
        // Judged by count alone: the stack returned may still be bound to the item it held before,
        // which StoreItem has to deal with.
        if (stack->Count() <= 0) {
            return stack;
        }
    }
    return InitializeNewStack();
}

// Prefers a stack of the same id with room, then an empty one, then a new one; null means there is
// no place. The item must not be null.
ItemStackPtr ItemInventory::FindItemStack(const GameItemPtr& item)
{
    for (const auto& stack : m_Stacks) {
        if (stack->itemId() == item->Id && stack->Count() < stack->Capacity()) {
            return stack;
        }
    }
    return FindEmptyStack();
}

// Not a plain look-up: it first drops the empty stacks, which frees their places for new ones, so
// stack indexes may shift. The item must not be null.
std::vector<ItemStackPtr> ItemInventory::FindItemStacks(const GameItemPtr& item)
{
    for (const auto& stack : m_Stacks) {
        if (stack->Count() <= 0) {
            // Must come before the erase, while the stack is still at hand to remove the handler
            // from.
            stopListening(stack);
        }
    }
    std::erase_if(m_Stacks, [](const ItemStackPtr& stack) { return stack->Count() <= 0; });
    std::vector<ItemStackPtr> found;
    for (const auto& stack : m_Stacks) {
        if (stack->itemId() == item->Id && stack->Count() < stack->Capacity()) {
            found.push_back(stack);
        }
    }
    // Fullest first, so nearly full stacks are topped up before others: counts 3, 9 and 5 are
    // filled in the order 9, 5, 3. Equal counts keep their list order.
    std::stable_sort(found.begin(), found.end(),
                     [](const ItemStackPtr& a, const ItemStackPtr& b) { return a->Count() > b->Count(); });
    return found;
}

bool ItemInventory::StoreItem(const GameItemPtr& item)
{
    if (!item) {
        return false;
    }
    // An item that stacks to 1 can never join a stack of its kind, so the search for one with room
    // is skipped.
    const ItemStackPtr target = item->StackCount == 1 ? FindEmptyStack() : FindItemStack(item);
    if (!target) {
        return false;
    }
    if (target->StoreItem(item, 1)) {
        return true;
    }
    // A refusal by a stack that holds something is final; only an empty one may be replaced.
    if (!target->Empty()) {
        return false;
    }
    // An empty stack still bound to another item: it makes way for a new stack at the end.
    stopListening(target);
    // Erasing first frees the place the new stack needs when the list is full. `target` is a
    // pointer of its own, so the stack lives on until the return.
    std::erase(m_Stacks, target);
    const ItemStackPtr fresh = InitializeNewStack();
    return fresh && fresh->StoreItem(item, 1);
}

// All or nothing: room for the whole amount is found before the first unit is stored. A negative
// amount is a discard, and zero succeeds without a notice.
bool ItemInventory::StoreItem(const GameItemPtr& item, int32_t num)
{
    if (!item) {
        return false;
    }
    if (num == 0) {
        return true;
    }
    if (num < 0) {
        int32_t positive = 0;
        return negate(num, positive) && DiscardItem(item, positive);
    }
    if (num == 1) {
        return StoreItem(item);
    }
    isStoring = true;
    std::vector<ItemStackPtr> candidates = FindItemStacks(item);
    // Summed in 64 bits, because a single unlimited stack already offers up to 2147483647.
    int64_t room = 0;
    for (const auto& stack : candidates) {
        if (room >= num) {
            break;
        }
        room += static_cast<int64_t>(stack->Capacity()) - stack->Count();
    }
    // Adds stacks until the amount fits. Storing 25 with one stack at 7 of 10 starts with room 3
    // and adds three stacks (13, 23, 33); the fill then puts in 3, 10, 10 and 2.
    while (room < num) {
        if (static_cast<int64_t>(m_Stacks.size()) >= Capacity) {
            isStoring = false;
            return false;
        }
        const ItemStackPtr fresh = InitializeNewStack();
        // Binding the item first is what lets Capacity be read for it below. The test for a
        // capacity above 0 also keeps this loop from running on without gaining room.
        if (!fresh || !fresh->SetItem(item) || fresh->Capacity() <= 0) {
            isStoring = false;
            return false;
        }
        candidates.push_back(fresh);
        room += fresh->Capacity();
    }
    // Fill; a stack that refuses its share (a wallet offered something that is no money) undoes
    // what was stored, so the store stays all or nothing.
    std::vector<std::pair<ItemStackPtr, int32_t>> stored;
    int32_t left = num;
    for (const auto& stack : candidates) {
        if (left <= 0) {
            break;
        }
        const int64_t free = static_cast<int64_t>(stack->Capacity()) - stack->Count();
        const auto share = static_cast<int32_t>(std::min<int64_t>(left, free));
        if (share <= 0) {
            continue;
        }
        if (!stack->StoreItem(item, share)) {
            for (const auto& [done, amount] : stored) {
                done->DiscardItem(amount);
            }
            // Cleared only after the undo, so the discards above stay silent too; each early
            // return has to clear the flag, or later stack changes would go unreported.
            isStoring = false;
            return false;
        }
        stored.emplace_back(stack, share);
        left -= share;
    }
    if (left > 0) {
        for (const auto& [done, amount] : stored) {
            done->DiscardItem(amount);
        }
        isStoring = false;
        return false;
    }
    // Cleared before the notice, so that a listener which changes a stack in response is heard
    // again.
    isStoring = false;
    raiseChange();
    return true;
}

// Takes units from the stacks in list order. A negative amount is a store, and zero succeeds
// without a notice.
bool ItemInventory::DiscardItem(const GameItemPtr& item, int32_t num)
{
    if (!item) {
        return false;
    }
    if (num == 0) {
        return true;
    }
    if (num < 0) {
        int32_t positive = 0;
        return negate(num, positive) && StoreItem(item, positive);
    }
    std::vector<ItemStackPtr> sources;
    int64_t held = 0;
    for (const auto& stack : m_Stacks) {
        if (stack->Count() > 0 && stack->itemId() == item->Id) {
            sources.push_back(stack);
            held += stack->Count();
        }
    }
    // Checked before anything is taken, so asking for more than is held changes nothing.
    if (held < num) {
        return false;
    }
    isStoring = true;
    int32_t left = num;
    for (const auto& stack : sources) {
        if (left <= 0) {
            break;
        }
        // With stacks of 10 and 4, discarding 12 takes 10 and then 2. An emptied stack stays in
        // the list for FindEmptyStack to reuse or FindItemStacks to drop.
        const int32_t take = std::min(left, stack->Count());
        if (stack->DiscardItem(take)) {
            left -= take;
        }
    }
    isStoring = false;
    raiseChange();
    return true;
}

int32_t ItemInventory::CountItem(const GameItemPtr& item) const
{
    if (!item) {
        return 0;
    }
    int64_t total = 0;
    for (const auto& stack : m_Stacks) {
        if (!stack->Empty() && stack->itemId() == item->Id) {
            total += stack->Count();
        }
    }
    // The 64-bit total is capped, so several very large stacks report 2147483647 rather than a
    // negative count.
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

ItemStackPtr ItemInventory::GetStack(int64_t itemId) const
{
    // Gives the first match even when it is full, and unlike FindItemStack never makes a stack.
    for (const auto& stack : m_Stacks) {
        if (!stack->Empty() && stack->itemId() == itemId) {
            return stack;
        }
    }
    return nullptr;
}

bool ItemInventory::ReplaceStack(int32_t index, const ItemStackPtr& stack)
{
    // Putting a stack where it already stands counts as no change and raises no notice.
    if (!stack || index < 0 || static_cast<size_t>(index) >= m_Stacks.size() || m_Stacks[index] == stack) {
        return false;
    }
    // The old stack lets go of its handler before its pointer is overwritten; otherwise its later
    // changes would still be reported here.
    stopListening(m_Stacks[index]);
    m_Stacks[index] = stack;
    listenTo(stack);
    raiseChange();
    return true;
}

bool ItemInventory::Empty() const
{
    // Also true for a list without stacks.
    return std::all_of(m_Stacks.begin(), m_Stacks.end(), [](const ItemStackPtr& stack) { return stack->Empty(); });
}

// Handlers are not part of the save, so they are attached again here. Null entries, which
// OnAfterLoad drops, are passed over by listenTo.
void ItemInventory::OnLoadFromJson()
{
    for (const auto& stack : m_Stacks) {
        listenTo(stack);
    }
}

void ItemInventory::OnAfterLoad()
{
    const size_t before = m_Stacks.size();
    // The other methods use the listed stacks without a null test, so no null entry may remain.
    std::erase(m_Stacks, nullptr);
    if (m_Stacks.size() != before) {
        Platform::Core::Log::Warning("Item inventory: " + std::to_string(before - m_Stacks.size()) +
                                     " missing stacks in the save were dropped");
    }
}

void ItemInventory::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<ItemInventory>& f)
{
    // Only the limit and the stacks are written; handlers and the isStoring flag belong to the
    // running game.
    f.Field("Capacity", &ItemInventory::Capacity).Field("Stacks", &ItemInventory::m_Stacks);
}

} // namespace HotfixGamePlay::Items
