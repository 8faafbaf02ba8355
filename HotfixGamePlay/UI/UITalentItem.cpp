// The shared fighter texts and talent buttons.
#include "HotfixGamePlay/UI/UITalentItem.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"

#include "HotfixGamePlay/Battle/BattleAttackDamage.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

// Turns a fighter's config and life data into texts and talent buttons, without keeping any state
// of its own. ShowTalents sets the list's count, and the form or row that owns the list answers
// each request for a button with NewItem; a click hands the talent back to that owner, which can
// pass it to ShowDetail. Missing data gives empty texts, zeros or no button.
std::string UITalentItem::WeaponKind(const std::shared_ptr<cfg::GameCharacter>& character)
{
    if (character && character->Skills) {
        for (const auto& skill : *character->Skills) {
            // Damage type 0 counts as none and is passed over: skills with types 0, 2 and 1 give
            // the name for 2.
            if (skill && skill->DamageType != 0) {
                return Battle::BattleAttackDamage::GetDamageTypeStr(skill->DamageType);
            }
        }
    }
    return {};
}

std::string UITalentItem::HitPointsText(const std::shared_ptr<Life::LifeData>& life)
{
    const auto hp = DetailRows::PropertyOf(life, Life::SubPropertyType::HitPoint);
    return fmt::format(fmt::runtime(HpLabel), hp ? hp->value() : 0, hp ? hp->max() : 0);
}

int UITalentItem::TalentCount(const std::shared_ptr<cfg::GameCharacter>& character)
{
    return character && character->SpecialProps ? static_cast<int>(character->SpecialProps->size()) : 0;
}

void UITalentItem::ShowTalents(const std::shared_ptr<Platform::UI::Text>& description,
                               const std::shared_ptr<Platform::UI::LoopListView>& list,
                               const std::shared_ptr<cfg::GameCharacter>& character)
{
    const int talents = TalentCount(character);
    if (description) {
        // The empty text matters too: it clears the notice left by a fighter without talents shown
        // before.
        description->SetText(talents == 0 ? NoTalent : "");
    }
    RebindRows(list, static_cast<size_t>(talents), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UITalentItem::NewItem(Platform::UI::LoopListView& list, const std::shared_ptr<cfg::GameCharacter>& character, int index,
                      std::function<void(const std::shared_ptr<cfg::GameCharacterSpecialProp>&)> onClick)
{
    // This check also covers the lookup below: TalentCount is 0 without a character or talent
    // list, so no index passes. With three talents, 0 to 2 pass and 3 gives null.
    if (index < 0 || index >= TalentCount(character)) {
        return nullptr;
    }
    const auto prop = (*character->SpecialProps)[static_cast<size_t>(index)];
    auto item = list.NewListViewItem(Template);
    auto go = item ? item->gameObject() : nullptr;
    if (!go || !prop) {
        return item;
    }
    if (auto label = go->GetComponentInChildren<Platform::UI::Text>(true)) {
        label->SetText(prop->Name);
    }
    if (auto button = go->GetComponent<Main::Runtime::UIButtonSuper>()) {
        // A pooled button keeps no listener of the talent it showed before.
        button->onClick().RemoveAllListeners();
        // The click owns its talent and does not look it up by index, so it still names the right
        // one if the list later shows another fighter.
        button->onClick().AddListener([onClick = std::move(onClick), prop]() {
            if (onClick) {
                onClick(prop);
            }
        });
    }
    return item;
}

void UITalentItem::ShowDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop)
{
    auto line = std::make_shared<DialogueLine>();
    line->title = TalentTitle;
    // A null talent still opens the dialogue, with the title and an empty text.
    line->text = prop ? prop->EffectDescription : std::string();
    DialogueHelper::Show(line);
}

} // namespace HotfixGamePlay::UI
