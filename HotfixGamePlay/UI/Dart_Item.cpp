// An escort commission's card.
#include "HotfixGamePlay/UI/Dart_Item.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;

namespace {

// Fills a card from an escort commission and a team, then lets the player confirm and start the
// journey. BindDartTask stores the pair and writes the labels; the button opens a dialogue with a
// single choice, and that choice leads to BeginDart, which works on the stored pair. The day
// estimate, the start and the map each ask DartRoads for the route anew, so nothing here caches
// it. Widgets are bound once, by whichever of Awake and BindDartTask comes first.
std::string itemName(int32_t id)
{
    const auto tables = Items::ItemConfig::Tables();
    const auto item = tables && tables->TbItem ? tables->TbItem->GetOrDefault(id) : nullptr;
    // An id the table does not know, or a table not loaded, shows as the plain number, so the text
    // still names something.
    return item ? item->Name : std::to_string(id);
}

std::string bracketed(const std::string& name, int64_t count)
{
    return fmt::format("<b>[{0}x{1}]</b>", name, count);
}

} // namespace

// Entry for entry the order of the widgets in GetBindComponents, with the button in sixth place in
// both; a widget added or moved in one has to be changed in the other too.
std::vector<std::string> Dart_Item::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {text, text, text, text, text, "Main.Runtime.UIButtonSuper", text};
}

void Dart_Item::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Type, m_TxtM_Name, m_TxtM_DartDescription, m_TxtM_DartLevel, m_TxtM_Description,
                       m_Btn_Explore, m_TxtM_Explore);
}

void Dart_Item::Awake()
{
    ensureBound();
}

void Dart_Item::ensureBound()
{
    CardBinding::BindOnce(*this, m_Bound, nullptr, {{&Dart_Item::m_Btn_Explore, &Dart_Item::Btn_ExploreEvent}});
}

void Dart_Item::BindDartTask(const std::shared_ptr<Escort::DartTask>& task, const Recruit::RecruitTeamPtr& team)
{
    ensureBound();
    // Both fields are set before any label is written, because getDartDays below reads _dartTask
    // and not the parameter.
    _dartTask = task;
    _team = team;
    // The pair is stored even when there is nothing to show; the labels then keep their earlier
    // text, and BeginDart refuses a null commission.
    if (!task || !task->Rule) {
        return;
    }
    const auto& rule = *task->Rule;
    ItemForms::SetText(m_TxtM_Name, fmt::format("预计 {0}天", getDartDays()));
    const std::string type = cfg::TbDartRule::DartTypeName(rule.DartType);
    ItemForms::SetText(m_TxtM_Type, type);
    ItemForms::SetText(m_TxtM_DartLevel, CardBinding::DangerLevelText(rule.PreciousLevel));
    const std::string from = task->From ? task->From->Name : std::string();
    const std::string to = task->To ? task->To->Name : std::string();
    ItemForms::SetText(m_TxtM_DartDescription, "押送" + type + " " + from + "至" + to + "  完成将获得" +
                                                   dartRewardText(*task) + " 失败需要赔付" + dartPunishText(*task));
    ItemForms::SetText(m_TxtM_Description, rule.Description);
}

std::vector<cfg::GamePlaceRoad> Dart_Item::DartRoads(const Escort::DartTask& task)
{
    if (!task.From || !task.To) {
        return {};
    }
    // The store is looked up by the city of departure and the roads in it by the destination, so
    // swapping the two ids would ask for another route. A missing store or route both end as an
    // empty list, which callers take as unreachable.
    auto store = Escort::DartStoreMgr::Instance().GetDartStore(task.From->Id);
    if (!store) {
        return {};
    }
    auto roads = store->GetDartRoads(task.To->Id);
    return roads ? *roads : std::vector<cfg::GamePlaceRoad>{};
}

std::string Dart_Item::dartRewardText(const Escort::DartTask& task)
{
    std::string text;
    if (!task.Rule) {
        return text;
    }
    const auto& rule = *task.Rule;
    for (size_t i = 0; i < rule.RewardItem.size(); ++i) {
        // The two lists are matched by index and may differ in length: with two reward items and
        // the single count 2, the first shows x2 and the second x0. Counts beyond the items are
        // ignored.
        const int32_t count = i < rule.RewardCount.size() ? rule.RewardCount[i] : 0;
        if (i > 0) {
            text += " ";
        }
        text += bracketed(itemName(rule.RewardItem[i]), count);
    }
    return text;
}

