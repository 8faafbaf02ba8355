// The city card.
#include "HotfixGamePlay/UI/UICityDetail.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/UI/UIMapArea.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Platform::Core::ObjectList;

namespace {

// Shows one city and lets the player act on it. OnOpen and OnRefocus both pass their argument to
// showCity, which resolves the marker to a row of the place table, then has refreshTeams collect
// the teams standing there and refreshContent choose between the buildings and the notice. While
// subscribed, a recruitment change runs those two refreshes again, in that order because the
// content depends on the team list. Building buttons hand over to menu commands or another form;
// the notice's button unlocks the area or starts a journey through a dialogue.
const std::vector<Recruit::RecruitTeamPtr>& allTeams()
{
    // Static, so the returned reference still has a list to refer to when there is no engine or no
    // recruitment data. Callers can loop over the result without a null check.
    static const std::vector<Recruit::RecruitTeamPtr> none;
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->lifeRecruit() ? engine->lifeRecruit()->Teams() : none;
}

void toast(const std::string& text)
{
    UIExtension::ShowToast(text, UICityDetail::ToastMs);
}

} // namespace

UICityDetail::~UICityDetail()
{
    // Covers a card destroyed while still registered; after a normal close the flag is already
    // cleared and this does nothing.
    unsubscribe();
}

std::vector<std::string> UICityDetail::BindKinds() const
{
    // Position is what ties this list to GetBindComponents: entry i names the component type of
    // the i-th widget there. Index 13, for example, is the rect of m_Trans_EmptyPlace, between the
    // last building button and the tip text. Adding or moving a widget means changing both lists
    // together, 19 entries each.
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string rect = "Platform.Engine.RectTransform";
    return {button, text,   text,   text, text, rect,   rect, button, button, button,
            button, button, button, rect, text, button, text, button, text};
}

void UICityDetail::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Name, m_TxtM_Type, m_TxtM_Description,
                       m_Trans_BasicContent, m_Trans_SubPlaces, m_Btn_BiaoJu, m_Btn_Wuguan, m_Btn_Yizhan,
                       m_Btn_ShangHui, m_Btn_TiejiangPu, m_Btn_Yaolu, m_Trans_EmptyPlace, m_TxtM_EmptyTip,
                       m_Btn_EmptyAction, m_TxtM_EmptyAction, m_Btn_Confirm, m_TxtM_Confirm);
}

void UICityDetail::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // The handlers get a weak reference, so the form's own buttons do not keep it alive through a
    // reference cycle. The widgets must be bound before this point, since the hooks below take the
    // bound members.
    std::weak_ptr<UICityDetail> weak = std::static_pointer_cast<UICityDetail>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UICityDetail::Btn_CloseEvent);
    HookFormButton(m_Btn_BiaoJu, weak, &UICityDetail::Btn_BiaoJuEvent);
    HookFormButton(m_Btn_Wuguan, weak, &UICityDetail::Btn_WuguanEvent);
    HookFormButton(m_Btn_Yizhan, weak, &UICityDetail::Btn_YizhanEvent);
    HookFormButton(m_Btn_ShangHui, weak, &UICityDetail::Btn_ShangHuiEvent);
    HookFormButton(m_Btn_TiejiangPu, weak, &UICityDetail::Btn_TiejiangPuEvent);
    HookFormButton(m_Btn_Yaolu, weak, &UICityDetail::Btn_YaoluEvent);
    HookFormButton(m_Btn_EmptyAction, weak, &UICityDetail::Btn_EmptyActionEvent);
    HookFormButton(m_Btn_Confirm, weak, &UICityDetail::Btn_ConfirmEvent);
    // Kept as a member because the same bound function is needed twice: once to register and once
    // to unregister.
    m_OnTeamChange = Main::Runtime::RegistFunction::Bind(weak.lock(), &UICityDetail::onTeamChange);
}

void UICityDetail::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Drops a registration left from an earlier opening, so that one change event does not reach
    // the card twice.
    unsubscribe();
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnTeamChange);
        m_Subscribed = true;
    }
    showCity(userData);
}

void UICityDetail::OnRefocus(const Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    showCity(userData);
}

bool UICityDetail::showCity(const Object& userData)
{
    // Both fields are replaced before anything is checked, so nothing of the previously shown city
    // survives a refocus with a bad argument.
    city = userData.As<UIMapCity>();
    place = nullptr;
    if (city) {
        auto tables = Items::ItemConfig::Tables();
        place = tables && tables->TbPlace ? tables->TbPlace->GetOrDefault(city->placeID) : nullptr;
        if (!place) {
            Platform::Core::Log::Error("The city card was given the marker '" + city->name() + "' of place " +
                                       std::to_string(city->placeID) + ", which the place table lacks");
        }
    }
    // Reached in two ways: the argument was no city marker, which is silent, or the marker's place
    // id has no row in the table, which was logged above.
    if (!place) {
        // At once, without the fade.
        city = nullptr;
        Close(true, 0.0f, nullptr);
        return false;
    }
    auto engine = Life::LifeEngine::GetInstance();
    const auto home = engine ? engine->bornPlace() : nullptr;
    // The agency button appears only in the city where the player was born. It has to be set
    // before refreshContent, which reads the button's visibility to decide whether the agency is
    // present here.
    ItemForms::Show(m_Btn_BiaoJu, home && home->Id == place->Id);
    refreshTeams();
    refreshContent();
    return true;
}

