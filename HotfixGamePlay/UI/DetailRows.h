// What the detail forms (the character sheet, the equipment, item and usage details, the city card,
// the agency base and the commission list) fill and build alike: an item's rows, a life's property
// values, the object list a form hands to the list form it opens, a menu command run from a
// sub-place button, and the chooser of a piece for one equipment slot. Following a life's
// properties is CardBinding's Follow; the player's knapsack and redrawing a list with a new row
// count are ListFormBinding's.
#pragma once

#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
} // namespace Platform::UI

namespace HotfixGamePlay::UI::DetailRows {

// The item type of equipment in the item table.
constexpr int32_t EquipmentItemType = 2;

// The life's property of that kind; null without a life, a property set or that kind.
std::shared_ptr<Life::PropertyValue> PropertyOf(const std::shared_ptr<Life::LifeData>& life,
                                                Life::SubPropertyType type);

// Whether the recruit wearing `equipment` knows a skill of that damage type (false for an
// inventory worn by no recruit).
bool WearerKnowsDamageType(const std::shared_ptr<Items::EquipmentInventory>& equipment, int32_t damageType);

// The item's name in `title`, its description in `description` and `effect` in `effectLabel` (a
// missing label is skipped); empty names and descriptions without an item.
void ShowItemRows(const Items::GameItemPtr& item, const std::shared_ptr<Platform::UI::Text>& title,
                  const std::shared_ptr<Platform::UI::Text>& description,
                  const std::shared_ptr<Platform::UI::Text>& effectLabel = nullptr, const std::string& effect = {});

// The items as one object list, in their order, for the form opened with it.
template <typename T> Platform::Core::Object ListOf(const std::vector<std::shared_ptr<T>>& items)
{
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& item : items) {
        list->push_back(Platform::Core::Object(item));
    }
    return Platform::Core::Object(list);
}

// Runs a menu command with `args` (may be null). The menus are dialogues of their own; nothing
// waits for them.
void RunMenu(const char* command, Platform::Core::ObjectListPtr args = nullptr);

// What the equipment chooser is opened with to fill the `subType` slot of `equipment`: it offers
// the knapsack's equipment of that slot whose damage type, if any, the wearer knows (asked of the
// form when offered, while it lives), and hands the chosen piece to the form's `onSelect`.
template <typename Form>
std::shared_ptr<OpenEquipItemSelectorArgs>
EquipChooserArgs(const std::weak_ptr<Form>& form, const std::shared_ptr<Items::EquipmentInventory>& equipment,
                 int32_t itemType, int32_t subType, bool (Form::*knowsDamageType)(int32_t) const,
                 void (Form::*onSelect)(const Items::ItemStackPtr&))
{
    auto args = std::make_shared<OpenEquipItemSelectorArgs>();
    args->EquipmentInventory = equipment;
    args->allowedItemType = itemType;
    args->allowedSubItemTypes = {subType};
    args->predictFunc = [form, subType, knowsDamageType](const Items::ItemStackPtr& stack) {
        auto self = form.lock();
        const auto candidate = stack && !stack->Empty() ? stack->item() : nullptr;
        return self && candidate && candidate->ItemType == EquipmentItemType && candidate->ItemSubType == subType &&
               (candidate->DamageType == 0 || ((*self).*knowsDamageType)(candidate->DamageType));
    };
    args->onSelect = [form, onSelect](const Items::ItemStackPtr& chosen) {
        if (auto self = form.lock()) {
            ((*self).*onSelect)(chosen);
        }
    };
    return args;
}

} // namespace HotfixGamePlay::UI::DetailRows
