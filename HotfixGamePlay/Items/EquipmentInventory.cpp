// Worn equipment: the slots, wearing and taking off, and the rewiring after a load.
#include "HotfixGamePlay/Items/EquipmentInventory.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"

namespace HotfixGamePlay::Items {

namespace {

// Keeps a character's worn items in one slot per equipment type and ties each slot to the effects
// on the wearer. EquipItem and the one-item StoreItem find the slot through FindEquipStack, which
// creates it when needed; the slot's own StoreItem then looks up the effects and puts them on, and
// its DiscardItem takes them off. Slots reach the wearer through a plain pointer back to the
// inventory. After a load, OnLoadFromJson must rebuild that pointer and the lookup by type before
// the slots are used.
bool isEquipment(const GameItemPtr& item)
{
    return item && item->ItemType == static_cast<int32_t>(cfg::ItemType::Equipment);
}

} // namespace

bool EquipmentItemStack::StoreItem(const GameItemPtr& other, int32_t num)
{
    // A slot takes exactly one unit of its own type, so effects are never put on twice for a count
    // above one.
    if (!isEquipment(other) || num != 1 || other->ItemSubType != static_cast<int32_t>(equipmentType)) {
        return false;
    }
    if (!storePlain(other, num)) {
        return false;
    }
    if (!equip) {
        equip = ItemEquipManager::Instance().GetEquip(other);
    }
    PutOn();
    return true;
}

bool EquipmentItemStack::DiscardItem(int32_t num)
{
    if (!ItemStack::DiscardItem(num)) {
        return false;
    }
    // The effects come off only once the base has given up the unit, and before equip is cleared,
    // as PutOff works through it.
    PutOff();
    equip.reset();
    return true;
}

void EquipmentItemStack::PutOn()
{
    if (equip) {
        equip->PutOn(inventory ? inventory->Character() : nullptr);
    }
}

void EquipmentItemStack::PutOff()
{
    if (equip) {
        equip->PutOff(inventory ? inventory->Character() : nullptr);
    }
}

void EquipmentItemStack::RestoreEquip()
{
    if (!equip && item()) {
        equip = ItemEquipManager::Instance().GetEquip(item());
    }
}

std::string EquipmentItemStack::EquipDescription() const
{
    if (!item()) {
        return "";
    }
    std::string text = item()->Description;
    // An item whose expression built no effects shows its description alone.
    if (!item()->Effect.empty() && equip) {
        text += " \n使用效果\n" + equip->Description();
    }
    return text;
}

EquipmentInventory::EquipmentInventory(std::shared_ptr<Platform::Core::RefObject> character)
    : ItemInventoryOf<EquipmentItemStack>(5), m_Character(character)
{
}

EquipmentInventory::~EquipmentInventory()
{
    // Slots are shared and may outlive the inventory, so their pointer back is cleared here; a
    // later PutOff then hands the effects a null wearer instead of reading a destroyed inventory.
    for (const auto& stack : Stacks()) {
        if (auto slot = std::dynamic_pointer_cast<EquipmentItemStack>(stack); slot && slot->inventory == this) {
            slot->inventory = nullptr;
        }
    }
}

std::shared_ptr<EquipmentItemStack> EquipmentInventory::FindEquipStack(const GameItemPtr& item)
{
    return isEquipment(item) ? FindEquipStack(item->ItemSubType) : nullptr;
}

std::shared_ptr<EquipmentItemStack> EquipmentInventory::FindEquipStack(int32_t equipmentType)
{
    const auto type = ToEquipmentType(equipmentType);
    if (!type) {
        return nullptr;
    }
    if (const auto it = equipDict.find(*type); it != equipDict.end()) {
        return it->second;
    }
    auto slot = std::make_shared<EquipmentItemStack>();
    slot->equipmentType = *type;
    slot->inventory = this;
    appendUnchecked(slot);
    equipDict.emplace(*type, slot);
    return slot;
}

bool EquipmentInventory::EquipItem(const GameItemPtr& item, GameItemPtr& previous)
{
    previous = nullptr;
    const auto slot = FindEquipStack(item);
    if (!slot) {
        return false;
    }
    // Held here because the slot lets go of the item when it is discarded. The old item leaves
    // first, so its effects are off before the new ones go on.
    GameItemPtr worn;
    if (!slot->Empty()) {
        worn = slot->item();
        slot->DiscardItem(1);
    }
    if (slot->StoreItem(item, 1)) {
        previous = worn;
        return true;
    }
    // The new item was refused: the old one goes back in, which also puts its effects on again.
    if (worn) {
        slot->StoreItem(worn, 1);
    }
    return false;
}

bool EquipmentInventory::StoreItem(const GameItemPtr& item)
{
    const auto slot = FindEquipStack(item);
    return slot && slot->StoreItem(item, 1);
}

bool EquipmentInventory::StoreItem(const GameItemPtr& item, int32_t num)
{
    if (num >= 2) {
        return false;
    }
    return ItemInventory::StoreItem(item, num);
}

void EquipmentInventory::OnLoadFromJson(std::shared_ptr<Platform::Core::RefObject> character)
{
    m_Character = character;
    for (const auto& stack : Stacks()) {
        auto slot = std::dynamic_pointer_cast<EquipmentItemStack>(stack);
        // The type is read from the worn item, so an empty slot cannot be entered by type;
        // FindEquipStack makes a new one when that type is next asked for.
        if (!slot || slot->Empty() || !slot->item()) {
            continue;
        }
        const auto type = ToEquipmentType(slot->item()->ItemSubType);
        // The first slot of a type wins; a second one is not entered in equipDict.
        if (!type || equipDict.contains(*type)) {
            continue;
        }
        equipDict.emplace(*type, slot);
        slot->inventory = this;
        slot->equipmentType = *type;
        listenTo(slot);
        // The saved properties already hold what the worn items give, so the effects are only
        // looked up here: taking them off later must remove exactly what they added.
        slot->RestoreEquip();
    }
}

} // namespace HotfixGamePlay::Items
