// One offer of the recruit market: the fighter's name, weapon kind, hit points, talents, main and
// skill properties and monthly salary, with the hire button and its checks and questions.
#pragma once

#include "HotfixGamePlay/Commands/RecruitCommands.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <functional>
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

namespace HotfixGamePlay::UI {

class NpcPropertyView;

// Like the other list rows, a plain component of the list's "Recruit_Item" template, made and rebound by
// the list; it binds itself once, when made.
class Recruit_Item : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Recruit_Item";
    static constexpr const char* RoomsFull = Commands::RecruitNPC::RoomsFull;
    static constexpr const char* NoMonthlyIncome = "每月营收不够支付雇佣费用";
    static constexpr const char* NoMoney = "银两不够支付雇佣费用。";
    static constexpr const char* HireQuestion = "是否每月花费{0}雇佣{1}?";
    static constexpr const char* HireLabel = "{0}/月 雇佣";
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    Recruit_Item() = default;
    // A copy (a row made from the template) binds its own widgets.
    Recruit_Item(const Recruit_Item&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void Awake() override;
    // Binds the widgets and collects the property views; once per row.
    void OnInit();
    void BindRecruit(const Recruit::RecruitCharacterPtr& recruitCharacter, std::function<void()> callback);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    void showSpecialPropDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop);

    void Btn_PurchaseEvent();
    void OnRecruitNPC();
    void OnNotAfford(bool isMoneyEnough);
    void onRecruited();

    const Recruit::RecruitCharacterPtr& Recruit() const { return recruit; }
    const std::vector<std::shared_ptr<NpcPropertyView>>& MainPropertyViews() const { return mainPropertyViews; }
    const std::vector<std::shared_ptr<NpcPropertyView>>& SkillPropertyViews() const { return skillPropertyViews; }

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Hp;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Purchase;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Purchase;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_SpecialProps;

private:
    void startTalentList();

    Recruit::RecruitCharacterPtr recruit;
    std::function<void()> recruitedCallback;
    std::vector<std::shared_ptr<NpcPropertyView>> mainPropertyViews;
    std::vector<std::shared_ptr<NpcPropertyView>> skillPropertyViews;
    bool m_Initialised = false;
};

} // namespace HotfixGamePlay::UI
