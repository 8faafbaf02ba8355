// One slot of a character's worn equipment: holds one item of the slot's type, and while it holds
// one that item's equipment effects are on the wearer.
#pragma once

#include "HotfixGamePlay/Items/EquipmentType.h"
#include "HotfixGamePlay/Items/ItemEquip.h"
#include "HotfixGamePlay/Items/UniqueItemStack.h"

namespace HotfixGamePlay::Items {

class EquipmentInventory;

class EquipmentItemStack : public UniqueItemStack
{
public:
    Items::EquipmentType equipmentType = Items::EquipmentType::Helmet;
    // The owning inventory, whose Character wears the item; cleared when the inventory goes.
    EquipmentInventory* inventory = nullptr;

    // The held item's equipment effects (looked up once per item put in), or null.
    const ItemEquipPtr& EquipEffect() const { return equip; }

    // One unit of an equipment item (ItemType 2) of the slot's sub-type into a free slot; its
    // effects go on the wearer.
    bool StoreItem(const GameItemPtr& other, int32_t num) override;
    using ItemStack::StoreItem;
    // Takes the item off: its effects come off the wearer.
    bool DiscardItem(int32_t num) override;

    // The item's description, followed by its effects when the item has an effect text.
    virtual std::string EquipDescription() const;
    virtual Items::EquipmentType EquipmentType() const { return equipmentType; }
    // The held item's effects on, or off, the inventory's wearer.
    virtual void PutOn();
    virtual void PutOff();

    // After a read: the effects of the worn item, without putting them on again (the saved
    // properties already hold them).
    void RestoreEquip();

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.EquipmentItemStack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<EquipmentItemStack>& f)
    {
        f.Base<ItemStack>().Field("equipmentType", &EquipmentItemStack::equipmentType);
    }

private:
    ItemEquipPtr equip;
};

} // namespace HotfixGamePlay::Items
