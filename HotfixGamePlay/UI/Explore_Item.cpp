// An exploration offer's card.
#include "HotfixGamePlay/UI/Explore_Item.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/ExploreStore.h"
#include "HotfixGamePlay/Escort/ExploreTask.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace HotfixGamePlay::UI {

using HotfixCommon::ConstantUI;
using Platform::Core::Object;

// Shows an exploration offer for a team and sends the team out as soon as its button is pressed,
// with no dialogue in between. BindExplore keeps the offer and the team and fills the labels from
// the rule and its event; the button passes that pair to onConfirmExplore. There the task manager
// decides first, and only its acceptance leads on to removing the offer and switching forms.
std::vector<std::string> Explore_Item::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {text, text, text, text, text, "Main.Runtime.UIButtonSuper", text};
}

// Widgets are taken by position, so this order has to stay the one BindKinds lists.
void Explore_Item::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Type, m_TxtM_Name, m_TxtM_Level, m_TxtM_EvtDescription, m_TxtM_Description,
                       m_Btn_Explore, m_TxtM_Explore);
}

void Explore_Item::Awake()
{
    ensureBound();
}

void Explore_Item::ensureBound()
{
    CardBinding::BindOnce(*this, m_Bound, nullptr, {{&Explore_Item::m_Btn_Explore, &Explore_Item::Btn_ExploreEvent}});
}

void Explore_Item::BindExplore(const std::shared_ptr<cfg::GameExploreRule>& data, const Recruit::RecruitTeamPtr& team)
{
    // A card can be given its offer before its Awake has run, and the labels have to be bound
    // before the texts below can reach them.
    ensureBound();
    _explore = data;
    _team = team;
    if (!data) {
        return;
    }
    const auto tables = Items::ItemConfig::Tables();
    // An event id without an entry leaves name and event description empty, while type, level and
    // description still come from the rule itself.
    const auto event = tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(data->EventId) : nullptr;
    ItemForms::SetText(m_TxtM_Type, cfg::TbExploreRule::ExploreTypeName(data->ExploreType));
    ItemForms::SetText(m_TxtM_Name, event ? event->Name : std::string());
    ItemForms::SetText(m_TxtM_EvtDescription, event ? event->Description : std::string());
    ItemForms::SetText(m_TxtM_Level, CardBinding::DangerLevelText(data->ChallengeLevel));
    ItemForms::SetText(m_TxtM_Description, data->Description);
}

void Explore_Item::Btn_ExploreEvent()
{
    onConfirmExplore(_explore, _team);
}

bool Explore_Item::onConfirmExplore(const std::shared_ptr<cfg::GameExploreRule>& explore,
                                    const Recruit::RecruitTeamPtr& team)
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!explore || !team || !engine) {
        return false;
    }
    // The team is checked before the offer is given up: a refused team leaves it on offer.
    auto task = Escort::OnGoingExploreTask::Create(explore, team);
    if (!Escort::ExploreTaskMgr::Instance().addTask(task)) {
        HotfixFramework::Runtime::UIExtension::ShowToast(AlreadyExploring, 3000);
        return false;
    }
    if (const auto& store = engine->lifeExplore()) {
        auto& offers = store->Explores();
        // Compares pointers, not contents: with offers A, B, A and A taken, B alone remains, and a
        // separate rule object with equal values would stay. An offer no longer in the list
        // changes nothing.
        offers.erase(std::remove(offers.begin(), offers.end(), explore), offers.end());
    }
    // Without recruit data the team list is not opened, but the offers' form below is closed all
    // the same, since the task has already been accepted.
    if (const auto& recruit = engine->lifeRecruit()) {
        auto teams = std::make_shared<Platform::Core::ObjectList>();
        for (const auto& each : recruit->Teams()) {
            teams->push_back(Object(each));
        }
        Items::ItemNotices::OpenOrRefocus(ConstantUI::EUIFormId::UIRecruitedTeam, Object(teams));
    }
    // The offers were the team's, which explores now: the team list shows it on its way, and the
    // offers' form goes, so that no taken offer stays listed.
    Items::ItemNotices::Close(ConstantUI::EUIFormId::UIExplorePanel);
    return true;
}

} // namespace HotfixGamePlay::UI
