// A stack that holds one unit at most, whatever the item's StackCount.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"

namespace HotfixGamePlay::Items {

class UniqueItemStack : public ItemStack
{
public:
    int32_t Capacity() const override { return 1; }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.UniqueItemStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<UniqueItemStack>& f) { f.Base<ItemStack>(); }
};

} // namespace HotfixGamePlay::Items