// Without an engine, a wallet or a default money item the name stays empty but the value is still
// shown: a DartValue of 500 gives "<b>[x500]</b>".
std::string Dart_Item::dartPunishText(const Escort::DartTask& task)
{
    std::string money;
    if (auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeData()) {
        const auto& wallet = engine->lifeData()->moneyInventory;
        if (wallet && wallet->DefaultMoneyItem()) {
            money = wallet->DefaultMoneyItem()->Name;
        }
    }
    return bracketed(money, task.DartValue);
}

int32_t Dart_Item::getDartDays() const
{
    if (!_dartTask) {
        return 0;
    }
    // An unreachable destination has no route, so no estimate: 0 days.
    const auto roads = DartRoads(*_dartTask);
    auto engine = Life::LifeEngine::GetInstance();
    if (roads.empty() || !engine || !engine->lifeTime()) {
        return 0;
    }
    // Uses the time speed at the moment of the call, so the label written in BindDartTask holds
    // the estimate as of that bind.
    return Escort::OnGoingDartMgr::EstimateDays(Escort::OnGoingRouteTask::RouteLength(roads),
                                                engine->lifeTime()->TimeSpeed());
}

void Dart_Item::Btn_ExploreEvent()
{
    showMenuDialog();
}

void Dart_Item::showMenuDialog()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    auto line = std::make_shared<DialogueLine>();
    line->title = MenuTitle;
    // The dialogue keeps this callback until it is answered, so it holds the card, the commission
    // and the team weakly and does not prolong the life of any of them.
    std::weak_ptr<Dart_Item> weak = std::static_pointer_cast<Dart_Item>(shared_from_this());
    // The commission and team asked about, whichever the card shows by the time of the answer.
    std::weak_ptr<Escort::DartTask> asked = _dartTask;
    std::weak_ptr<Recruit::RecruitTeam> askedTeam = _team;
    line->choices.push_back(DialogueChoice{TakeChoice, [weak, asked, askedTeam]() {
                                               auto self = weak.lock();
                                               // A card bound to another commission or team while
                                               // the dialogue was open ignores the answer. Should
                                               // the card hold no commission and the one asked
                                               // about be gone, both sides are null and compare
                                               // equal; BeginDart then turns it down itself.
                                               if (self && Platform::Engine::IsAlive(self) &&
                                                   self->_dartTask == asked.lock() && self->_team == askedTeam.lock()) {
                                                   self->BeginDart();
                                               }
                                           }});
    UIExtension::OpenUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog, Platform::Core::Object(line));
}

// Every check comes before the first change: until addTask accepts the task, neither the team's
// state nor the open forms are touched, so a refusal leaves the card ready for another try.
bool Dart_Item::BeginDart()
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!_dartTask || !_team || !engine || !engine->onGoingDartMgr()) {
        return false;
    }
    const auto roads = DartRoads(*_dartTask);
    if (roads.empty()) {
        UIExtension::ShowToast(NoRoute, 3000);
        return false;
    }
    auto task = Escort::OnGoingRouteTask::Create<Escort::OnGoingDartTask>(_dartTask, _team, roads);
    // A team already on a journey is refused and keeps its state; the form stays for another team.
    if (!engine->onGoingDartMgr()->addTask(task)) {
        Platform::Core::Log::Info("The team " + _team->name + " is on its way already and takes no commission");
        return false;
    }
    // Set only after addTask has accepted, and before the event goes out, so that a listener
    // reading the team finds it Moving already.
    _team->curState = Recruit::TeamState::Moving;
    UIExtension::ShowToast(SetOff, 3000);
    if (auto messenger = GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_RECRUITED_CHANGE, Platform::Core::Object());
    }
    Items::ItemNotices::Close(ConstantUI::EUIFormId::UIDartStore);
    return true;
}

void Dart_Item::ViewDartMap()
{
    auto ui = GameEntry::UI();
    if (!ui || !_dartTask) {
        return;
    }
    auto param = std::make_shared<OpenMapPanelParam>();
    param->dartTeam = _team;
    // DartRoads returns its own copies by value, so each road gets a shared object that lives as
    // long as the map's parameter needs it. For an unreachable city the list is empty and the map
    // still opens with the team.
    for (const auto& road : DartRoads(*_dartTask)) {
        param->dartRoads.push_back(std::make_shared<cfg::GamePlaceRoad>(road));
    }
    UIExtension::OpenOrRefocusUIForm(*ui, ConstantUI::EUIFormId::UIMapPanel, Platform::Core::Object(param));
    Items::ItemNotices::Close(ConstantUI::EUIFormId::UIDartStore);
    Items::ItemNotices::Close(ConstantUI::EUIFormId::UIRecruitedTeam);
}

} // namespace HotfixGamePlay::UI
