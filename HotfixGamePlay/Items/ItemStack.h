// One slot of an inventory: an item record of the item table and how many of it the slot holds.
// The stack kinds differ only in how much they hold and what they accept; every refusal is a
// false result with the stack unchanged and no event raised.
#pragma once

#include "HotfixCommon/Config/GameItem.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/CallbackList.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::Items {

// Raised after every change of a stack's item or count; listeners run in the order added.
using ItemStackChangeEvent = Platform::Engine::CallbackList<>;

using GameItemPtr = std::shared_ptr<cfg::GameItem>;

class ItemStack : public Platform::Core::RefObject
{
public:
    ItemStack() = default;
    // Inventories listen to their stacks by address: a stack is never copied.
    ItemStack(const ItemStack&) = delete;
    ItemStack& operator=(const ItemStack&) = delete;

    const GameItemPtr& item() const { return m_Item; }
    const std::shared_ptr<cfg::GameForgeJson>& itemForge() const { return m_ItemForge; }
    int32_t itemId() const { return m_ItemId; }

    int32_t Count() const { return m_Count; }
    // StackCount of the held item; 1 when the stack holds no item.
    virtual int32_t Capacity() const;
    // True while the count is 0 or less, whatever the stack is bound to.
    bool Empty() const { return m_Count <= 0; }
    bool Full() const { return m_Count >= Capacity(); }
    ItemStackChangeEvent& OnStackChange() { return m_OnStackChange; }

    // Binds a stack that holds no item to `other` with count 0: it is Empty but refuses every
    // other item until it is released. False when it already holds an item.
    bool SetItem(const GameItemPtr& other);

    bool StoreItem(const GameItemPtr& other) { return StoreItem(other, 1); }
    // Adds `num` units of `other`. A count of 0 or less is refused here (the inventory turns a
    // negative count into a discard before it reaches a stack).
    virtual bool StoreItem(const GameItemPtr& other, int32_t num);
    // Removes `num` units; the event is raised while the item is still held, and a stack brought
    // to exactly 0 then releases its item. A count of 0 or less is refused.
    virtual bool DiscardItem(int32_t num);
    // Moves `num` units into a new plain stack; null when there are not that many.
    std::shared_ptr<ItemStack> SplitItem(int32_t num);

    // Save hooks: the ids written in place of the record, and the record looked up (or a forged
    // item made again) after reading.
    virtual void OnToJsonStart();
    virtual void OnParseJsonEnd();
    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.ItemStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<ItemStack>& f);

protected:
    // Assigns the count and raises the change event.
    void setCount(int32_t count);
    // The plain store: the id, StackCount and capacity tests, then the count grows.
    bool storePlain(const GameItemPtr& other, int32_t num);
    // The store without StackCount or capacity limit, up to the 32-bit maximum.
    bool storeUnlimited(const GameItemPtr& other, int32_t num);
    // Binds the item without raising the event (the caller raises it once).
    void bind(const GameItemPtr& other);
    void release();

private:
    GameItemPtr m_Item;
    std::shared_ptr<cfg::GameForgeJson> m_ItemForge;
    int32_t m_ItemId = 0;
    int32_t m_Count = 0;
    ItemStackChangeEvent m_OnStackChange;
};

using ItemStackPtr = std::shared_ptr<ItemStack>;

} // namespace HotfixGamePlay::Items