void UICityDetail::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    unsubscribe();
}

void UICityDetail::unsubscribe()
{
    // The flag makes the call repeatable: OnOpen, OnClose and the destructor all come through
    // here, and only the first call after a registration does any work.
    if (!m_Subscribed) {
        return;
    }
    m_Subscribed = false;
    if (auto messenger = GameEntry::Messenger()) {
        messenger->UnRegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnTeamChange);
    }
}

Object UICityDetail::onTeamChange(const Object&)
{
    // The event may arrive when the card holds no city, as after a rejected argument; there is
    // then nothing to redraw.
    if (place) {
        refreshTeams();
        refreshContent();
    }
    return Object();
}

void UICityDetail::refreshTeams()
{
    // Rebuilt from scratch each time, and matched by place id rather than by pointer. m_TeamList
    // is made from the finished vector, so the menu commands receive the same teams that the card
    // counted.
    teams.clear();
    for (const auto& team : allTeams()) {
        // A team on the road has no current place and stands nowhere.
        if (team && team->curPlace && place && team->curPlace->Id == place->Id) {
            teams.push_back(team);
        }
    }
    m_TeamList = DetailRows::ListOf(teams).ListPtr();
}

bool UICityDetail::areaOpen() const
{
    // A city outside every area is treated as closed, as the route graph treats it.
    return city && city->uiArea && city->uiArea->isAreaActive;
}

void UICityDetail::refreshContent()
{
    if (!place) {
        return;
    }
    ItemForms::SetText(m_TxtM_Title, place->Name);
    ItemForms::SetText(m_TxtM_Name, place->Name);
    ItemForms::SetText(m_TxtM_Type, "");
    ItemForms::SetText(m_TxtM_Description, place->Description);

    // Being present means having a team here or being in the home city. The buildings need
    // presence and an open area together: a home city with no team in an open area shows them,
    // while a city with two teams in a closed area shows the notice instead. Exactly one of the
    // two panels is asked to show.
    const bool present = !teams.empty() || ItemForms::Shown(m_Btn_BiaoJu);
    const bool open = areaOpen();
    ItemForms::Show(m_Trans_SubPlaces, present && open);
    ItemForms::Show(m_Trans_EmptyPlace, !(present && open));

    // The martial hall button depends on the challenge table: one row for this place is enough, so
    // the search stops at the first match.
    bool challenges = false;
    if (auto tables = Items::ItemConfig::Tables(); tables && tables->TbPlaceChallenge) {
        for (const auto& challenge : tables->TbPlaceChallenge->DataList()) {
            if (challenge->PlaceId == place->Id) {
                challenges = true;
                break;
            }
        }
    }
    ItemForms::Show(m_Btn_Wuguan, challenges);

    // The notice is filled in even when its panel is hidden. The wording follows the same tests as
    // the button behind it: an open area leads to toCreateTeam, which manages teams if there are
    // none and otherwise sends one; a closed area leads to toUnlockArea.
    if (open) {
        ItemForms::SetText(m_TxtM_EmptyTip, NoTeamHere);
        ItemForms::SetText(m_TxtM_EmptyAction, allTeams().empty() ? ManageTeams : GoThere);
    } else {
        // A city without an area has no condition to quote, so the notice then ends after the
        // fixed text.
        const std::string condition = city && city->uiArea ? city->uiArea->areaUnlockDescription : std::string();
        ItemForms::SetText(m_TxtM_EmptyTip, std::string(AreaClosed) + condition);
        ItemForms::SetText(m_TxtM_EmptyAction, UnlockArea);
    }
}

void UICityDetail::Btn_CloseEvent()
{
    Close();
}

void UICityDetail::Btn_BiaoJuEvent()
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UIDartBasePlace);
    }
}

void UICityDetail::runCommand(const char* command, bool withPlace) const
{
    Platform::Core::ObjectListPtr args;
    // With a place, the arguments are the place id followed by the team list, such as [12, [teamA,
    // teamB]] for place 12. The second entry is a list even when no teams were collected, so a
    // command can rely on its position and kind. Without a place, args stays null.
    if (withPlace && place) {
        args = std::make_shared<ObjectList>();
        args->push_back(Object(place->Id));
        args->push_back(Object(m_TeamList ? m_TeamList : std::make_shared<ObjectList>()));
    }
    DetailRows::RunMenu(command, args);
}

void UICityDetail::Btn_WuguanEvent()
{
    if (!place) {
        return;
    }
    // The city's state entry is created before the menu command runs. An existing entry is left
    // alone, so reopening the menu does not reset it.
    if (auto engine = Life::LifeEngine::GetInstance()) {
        if (!engine->mapCityStates.contains(place->Id)) {
            engine->mapCityStates[place->Id] = Life::MapCityState{place->Id, 0};
        }
    }
    runCommand("OpenMartialMenu", true);
}

