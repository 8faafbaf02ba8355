// Registration of the item kinds in the save's type registry.
#include "HotfixGamePlay/Items/ItemSaveTypes.h"

#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/InfiniteItemStack.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Items/UsableItemStack.h"

namespace HotfixGamePlay::Items {

// Enters the item kinds into the save's type registry, each with the bases it may be stored under,
// so a list of plain stacks or a base inventory pointer can name the derived kind.
void RegisterItemSaveTypes()
{
    using HotfixFramework::Runtime::Json::SaveTypeRegistry;
    // A function-local static is initialised once, so the lambda registers on the first call and
    // later calls skip it.
    static const bool registered = [] {
        SaveTypeRegistry::Register<UniqueItemStack, ItemStack>();
        SaveTypeRegistry::Register<SaleItemStack, ItemStack>();
        SaveTypeRegistry::Register<InfiniteItemStack, ItemStack>();
        SaveTypeRegistry::Register<UsableItemStack, ItemStack>();
        // A kind two levels down lists both its direct base and the root ItemStack.
        SaveTypeRegistry::Register<MoneyStack, InfiniteItemStack, ItemStack>();
        SaveTypeRegistry::Register<EquipmentItemStack, UniqueItemStack, ItemStack>();
        SaveTypeRegistry::Register<MoneyInventory, ItemInventory>();
        SaveTypeRegistry::Register<EquipmentInventory, ItemInventory>();
        return true;
    }();
    (void)registered;
}

} // namespace HotfixGamePlay::Items
