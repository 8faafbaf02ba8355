// The process-wide cache of item usages: one ItemUsage (or none) per item id, built from the
// item's effect expression on first request.
#pragma once

#include "HotfixGamePlay/Items/ItemEffectCache.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Items/ItemUsage.h"
#include "Main.Runtime/Singleton/Singleton.h"

namespace HotfixGamePlay::Items {

class ItemUsageManager : public Main::Runtime::Singleton<ItemUsageManager>
{
public:
    // The item's usage, or null when its expression yields no ItemUsage; the expression runs once
    // per item id (once per record for forged ids).
    ItemUsagePtr GetUsage(const GameItemPtr& item);

    void Evict(int64_t itemId) { usages.Evict(itemId); }
    void EvictForgedItems() { usages.EvictForgedItems(); }
    const ItemEffectCache<ItemUsage>& Cache() const { return usages; }
    void Clear() { usages.Clear(); }

private:
    friend class Main::Runtime::Singleton<ItemUsageManager>;
    ItemUsageManager() = default;

    ItemEffectCache<ItemUsage> usages;
};

} // namespace HotfixGamePlay::Items
