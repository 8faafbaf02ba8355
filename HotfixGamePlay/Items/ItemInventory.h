// The one container of items: a list of stacks limited to Capacity stacks. Multi-unit stores and
// discards are all or nothing (settlements, purchases and forging rely on a discard that cannot be
// met in full removing nothing), and each successful operation raises one change event.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/CallbackList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::Items {

// Raised once per successful store, discard or replace; listeners run in the order added.
using InventoryChangeEvent = Platform::Engine::CallbackList<>;

class ItemInventory : public Platform::Core::RefObject
{
public:
    explicit ItemInventory(int32_t capacity = 0);
    // Stacks hold the inventory's listener by address: an inventory is never copied.
    ItemInventory(const ItemInventory&) = delete;
    ItemInventory& operator=(const ItemInventory&) = delete;
    // Stacks that outlive the inventory (handed on in a command's result) stop calling it.
    ~ItemInventory() override;

    const std::vector<ItemStackPtr>& Stacks() const { return m_Stacks; }
    // The most stacks the inventory's own operations let the list hold; owners may raise it (a
    // lowered capacity drops no stack).
    int32_t Capacity = 0;
    InventoryChangeEvent& OnInventoryChange() { return m_OnInventoryChange; }

    // One unit.
    virtual bool StoreItem(const GameItemPtr& item);
    // `num` units, all or none; a negative `num` discards -num, 0 succeeds at once.
    virtual bool StoreItem(const GameItemPtr& item, int32_t num);
    // `num` units from the stacks in list order, all or none; a negative `num` stores -num, 0
    // succeeds at once. Emptied stacks stay in the list as free slots.
    virtual bool DiscardItem(const GameItemPtr& item, int32_t num);
    // Units held of the item (saturating at 2147483647); 0 for none.
    virtual int32_t CountItem(const GameItemPtr& item) const;
    // Appends a new empty stack of the inventory's kind; null when the list holds Capacity stacks.
    virtual ItemStackPtr InitializeNewStack();
    // After a read from a save: listens to every stack again.
    virtual void OnLoadFromJson();

    // The first stack, in list order, that is not empty and holds the id.
    ItemStackPtr GetStack(int64_t itemId) const;
    // Puts `stack` at `index`, moves the listener to it and raises the change event. False for an
    // index outside the list, a null stack or the stack already there. The old stack is left to
    // its holder.
    bool ReplaceStack(int32_t index, const ItemStackPtr& stack);
    // True when no stack holds anything.
    bool Empty() const;

    // Drops null entries a damaged save may hold.
    void OnAfterLoad();

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.ItemInventory";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<ItemInventory>& f);

protected:
    // Removes the stacks whose count is 0 or less, then the stacks of the item with room left,
    // fullest first.
    std::vector<ItemStackPtr> FindItemStacks(const GameItemPtr& item);
    // The first stack of the item with room left, else FindEmptyStack.
    ItemStackPtr FindItemStack(const GameItemPtr& item);
    // The first stack whose count is 0 or less (it may be bound to another item), else a new one.
    ItemStackPtr FindEmptyStack();
    // The inventory's listener on each of its stacks.
    void OnItemStackChange();

    // Adds a stack made by a kind's InitializeNewStack: listened to and appended.
    ItemStackPtr appendStack(ItemStackPtr stack);
    // Adds a stack without the capacity test (equipment slots).
    void appendUnchecked(const ItemStackPtr& stack);
    void listenTo(const ItemStackPtr& stack);
    void stopListening(const ItemStackPtr& stack);
    void raiseChange();
    // The sign flip shared with the kinds that override one direction: -num without overflow.
    static bool negate(int32_t num, int32_t& out);

    bool isStoring = false;

private:
    std::vector<ItemStackPtr> m_Stacks;
    InventoryChangeEvent m_OnInventoryChange;
    std::unordered_map<const ItemStack*, Platform::Engine::CallbackId> m_Listeners;
};

using ItemInventoryPtr = std::shared_ptr<ItemInventory>;

// An inventory whose new stacks are of kind T (money stacks, sale stacks, equipment slots).
template <typename T> class ItemInventoryOf : public ItemInventory
{
public:
    explicit ItemInventoryOf(int32_t capacity = 0) : ItemInventory(capacity) {}

    ItemStackPtr InitializeNewStack() override
    {
        if (static_cast<int64_t>(Stacks().size()) >= Capacity) {
            return nullptr;
        }
        return appendStack(std::make_shared<T>());
    }
};

} // namespace HotfixGamePlay::Items
