// The process-wide cache of equipment effects: one ItemEquip (or none) per item id, built from the
// item's effect expression on first request.
#pragma once

#include "HotfixGamePlay/Items/ItemEffectCache.h"
#include "HotfixGamePlay/Items/ItemEquip.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/Singleton/Singleton.h"

namespace HotfixGamePlay::Items {

class ItemEquipManager : public Main::Runtime::Singleton<ItemEquipManager>
{
public:
    // The item's equipment effects, or null when its expression yields no ItemEquip; the
    // expression runs once per item id (once per record for forged ids).
    ItemEquipPtr GetEquip(const GameItemPtr& item);

    // Forgets one id, or every forged id (when the item table's forged items are cleared).
    void Evict(int64_t itemId) { equip.Evict(itemId); }
    void EvictForgedItems() { equip.EvictForgedItems(); }
    const ItemEffectCache<ItemEquip>& Cache() const { return equip; }
    void Clear() { equip.Clear(); }

private:
    friend class Main::Runtime::Singleton<ItemEquipManager>;
    ItemEquipManager() = default;

    ItemEffectCache<ItemEquip> equip;
};

} // namespace HotfixGamePlay::Items
