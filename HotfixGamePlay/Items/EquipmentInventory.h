// A character's worn equipment: one slot stack per equipment type, created when first used.
// Putting an item into a slot puts its effects on the wearer; taking it out takes them off.
#pragma once

#include "HotfixGamePlay/Items/EquipmentItemStack.h"
#include "HotfixGamePlay/Items/ItemInventory.h"

#include <map>
#include <memory>

namespace HotfixGamePlay::Items {

class EquipmentInventory : public ItemInventoryOf<EquipmentItemStack>
{
public:
    // Capacity 5, the number of equipment types.
    explicit EquipmentInventory(std::shared_ptr<Platform::Core::RefObject> character = nullptr);
    ~EquipmentInventory() override;

    // The wearer (a recruit), handed to every effect; null when it is gone.
    std::shared_ptr<Platform::Core::RefObject> Character() const { return m_Character.lock(); }

    // Puts `item` into the slot of its type and hands back in `previous` the item that was worn
    // there (taken off), or null. False, with `previous` null and the slot as it was, when the item
    // is no equipment, has no slot or is refused.
    bool EquipItem(const GameItemPtr& item, GameItemPtr& previous);
    // The slot of an equipment item (ItemType 2); null for anything else.
    std::shared_ptr<EquipmentItemStack> FindEquipStack(const GameItemPtr& item);
    // The slot of a type, created on first use; null for a value that is no equipment type.
    std::shared_ptr<EquipmentItemStack> FindEquipStack(int32_t equipmentType);

    // Wears an item into a free slot without handing anything back.
    bool StoreItem(const GameItemPtr& item) override;
    // Two or more units fail; 0, negative counts and 1 as for any inventory.
    bool StoreItem(const GameItemPtr& item, int32_t num) override;
    // Slots come only from FindEquipStack.
    ItemStackPtr InitializeNewStack() override { return nullptr; }

    // After the owner's read: the wearer, the slots by type and their effects.
    void OnLoadFromJson(std::shared_ptr<Platform::Core::RefObject> character);
    using ItemInventory::OnLoadFromJson;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Items.EquipmentInventory";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<EquipmentInventory>& f)
    {
        f.Base<ItemInventory>();
    }

private:
    std::map<Items::EquipmentType, std::shared_ptr<EquipmentItemStack>> equipDict;
    // The recruit owns this inventory through its life; the wearer is held weakly.
    std::weak_ptr<Platform::Core::RefObject> m_Character;
};

using EquipmentInventoryPtr = std::shared_ptr<EquipmentInventory>;

} // namespace HotfixGamePlay::Items
