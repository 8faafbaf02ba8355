// The team list.
#include "HotfixGamePlay/UI/UIRecruitedTeam.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/Recruited_team.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/Utils/StringExtension.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <set>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// Lists the escort teams and makes new ones from hired fighters who have none. OnOpen fills teams
// from its argument; later the recruited-change event has them read again from the store. A new
// team starts in Btn_NewEvent, which checks fighters and stables, passes through the chooser form
// and its onSelect callback, and ends in CreateTeam, which adds it to the store and sends that
// event. This helper returns the engine only when its recruit store and its config both exist, so
// callers use the two without checking them again.
std::shared_ptr<Life::LifeEngine> runningGame()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->lifeRecruit() && engine->dartBaseConfig() ? engine : nullptr;
}

} // namespace

std::vector<std::string> UIRecruitedTeam::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    return {button, "Platform.UI.Text", "Platform.UI.LoopListView", button};
}

void UIRecruitedTeam::GetBindComponents(Platform::Engine::GameObject& go)
{
    // Bound by position: the order here and the one in BindKinds have to change together.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_List, m_Btn_New);
}

void UIRecruitedTeam::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    // Comes before the hooks below, which work on the widget pointers this fills.
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIRecruitedTeam>(shared_from_this());
    std::weak_ptr<UIRecruitedTeam> weak = self;
    StartFormList(m_VListS_List, weak, &UIRecruitedTeam::OnGetItemByIndex, "team list");
    HookFormButton(m_Btn_Close, weak, &UIRecruitedTeam::Btn_CloseEvent);
    HookFormButton(m_Btn_New, weak, &UIRecruitedTeam::Btn_NewEvent);
    m_OnRecruitedChange = Main::Runtime::RegistFunction::Bind(self, &UIRecruitedTeam::onRecruitedChange);
}

void UIRecruitedTeam::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Clears a subscription left from an earlier opening before the next line makes a new one.
    unsubscribe();
    SubscribeFormEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange, m_Subscribed);
    teams.clear();
    // Only the type is tested: an empty list is accepted and shows no rows, while a refused
    // opening leaves teams empty.
    if (!userData.Is<Platform::Core::ObjectList>()) {
        ItemForms::CloseRefused(*this);
        return;
    }
    teams = EntriesOf<Recruit::RecruitTeam>(userData);
    refresh();
}

void UIRecruitedTeam::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    unsubscribe();
}

void UIRecruitedTeam::unsubscribe()
{
    UnsubscribeFormEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange, m_Subscribed);
}

Object UIRecruitedTeam::onRecruitedChange(const Object&)
{
    // With the game not fully there, the teams last shown are kept and drawn again.
    if (auto engine = runningGame()) {
        teams = engine->lifeRecruit()->Teams();
    }
    refresh();
    return Object();
}

void UIRecruitedTeam::refresh()
{
    RebindRows(m_VListS_List, teams.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIRecruitedTeam::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                  int index)
{
    return NewCardRow<Recruited_team>(list, teams, index, ItemTemplate,
                                      [](Recruited_team& card, const auto& team) { card.BindTeam(team); });
}

// Forwards to the card's own test, so the cards, the new-team button and CreateTeam agree on who
// is taken.
bool UIRecruitedTeam::isCharacterInvalid(const Recruit::RecruitCharacterPtr& recruit)
{
    return Recruited_team::isCharacterInvalid(recruit);
}

void UIRecruitedTeam::Btn_CloseEvent()
{
    Close();
}

void UIRecruitedTeam::Btn_NewEvent()
{
    auto engine = runningGame();
    auto ui = GameEntry::UI();
    if (!engine || !ui) {
        return;
    }
    const auto& hired = engine->lifeRecruit()->RecruitedCharacters();
    // all_of is true for an empty range, so having hired nobody gives the same notice as having
    // everybody in a team. One free fighter among ten is enough to go on.
    if (std::all_of(hired.begin(), hired.end(), [](const auto& recruit) { return isCharacterInvalid(recruit); })) {
        ItemForms::Toast(NoFreeRecruit);
        return;
    }
    // The stable level is the number of teams allowed: at level 2 a second team can still be made,
    // a third gets the notice.
    if (static_cast<int64_t>(engine->lifeRecruit()->Teams().size()) >= engine->dartBaseConfig()->horseLevel) {
        ItemForms::Toast(StablesFull);
        return;
    }
    auto args = std::make_shared<OpenCharacterSelectorArgs>();
    args->count = MaxRole;
    // Fighters who are taken go into both lists. With five hired and two of them in teams, list
    // holds five and disabled two.
    args->disabled = std::make_shared<CharacterList>();
    for (const auto& recruit : hired) {
        if (!recruit || !recruit->Character) {
            continue;
        }
        args->list.push_back(recruit->Character);
        if (isCharacterInvalid(recruit)) {
            args->disabled->push_back(recruit->Character);
        }
    }
    std::weak_ptr<UIRecruitedTeam> weak = std::static_pointer_cast<UIRecruitedTeam>(shared_from_this());
    // The callback holds the form weakly, since the chooser's arguments may outlive it. The lock
    // covers a form already freed, IsAlive one that is destroyed but still referenced.
    args->onSelect = [weak](const CharacterList& chosen) {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->CreateTeam(chosen);
        }
    };
    UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UICharacterItemSelector, Object(args));
}

void UIRecruitedTeam::CreateTeam(const CharacterList& characters)
{
    // Looked up afresh, because the choice arrives some time after the button was pressed.
    auto engine = runningGame();
    if (!engine || characters.empty()) {
        return;
    }
    // Characters are matched by Id, not by pointer, and a repeated choice counts once: 7, 7, 12
    // leaves two ids.
    std::set<int32_t> ids;
    for (const auto& character : characters) {
        if (character) {
            ids.insert(character->Id);
        }
    }
    auto& store = *engine->lifeRecruit();
    std::vector<Recruit::RecruitCharacterPtr> members;
    for (const auto& recruit : store.RecruitedCharacters()) {
        // A fighter who found a team while the chooser was open stays in that one: nobody belongs
        // to two teams.
        if (recruit && recruit->Character && ids.count(recruit->Character->Id) && !isCharacterInvalid(recruit)) {
            // Members follow the order of the store, not of the choosing: picking 12 and then 7
            // gives 7, 12 if the store lists them so.
            members.push_back(recruit);
        }
    }
    // Happens when everyone chosen has meanwhile joined a team or is no longer hired. No team is
    // made and no event goes out.
    if (members.empty()) {
        return;
    }
    // A reference, so the push_back below changes the store's own list.
    auto& all = store.Teams();
    auto team = std::make_shared<Recruit::RecruitTeam>();
    team->curState = Recruit::TeamState::Idle;
    team->maxRole = MaxRole;
    team->roles = members;
    team->curPlace = engine->bornPlace();
    // The number is the count before the push plus one: with two teams present the new one gets 3.
    // The interactive flag below also needs the count from before the push, or it would never be
    // set.
    team->name =
        std::string(TeamNamePrefix) + Utils::StringExtension::NumberToChinese(static_cast<int32_t>(all.size()) + 1);
    // The first team is the one whose encounters the player watches.
    team->isInteractive = all.empty();
    // The links back to the team are set before the event goes out, so a handler reading from
    // either side finds the team complete.
    for (const auto& member : members) {
        member->Team = team;
    }
    all.push_back(team);
    // The form keeps its own vector of pointers, which the push into the store did not touch.
    teams = all;
    // The form's own handler redraws it.
    Commands::CommandMenu::SendRecruitedChange();
}

} // namespace HotfixGamePlay::UI