void UICityDetail::Btn_YizhanEvent()
{
    runCommand("OpenYizhanMenu", true);
}

void UICityDetail::Btn_ShangHuiEvent()
{
    runCommand("OpenTradingMenu", true);
}

void UICityDetail::Btn_TiejiangPuEvent()
{
    runCommand("OpenForgeEquipMenu", false);
}

void UICityDetail::Btn_YaoluEvent()
{
    runCommand("OpenForgeMedicineMenu", false);
}

void UICityDetail::Btn_EmptyActionEvent()
{
    // The area is tested again at the click instead of trusting the label, which was written at
    // the last refresh.
    if (areaOpen()) {
        toCreateTeam();
    } else {
        toUnlockArea();
    }
}

void UICityDetail::toUnlockArea()
{
    auto area = city ? city->uiArea : nullptr;
    // A city outside every area ends here as well, with the same message as an unmet condition.
    if (!area || !Utils::GameEventHelper::IsConditionValid(area->areaUnlockExpression, nullptr)) {
        toast(ConditionNotMet);
        return;
    }
    // The area is activated first because refreshContent reads its active flag; the other way
    // round the card would still show the locked notice.
    area->SetAreaActive(true);
    refreshContent();
    toast(Unlocked);
    // The world map redraws its areas and the escort route graph on it.
    if (auto messenger = GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_AREA_UNLOCK, Object());
    }
}

void UICityDetail::toCreateTeam()
{
    const auto& all = allTeams();
    // With no teams at all there is nobody to send, so the team form opens with an empty list
    // instead of a dialogue without choices.
    if (all.empty()) {
        if (auto ui = GameEntry::UI()) {
            UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UIRecruitedTeam, DetailRows::ListOf(all));
        }
        return;
    }
    std::vector<Recruit::RecruitTeamPtr> idle;
    for (const auto& team : all) {
        // A team without a current place cannot be sent from anywhere.
        if (team && team->curState == Recruit::TeamState::Idle && team->curPlace) {
            idle.push_back(team);
        }
    }
    if (idle.empty()) {
        toast(NoIdleTeam);
        return;
    }
    auto line = std::make_shared<DialogueLine>();
    line->title = MoveTitle;
    line->text = std::string(MoveText) + (place ? place->Name : std::string());
    // The dialogue can outlive both the card and a team on offer. Each choice therefore holds weak
    // references and does nothing if either is gone; IsAlive also rejects a card whose engine
    // object was destroyed while something still held the pointer.
    std::weak_ptr<UICityDetail> weak = std::static_pointer_cast<UICityDetail>(shared_from_this());
    for (const auto& team : idle) {
        std::weak_ptr<Recruit::RecruitTeam> chosen = team;
        line->choices.push_back(DialogueChoice{team->name, [weak, chosen]() {
                                                   auto self = weak.lock();
                                                   auto member = chosen.lock();
                                                   if (self && member && Platform::Engine::IsAlive(self)) {
                                                       self->OnSelectTeamMoveToCurPlace(member);
                                                   }
                                               }});
    }
    DialogueHelper::Show(line);
}

void UICityDetail::OnSelectTeamMoveToCurPlace(const Recruit::RecruitTeamPtr& team)
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!team || !place || !engine || !engine->onGoingDartMgr() || !engine->lifeTime()) {
        return;
    }
    // The team may have set out since it was offered: one journey at a time, and a team on the
    // road has no city to start from.
    if (engine->onGoingDartMgr()->getOngoingTask(team) || !team->curPlace) {
        toast(TeamOnTheRoad);
        return;
    }
    // Routes are looked up in the store of the city the team stands in, with this card's place as
    // the destination. The store is refreshed against the current game time before its roads are
    // read.
    auto store = Escort::DartStoreMgr::Instance().GetDartStore(team->curPlace->Id);
    store->Refresh(*engine->lifeTime(), false);
    const auto roads = store->GetDartRoads(place->Id);
    if (!roads || roads->empty()) {
        toast(NoRoute);
        return;
    }
    // The trip only describes the two ends; the roads to travel are passed separately to the
    // journey. Both the place objects and their ids are filled in.
    auto trip = std::make_shared<Escort::RouteTask>();
    trip->From = team->curPlace;
    trip->To = place;
    trip->fromID = team->curPlace->Id;
    trip->toID = place->Id;
    auto journey = Escort::OnGoingRouteTask::Create(trip, team, *roads);
    journey->speed = Escort::OnGoingRouteTask::DefaultSpeed;
    // addTask can still refuse the journey, so success is announced, and the team list opened,
    // only after it accepts.
    if (!engine->onGoingDartMgr()->addTask(journey)) {
        toast(TeamOnTheRoad);
        return;
    }
    toast(TeamSetOff);
    if (auto ui = GameEntry::UI()) {
        // The plain open: a team list already open keeps its argument.
        UIExtension::OpenUIForm(*ui, EUIFormId::UIRecruitedTeam, DetailRows::ListOf(allTeams()));
    }
}

} // namespace HotfixGamePlay::UI
