// The plain item stack: binding, storing, discarding and splitting, and its saved form.
#include "HotfixGamePlay/Items/ItemStack.h"

#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "Platform/Core/Log.h"

#include <limits>
#include <string>

namespace HotfixGamePlay::Items {

int32_t ItemStack::Capacity() const
{
    return m_Item ? m_Item->StackCount : 1;
}

bool ItemStack::SetItem(const GameItemPtr& other)
{
    if (m_Item || !other) {
        return false;
    }
    bind(other);
    m_Count = 0;
    m_OnStackChange.Invoke("ItemStack.onStackChange");
    return true;
}

bool ItemStack::StoreItem(const GameItemPtr& other, int32_t num)
{
    return storePlain(other, num);
}

bool ItemStack::storePlain(const GameItemPtr& other, int32_t num)
{
    if (!other || num <= 0 || other->StackCount < num) {
        return false;
    }
    if (m_Item) {
        if (m_Item->Id != other->Id) {
            return false;
        }
        if (static_cast<int64_t>(m_Count) + num > Capacity()) {
            return false;
        }
        setCount(m_Count + num);
        return true;
    }
    bind(other);
    setCount(num);
    return true;
}

bool ItemStack::storeUnlimited(const GameItemPtr& other, int32_t num)
{
    if (!other || num <= 0) {
        return false;
    }
    if (m_Item) {
        if (m_Item->Id != other->Id) {
            return false;
        }
        // The count is a 32-bit number in the save and everywhere it is shown.
        if (static_cast<int64_t>(m_Count) + num > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        setCount(m_Count + num);
        return true;
    }
    bind(other);
    setCount(num);
    return true;
}

bool ItemStack::DiscardItem(int32_t num)
{
    if (!m_Item || num <= 0 || m_Count < num) {
        return false;
    }
    setCount(m_Count - num);
    if (m_Count == 0) {
        release();
    }
    return true;
}

std::shared_ptr<ItemStack> ItemStack::SplitItem(int32_t num)
{
    if (!m_Item || num <= 0 || m_Count < num) {
        return nullptr;
    }
    auto split = std::make_shared<ItemStack>();
    split->bind(m_Item);
    split->setCount(num);
    setCount(m_Count - num);
    if (m_Count == 0) {
        release();
    }
    return split;
}

void ItemStack::setCount(int32_t count)
{
    m_Count = count;
    m_OnStackChange.Invoke("ItemStack.onStackChange");
}

void ItemStack::bind(const GameItemPtr& other)
{
    m_Item = other;
    m_ItemId = other ? other->Id : 0;
}

void ItemStack::release()
{
    m_Item.reset();
    m_ItemId = 0;
}

void ItemStack::OnToJsonStart()
{
    m_ItemId = m_Item ? m_Item->Id : 0;
    m_ItemForge = m_Item ? m_Item->ForgeJson : nullptr;
}

void ItemStack::OnParseJsonEnd()
{
    if (m_ItemForge) {
        // A forged item is made again from its template; a template no longer in the table fails
        // the load (RestoreForgedItem throws), since the life core cannot go on without it.
        m_Item = ItemConfig::TbItem().RestoreForgedItem(*m_ItemForge);
        m_ItemId = m_Item->Id;
        // Effects built for an earlier record of this id (an earlier game) must not be reused.
        ItemEquipManager::Instance().Evict(m_ItemId);
        ItemUsageManager::Instance().Evict(m_ItemId);
    } else if (m_ItemId != 0) {
        m_Item = ItemConfig::TbItem().GetOrDefault(m_ItemId);
        if (!m_Item) {
            // An item the table no longer has cannot be counted, shown or used: the slot is
            // freed rather than failing the whole save.
            Platform::Core::Log::Warning("Item stack: item " + std::to_string(m_ItemId) +
                                         " is no longer in the item table; its " + std::to_string(m_Count) +
                                         " units are dropped from the save");
            m_ItemId = 0;
        }
    } else {
        m_Item.reset();
    }
    if (!m_Item || m_Count < 0) {
        // Without an item a count would be counted as nothing but still block the slot.
        m_Count = 0;
    }
}

void ItemStack::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<ItemStack>& f)
{
    f.Field("itemId", &ItemStack::m_ItemId)
        .Field("itemForge", &ItemStack::m_ItemForge)
        .Field("Count", &ItemStack::m_Count);
}

} // namespace HotfixGamePlay::Items
