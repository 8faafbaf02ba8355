// One hired fighter's row in the staff list: name, weapon kind, hit points, mood, salary and
// talents, with the fighter's sheet and its dismissal (the player's own fighter is never
// dismissed). The row follows the fighter's property changes while it is shown.
#pragma once

#include "HotfixCommon/Config/GameCharacterSpecialProp.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}
namespace HotfixGamePlay::Life {
class LifeProperty;
}

namespace HotfixGamePlay::UI {

// A plain component of the list's "Recruited_npc" template, made and rebound by the list.
class Recruited_npc : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Recruited_npc";
    static constexpr const char* MoodLabel = "心情 {0}";
    static constexpr const char* SalaryLabel = "俸禄: {0}";

    Recruited_npc() = default;
    // A copy (a row made from the template) binds its own widgets.
    Recruited_npc(const Recruited_npc&) : Platform::Engine::Component() {}
    ~Recruited_npc() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;
    // A hidden row stops following its fighter.
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the fighter and follows its property changes.
    void BindRecruit(const Recruit::RecruitCharacterPtr& recruitCharacter);
    void refreshContent();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    void showSpecialPropDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop);

    void Btn_DetailEvent();
    void Btn_DismissEvent();

    // The character sheet of a hired fighter, its equipment open to change.
    static void OpenCharacterSheet(const Recruit::RecruitCharacterPtr& fighter);

    const Recruit::RecruitCharacterPtr& Recruit() const { return recruit; }

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Hp;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Loyalty;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Detail;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Detail;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Dismiss;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Dismiss;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_SpecialProps;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Salary;

private:
    void ensureBound();
    void startTalentList();
    void unsubscribe();
    // Runs the dismissal and announces a change among the hired when it was made.
    static Platform::Tasks::Task<void> dismiss(int32_t characterId);

    Recruit::RecruitCharacterPtr recruit;
    std::shared_ptr<Main::Runtime::UIButtonSuper> btn;
    // Weak: the fighter's life owns its properties.
    std::weak_ptr<Life::LifeProperty> m_Property;
    Platform::Engine::CallbackId m_Subscription{};
    bool m_Bound = false;
};

} // namespace HotfixGamePlay::UI
