// What the character sheet, the recruit market's offers and the staff list show alike of a
// fighter: the weapon kind of its first damaging skill, its hit points, the talent buttons of its
// talent list and a talent's notice.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixCommon/Config/GameCharacterSpecialProp.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {
class LoopListView;
class LoopListViewItem;
class Text;
} // namespace Platform::UI

namespace HotfixGamePlay::UI {

class UITalentItem
{
public:
    static constexpr const char* Template = "Btn_SpecialProp";
    static constexpr const char* NoTalent = "没有特长";
    static constexpr const char* TalentTitle = "天赋";
    static constexpr const char* HpLabel = "生命 {0} / {1}";

    // The damage-type name of the first skill with a damage type; empty when there is none.
    static std::string WeaponKind(const std::shared_ptr<cfg::GameCharacter>& character);
    // "生命 {0} / {1}" with the life's hit points and their maximum (0 / 0 without them).
    static std::string HitPointsText(const std::shared_ptr<Life::LifeData>& life);
    // The number of talents; 0 for none or no list.
    static int TalentCount(const std::shared_ptr<cfg::GameCharacter>& character);
    // A talent button of `list` for the character's talent `index` (null when there is none): its
    // first label shows the talent's name and its click, and only that, runs `onClick`.
    static std::shared_ptr<Platform::UI::LoopListViewItem>
    NewItem(Platform::UI::LoopListView& list, const std::shared_ptr<cfg::GameCharacter>& character, int index,
            std::function<void(const std::shared_ptr<cfg::GameCharacterSpecialProp>&)> onClick);
    // NewItem whose click calls `onClick` on the form or row that shows the list, while it is alive.
    template <typename Owner>
    static std::shared_ptr<Platform::UI::LoopListViewItem>
    NewItemOf(Owner& owner, void (Owner::*onClick)(const std::shared_ptr<cfg::GameCharacterSpecialProp>&),
              Platform::UI::LoopListView& list, const std::shared_ptr<cfg::GameCharacter>& character, int index)
    {
        std::weak_ptr<Owner> weak = std::static_pointer_cast<Owner>(owner.shared_from_this());
        return NewItem(list, character, index,
                       [weak, onClick](const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop) {
                           if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                               ((*self).*onClick)(prop);
                           }
                       });
    }
    // The character's talents: "没有特长" in `description` when there are none (empty otherwise),
    // and one button each in `list` once it is started (scrolled back, the shown ones redrawn).
    static void ShowTalents(const std::shared_ptr<Platform::UI::Text>& description,
                            const std::shared_ptr<Platform::UI::LoopListView>& list,
                            const std::shared_ptr<cfg::GameCharacter>& character);
    // The dialogue "天赋" with the talent's effect, without choices.
    static void ShowDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop);
};

} // namespace HotfixGamePlay::UI
