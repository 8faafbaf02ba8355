// A wallet's stack: unlimited like InfiniteItemStack, but only money (ItemType 1).
#pragma once

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixGamePlay/Items/InfiniteItemStack.h"

namespace HotfixGamePlay::Items {

class MoneyStack : public InfiniteItemStack
{
public:
    bool StoreItem(const GameItemPtr& other, int32_t num) override
    {
        // The type check runs before the base call, so a null or non-money item leaves the stack
        // as it was. The using-declaration below is needed because this override would otherwise
        // hide the base's other StoreItem overloads.
        if (!other || other->ItemType != static_cast<int32_t>(cfg::ItemType::Money)) {
            return false;
        }
        return InfiniteItemStack::StoreItem(other, num);
    }
    using ItemStack::StoreItem;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.MoneyStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<MoneyStack>& f) { f.Base<ItemStack>(); }
};

} // namespace HotfixGamePlay::Items
