// The team operations menu and its entries' actions.
#include "HotfixGamePlay/Commands/OpenTeamMenu.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Commands/ExploreTeamSelect.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"
#include "Platform/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using HotfixCommon::EUIFormId;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;
using Recruit::RecruitTeamPtr;
using Recruit::TeamState;

namespace {

// Builds the team operations menu and carries out what its entries do. Resolve takes the team from
// argument 0, and Entries pairs each label with a static action bound to that team, so the action
// reads the team's state when it is chosen, not when the menu was built. Membership is kept on two
// sides, the team's roles and each member's Team link; ApplyChangeRole and DoDismiss update the
// links and then announce the change. Both work on the recruit store, which is fetched anew from
// the life engine on each use and is null without an engine.
std::shared_ptr<Recruit::RecruitStore> recruitStore()
{
    const auto engine = Life::LifeEngine::GetInstance();
    return engine ? engine->lifeRecruit() : nullptr;
}

// The team's place in the agency's list; -1 when it is not listed.
std::ptrdiff_t teamIndex(const RecruitTeamPtr& team)
{
    const auto store = recruitStore();
    if (!store) {
        return -1;
    }
    const auto& teams = store->Teams();
    // Shared pointers are compared, so only the very same team object matches, not one with equal
    // contents.
    const auto at = std::find(teams.begin(), teams.end(), team);
    return at == teams.end() ? -1 : at - teams.begin();
}

// An entry whose action acts on this call's team.
UI::DialogueChoice entry(std::string text, void (*action)(const RecruitTeamPtr&), const RecruitTeamPtr& team)
{
    // The lambda holds its own copy of the shared pointer, which keeps the team alive for as long
    // as the menu entry exists.
    return {std::move(text), [action, team] { action(team); }};
}

} // namespace

// The team must not be null; Resolve tests it before calling. An idle team at a place, second in
// the agency's list, gets nine entries: three for the city, the member change, the three constant
// ones, the event toggle and the dismissal. The first team, when not idle, gets just the three
// constant ones.
std::vector<UI::DialogueChoice> OpenTeamMenu::Entries(const RecruitTeamPtr& team)
{
    const bool idle = team->curState == TeamState::Idle;
    const bool inCity = idle && team->curPlace;
    std::vector<UI::DialogueChoice> entries;
    if (inCity) {
        entries.push_back(entry("接镖", &OpenTeamMenu::BeginDart, team));
        entries.push_back(entry("委托", &OpenTeamMenu::BeginCommission, team));
        entries.push_back(entry("买卖商品", &OpenTeamMenu::OpenTradingMenu, team));
    }
    if (idle) {
        entries.push_back(entry("调整队伍", &OpenTeamMenu::BeginChangeRole, team));
    }
    entries.push_back(entry("管理货物", &OpenTeamMenu::ManageInventory, team));
    entries.push_back(entry("跟踪当前位置", &OpenTeamMenu::ViewDartMap, team));
    entries.push_back(entry(team->isAI ? "关闭自动跑镖" : "开启自动跑镖", &OpenTeamMenu::SwitchTeamAIState, team));
    // The first team always shows its events (the recruits' upkeep sets it back).
    if (teamIndex(team) > 0) {
        // Index 0 and the -1 of an unlisted team both fail the test above, so neither gets this
        // entry.
        entries.push_back(
            entry(team->isInteractive ? "关闭事件对话" : "开启事件对话", &OpenTeamMenu::SwitchTeamInteractState, team));
    }
    if (idle) {
        entries.push_back(entry("解散", &OpenTeamMenu::BeginDismiss, team));
    }
    return entries;
}

Task<Object> OpenTeamMenu::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const auto team = CommandHelper::Argument(args, 0, "OpenTeamMenu").As<Recruit::RecruitTeam>();
    // A missing team or an argument of another type shows no menu, yet the command still finishes
    // normally.
    if (team) {
        CommandMenu::Show("镖队操作", Entries(team));
    }
    return CommandHelper::Done(this);
}

void OpenTeamMenu::BeginDart(const RecruitTeamPtr& team)
{
    // Tested again although Entries offers this only at a place: the team may have left while the
    // menu was open, and the method is also public.
    if (!team->curPlace) {
        return;
    }
    auto param = std::make_shared<UI::OpenDartStoreParam>();
    param->Store = Escort::DartStoreMgr::Instance().GetDartStore(team->curPlace->Id);
    param->Team = team;
    Items::ItemNotices::Open(EUIFormId::UIDartStore, Object(param));
}

void OpenTeamMenu::BeginCommission(const RecruitTeamPtr& team)
{
    ExploreTeamSelect::OpenExplorePanel(team);
}

void OpenTeamMenu::OpenTradingMenu(const RecruitTeamPtr& team)
{
    if (!team->curPlace) {
        return;
    }
    // Goes through the command's registered name instead of calling its class. Argument 0 is the
    // place id and argument 1 is a list of teams, here with a single element.
    CommandMenu::Run("OpenTradingMenu", "",
                     Platform::Core::MakeList(team->curPlace->Id, Platform::Core::MakeList(team)));
}

bool OpenTeamMenu::isCharacterInvalid(const Recruit::RecruitCharacter& character)
{
    return character.GetTeam() != nullptr;
}

