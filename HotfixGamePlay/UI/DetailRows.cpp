// The detail forms' shared rows and lists.
#include "HotfixGamePlay/UI/DetailRows.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"

namespace HotfixGamePlay::UI::DetailRows {

// Lookups and label writers for the detail forms that accept missing input: no life, wearer or
// item gives null, false or empty text.
std::shared_ptr<Life::PropertyValue> PropertyOf(const std::shared_ptr<Life::LifeData>& life, Life::SubPropertyType type)
{
    return life && life->property ? life->property->GetProperty(type) : nullptr;
}

bool WearerKnowsDamageType(const std::shared_ptr<Items::EquipmentInventory>& equipment, int32_t damageType)
{
    const auto owner = equipment ? equipment->Character() : nullptr;
    // The wearer may be a character of another kind; the cast then gives null and the answer is
    // false, the same as for missing equipment.
    const auto recruit = std::dynamic_pointer_cast<Recruit::RecruitCharacter>(owner);
    if (!recruit || !recruit->Character || !recruit->Character->Skills) {
        return false;
    }
    for (const auto& skill : *recruit->Character->Skills) {
        // Null skill entries are passed over, and the first match settles the answer.
        if (skill && skill->DamageType == damageType) {
            return true;
        }
    }
    return false;
}

void ShowItemRows(const Items::GameItemPtr& item, const std::shared_ptr<Platform::UI::Text>& title,
                  const std::shared_ptr<Platform::UI::Text>& description,
                  const std::shared_ptr<Platform::UI::Text>& effectLabel, const std::string& effect)
{
    // Without an item both texts are still written, as empty strings, so a label used before does
    // not keep the previous item's name or description.
    ItemForms::SetText(title, item ? item->Name : std::string());
    ItemForms::SetText(effectLabel, effect);
    ItemForms::SetText(description, item ? item->Description : std::string());
}

void RunMenu(const char* command, Platform::Core::ObjectListPtr args)
{
    Expression::ExpressionExecutor::Execute(command, "", std::move(args), nullptr).Forget();
}

} // namespace HotfixGamePlay::UI::DetailRows
