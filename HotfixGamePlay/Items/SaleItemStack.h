// A shop's stack: a plain stack with the sale price of one unit, in the shop's currency item.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"

namespace HotfixGamePlay::Items {

class SaleItemStack : public ItemStack
{
public:
    // Set by the shop; a count of the shop's currency item.
    int32_t Price = 0;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.SaleItemStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<SaleItemStack>& f)
    {
        f.Base<ItemStack>().Field("Price", &SaleItemStack::Price);
    }
};

} // namespace HotfixGamePlay::Items