void OpenTeamMenu::BeginChangeRole(const RecruitTeamPtr& team)
{
    const auto store = recruitStore();
    if (!store) {
        return;
    }
    auto args = std::make_shared<UI::OpenCharacterSelectorArgs>();
    args->selected = std::make_shared<UI::CharacterList>();
    args->disabled = std::make_shared<UI::CharacterList>();
    // Current members go into selected here, and the loop over the hired characters also puts them
    // into disabled when their Team link is set.
    for (const auto& member : team->roles) {
        args->selected->push_back(member->Character);
    }
    args->count = MaxMembers;
    for (const auto& hired : store->RecruitedCharacters()) {
        args->list.push_back(hired->Character);
        // Members of every team, this one's own included.
        if (isCharacterInvalid(*hired)) {
            args->disabled->push_back(hired->Character);
        }
    }
    // Runs after this method has returned, so it captures the team by value and ApplyChangeRole
    // fetches the store again. The returned bool is dropped; a refusal shows up only in the log.
    args->onSelect = [team](const UI::CharacterList& chosen) {
        ApplyChangeRole(team, chosen);
    };
    Items::ItemNotices::Open(EUIFormId::UICharacterSelector, Object(args));
}

// Matches the chosen characters to hired ones by id, checks the outcome, and only then touches any
// link, so each early return leaves both sides of the membership as they were. An empty choice
// passes the checks and leaves the team without members.
bool OpenTeamMenu::ApplyChangeRole(const RecruitTeamPtr& team,
                                   const std::vector<std::shared_ptr<cfg::GameCharacter>>& chosen)
{
    const auto store = recruitStore();
    if (!store || !team) {
        return false;
    }
    // The set removes repeats: picks with ids 7, 7 and 3 count as two. Null picks are skipped, and
    // an id that no hired character has is dropped without a warning.
    std::set<int32_t> ids;
    for (const auto& character : chosen) {
        if (character) {
            ids.insert(character->Id);
        }
    }
    // In the hired list's order, whatever the order of picking.
    std::vector<Recruit::RecruitCharacterPtr> members;
    for (const auto& hired : store->RecruitedCharacters()) {
        if (hired->Character && ids.contains(hired->Character->Id)) {
            members.push_back(hired);
        }
    }
    // Nobody belongs to two teams, and a team has at most MaxMembers.
    for (const auto& member : members) {
        const auto other = member->GetTeam();
        if (other && other != team) {
            Platform::Core::Log::Warning(fmt::format("The members of {0} are not changed: {1} belongs to {2}",
                                                     team->name, member->Character->Name, other->name));
            return false;
        }
    }
    // Counts what is left after repeats and unhired picks are gone, so eight picks with two
    // repeats make six members and pass.
    if (members.size() > static_cast<size_t>(MaxMembers)) {
        Platform::Core::Log::Warning(fmt::format("The members of {0} are not changed: {1} chosen, at most {2}",
                                                 team->name, members.size(), MaxMembers));
        return false;
    }
    // Old links must be cleared before the new ones are set. A member who stays goes through both
    // loops, and the reverse order would leave that member in roles but without a Team.
    for (const auto& member : team->roles) {
        member->Team.reset();
    }
    for (const auto& member : members) {
        member->Team = team;
    }
    // The move empties members, so it has to come after the loop that sets the links.
    team->roles = std::move(members);
    CommandMenu::SendRecruitedChange();
    return true;
}

void OpenTeamMenu::ManageInventory(const RecruitTeamPtr& team)
{
    Items::ItemNotices::Open(EUIFormId::UITeamInventory, Object(team->inventory));
}

void OpenTeamMenu::ViewDartMap(const RecruitTeamPtr& team)
{
    auto param = std::make_shared<UI::OpenMapPanelParam>();
    param->dartTeam = team;
    // The world map stays open behind the game screen for the whole game: a plain open would keep
    // what it shows, so the open map is handed the team to follow.
    Items::ItemNotices::OpenOrRefocus(EUIFormId::UIMapPanel, Object(param));
    // The map is already requested at this point; without a UI component or an open team list
    // there is just nothing to close.
    if (const auto ui = HotfixFramework::Runtime::GameEntry::UI()) {
        using HotfixFramework::Runtime::UIExtension;
        if (auto list = UIExtension::GetUIForm(*ui, EUIFormId::UIRecruitedTeam)) {
            UIExtension::CloseUIForm(*ui, list);
        }
    }
}

void OpenTeamMenu::SwitchTeamAIState(const RecruitTeamPtr& team)
{
    team->isAI = !team->isAI;
    CommandMenu::Toast(team->isAI ? "已开启" : "已关闭");
}

void OpenTeamMenu::SwitchTeamInteractState(const RecruitTeamPtr& team)
{
    team->isInteractive = !team->isInteractive;
    CommandMenu::Toast(team->isInteractive ? "已开启" : "已关闭");
}

void OpenTeamMenu::BeginDismiss(const RecruitTeamPtr& team)
{
    // The team is still listed while the question is shown. The cancel choice carries an empty
    // action, so it changes nothing.
    CommandMenu::Show("确认解散", {entry("确认", &OpenTeamMenu::DoDismiss, team), UI::DialogueChoice{"取消", {}}});
}

void OpenTeamMenu::DoDismiss(const RecruitTeamPtr& team)
{
    const auto store = recruitStore();
    // std::erase returns how many entries it removed. Zero means the team was already gone, so a
    // second confirmation neither frees members nor sends the event again.
    if (!store || std::erase(store->Teams(), team) == 0) {
        return;
    }
    // The menu entry's copy of the pointer keeps the team alive after it leaves the list, so its
    // roles can still be read. The members stay in the store's hired list and can then be chosen
    // for another team.
    for (const auto& member : team->roles) {
        member->Team.reset();
    }
    CommandMenu::SendRecruitedChange();
}

} // namespace HotfixGamePlay::Commands
