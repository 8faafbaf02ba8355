// A stack without StackCount limit: any number of one item, up to the 32-bit maximum.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"

#include <limits>

namespace HotfixGamePlay::Items {

class InfiniteItemStack : public ItemStack
{
public:
    int32_t Capacity() const override { return std::numeric_limits<int32_t>::max(); }
    // Any positive amount of the held item (or of any item while it holds none); a store that
    // would pass 2147483647 is refused.
    bool StoreItem(const GameItemPtr& other, int32_t num) override { return storeUnlimited(other, num); }
    using ItemStack::StoreItem;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.InfiniteItemStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<InfiniteItemStack>& f) { f.Base<ItemStack>(); }
};

} // namespace HotfixGamePlay::Items
