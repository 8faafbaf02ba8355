// The battle view.
#include "HotfixGamePlay/UI/UIBattlePanel.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/UIBattleItems.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace HotfixGamePlay::UI {

using Battle::BattleCharacterPtr;
using Battle::BattleManager;
using Battle::BattleState;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::CancellationTokenSource;
using Platform::Tasks::Task;

namespace {

// Kept as a plain integer because result and the onBattleEnd callback carry the battle's state as
// int32_t, not as BattleState.
constexpr int32_t kCanceled = static_cast<int32_t>(BattleState::Canceled);

} // namespace

// The battle and the auto-close hold the view weakly, so it can be destroyed while they still
// wait. OnClose drops both sources; this cancels them for a view that goes away without it.
UIBattlePanel::~UIBattlePanel()
{
    if (m_BattleCTS) {
        m_BattleCTS->Cancel();
    }
    if (closeCTS) {
        closeCTS->Cancel();
    }
}

// The position here is the index GetBindComponents reads: 0 the title, 1 to 3 the own, enemy and
// log lists, 4 the confirm button, 5 its label. Change both together; the three lists share one
// kind, so swapping them would not show up as a wrong type.
std::vector<std::string> UIBattlePanel::BindKinds() const
{
    const std::string list = "Platform.UI.LoopListView";
    const std::string text = "Platform.UI.Text";
    return {text, list, list, list, "Main.Runtime.UIButtonSuper", text};
}

void UIBattlePanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    // A view without the tool is left with null widgets, so code that uses the lists or the button
    // has to test them first.
    if (!tool) {
        return;
    }
    using Platform::UI::LoopListView;
    using Platform::UI::Text;
    m_TxtM_Title = tool->GetBindComponent<Text>(0);
    m_HListS_Self = tool->GetBindComponent<LoopListView>(1);
    m_HListS_Enemy = tool->GetBindComponent<LoopListView>(2);
    m_VListS_Logs = tool->GetBindComponent<LoopListView>(3);
    m_Btn_Confirm = tool->GetBindComponent<UIButtonSuper>(4);
    m_TxtM_Confirm = tool->GetBindComponent<Text>(5);
}

void UIBattlePanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // Weak, because the view owns the button and the lists: a strong pointer in one of their
    // callbacks would form a cycle and keep the view alive.
    std::weak_ptr<UIBattlePanel> weak = std::static_pointer_cast<UIBattlePanel>(shared_from_this());
    // Log rows once made are never recycled, so each keeps its measured height.
    Platform::UI::LoopListViewInitParam keepRows;
    keepRows.distanceForRecycle0 = std::numeric_limits<float>::max();
    keepRows.distanceForRecycle1 = std::numeric_limits<float>::max();
    StartFormList(m_VListS_Logs, weak, &UIBattlePanel::OnGetItemByIndex, "battle view's log", keepRows);
    StartFormList(m_HListS_Self, weak, &UIBattlePanel::OnGetCharacterByIndex, "battle view's own side");
    StartFormList(m_HListS_Enemy, weak, &UIBattlePanel::OnGetEnemyByIndex, "battle view's enemy side");
    // refresh scrolls through this component, which must sit on the same object as the log list.
    // Without it the lines are still listed, but nothing scrolls to the newest.
    if (m_VListS_Logs && m_VListS_Logs->gameObject()) {
        scrollRect = m_VListS_Logs->gameObject()->GetComponent<Platform::UI::ScrollRect>();
    }
    battleManager = std::make_shared<BattleManager>();
    logs.clear();
    if (m_Btn_Confirm) {
        m_Btn_Confirm->onClick().AddListener([weak]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->Btn_ConfirmEvent();
            }
        });
    }
}

// Teams, log and result are reset before the battle starts, because its callbacks write to the
// same fields. The generation is raised first, so tasks left from an earlier opening fail their
// check.
void UIBattlePanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    ++m_Generation;
    auto config = userData.As<Battle::BattleStartConfig>();
    if (!config) {
        Close();
        return;
    }
    battleConfig = config;
    selfTeam.clear();
    enemyTeam.clear();
    // Null roles are skipped; every TeamID other than 0 counts as an enemy. Teams 0, 1, 0, 2 give
    // two own fighters and two enemies, each side in the set-up's order.
    for (const auto& role : config->Roles) {
        if (!role) {
            continue;
        }
        (role->TeamID == 0 ? selfTeam : enemyTeam).push_back(role);
    }
    logs.clear();
    // OnClose leaves the last answer in place, so without this a view closed early would report
    // the previous battle's state.
    result = kCanceled;
    // Only the fighter lists are updated here; the emptied log reaches its list through refresh
    // below.
    for (const auto& list : {m_HListS_Self, m_HListS_Enemy}) {
        if (list && list->initialized()) {
            const auto& team = list == m_HListS_Self ? selfTeam : enemyTeam;
            list->SetListItemCount(static_cast<int>(team.size()), true);
            list->RefreshAllShownItem();
        }
    }
    const std::weak_ptr<UIBattlePanel> weak = std::static_pointer_cast<UIBattlePanel>(shared_from_this());
    refresh(weak, m_Generation).Forget();
    // A manager whose last battle is still being stopped (a view closed during its battle and
    // opened again within the frame) would mix the two battles: that battle keeps the old one.
    if (m_BattleRunning || !battleManager) {
        battleManager = std::make_shared<BattleManager>();
    }
    // Each opening needs its own source, since one that OnClose has cancelled stays cancelled.
    m_BattleCTS = std::make_shared<CancellationTokenSource>();
    // The task gets its own copies of the set-up, the manager and the token, so a later opening
    // that replaces the members does not change what this battle works on.
    startBattle(weak, m_Generation, config, battleManager, m_BattleCTS->Token()).Forget();
    recordTime();
}

void UIBattlePanel::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    // An opening that made the count 1 is closed at 2 and the next one runs at 3, so a task that
    // still holds 1 matches neither.
    ++m_Generation;
    cancelAutoClose();
    // A battle not decided yet is stopped: it ends Canceled at its next wait and pays nothing.
    if (m_BattleCTS) {
        m_BattleCTS->Cancel();
        m_BattleCTS.reset();
    }
    // Set-up and answer go into locals because the callback may open this view again, and OnOpen
    // overwrites both members. The local pointer also keeps the set-up alive until its callback
    // returns.
    auto config = std::move(battleConfig);
    battleConfig = nullptr;
    const int32_t answer = result;
    // A clock the view stopped runs again.
    m_ClockHold.reset();
    originLifeStopped = true;
    // A refused opening has no set-up and so reports nothing. The clock hold is released above, so
    // an opening made from the callback reads the clock's own state.
    if (config && config->onBattleEnd) {
        // Last: the opener may open the next battle from here.
        config->onBattleEnd(answer);
    }
}

void UIBattlePanel::recordTime()
{
    // An earlier showing's hold first: the clock's state before it is the one to record.
    m_ClockHold.reset();
    auto clock = Life::GameState::Clock();
    // Read before HoldStill, or the view would record its own stop. A missing clock counts as
    // stopped and is not held.
    originLifeStopped = !clock || clock->Stopped();
    m_ClockHold = clock ? clock->HoldStill() : nullptr;
}

void UIBattlePanel::setConfirmInteractable(bool interactable)
{
    if (m_Btn_Confirm) {
        m_Btn_Confirm->SetInteractable(interactable);
    }
}

// Cancelling makes closeLater leave through its exception. With no wait pending this does nothing.
void UIBattlePanel::cancelAutoClose()
{
    if (closeCTS) {
        closeCTS->Cancel();
        closeCTS.reset();
    }
}

// Makes the rows of both fighter lists. An index outside the team gives null; a row without a
// Btn_Battle_Character is returned unbound, so the list still gets its item.
std::shared_ptr<Platform::UI::LoopListViewItem>
UIBattlePanel::fighterItem(Platform::UI::LoopListView& list, const std::vector<BattleCharacterPtr>& team, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= team.size()) {
        return nullptr;
    }
    const BattleCharacterPtr role = team[static_cast<size_t>(index)];
    auto item = list.NewListViewItem(FighterTemplate);
    if (!item) {
        return nullptr;
    }
    auto view = item->gameObject() ? item->gameObject()->GetComponent<Btn_Battle_Character>() : nullptr;
    if (!view) {
        return item;
    }
    if (auto button = view->button()) {
        // A row can be reused for another fighter, so the old listener has to go first; otherwise
        // one click would open the sheets of earlier fighters too.
        button->onClick().RemoveAllListeners();
        std::weak_ptr<UIBattlePanel> weak = std::static_pointer_cast<UIBattlePanel>(shared_from_this());
        // Weak, so a listener left on a row does not keep a fighter of a finished battle alive.
        std::weak_ptr<Battle::BattleCharacter> weakRole = role;
        button->onClick().AddListener([weak, weakRole]() {
            auto self = weak.lock();
            auto fighter = weakRole.lock();
            if (self && fighter && Platform::Engine::IsAlive(self)) {
                self->viewRoleDetail(fighter);
            }
        });
    }
    view->BindBattleCharacter(role);
    return item;
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIBattlePanel::OnGetCharacterByIndex(Platform::UI::LoopListView& list,
                                                                                     int index)
{
    return fighterItem(list, selfTeam, index);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIBattlePanel::OnGetEnemyByIndex(Platform::UI::LoopListView& list,
                                                                                 int index)
{
    return fighterItem(list, enemyTeam, index);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIBattlePanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                int index)
{
    if (index < 0 || static_cast<size_t>(index) >= logs.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(LogTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    if (auto label = go->GetComponentInChildren<Platform::UI::Text>(true)) {
        label->SetText(logs[static_cast<size_t>(index)]);
    }
    // The row needs its list and index to report a height change. Entries do differ in height:
    // onBattleLogUpdate joins action and effect with a line break.
    if (auto row = go->GetComponent<UIBattleLog>()) {
        row->BindList(&list, index);
    }
    return item;
}

// With Mutation false the sheet lists just the filled equipment stacks and opens no chooser for an
// empty slot.
void UIBattlePanel::viewRoleDetail(const BattleCharacterPtr& role)
{
    auto ui = GameEntry::UI();
    if (!ui || !role) {
        return;
    }
    auto arg = std::make_shared<OpenCharacterDetailArg>();
    arg->Character = role->character;
    arg->LifeData = role->LifeData;
    arg->Mutation = false;
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UICharacterDetail, Object(arg));
}

// startBattle keeps the button disabled until the battle has a state, so a click does not restore
// the fighters in the middle of the fight.
void UIBattlePanel::Btn_ConfirmEvent()
{
    Close();
    processBattleEnd();
}

void UIBattlePanel::AutoCloseOnEnd()
{
    // A null set-up means OnClose has already run and there is nothing left to dismiss.
    if (battleConfig && battleConfig->closeTimeoutOnEnd > 0) {
        Close();
        processBattleEnd();
    }
}

void UIBattlePanel::processBattleEnd()
{
    // The fade keeps the set-up until the view is really closed.
    if (!battleConfig) {
        return;
    }
    battleConfig->RestoreFighters();
}

void UIBattlePanel::onRoundStart(const BattleCharacterPtr& /*role*/)
{
    // A spacer before every fighter's turn but the first.
    if (!logs.empty()) {
        logs.emplace_back("\n");
    }
}

void UIBattlePanel::onBattleLogUpdate(const std::shared_ptr<Battle::BattleSkillAction>& action,
                                      const std::shared_ptr<Battle::BattleEffectResult>& effectResult)
{
    if (!action || !effectResult) {
        return;
    }
    // One entry per effect, each repeating the action's text: a skill with two effects adds two
    // entries. An action without a target adds none.
    for (const auto& effect : effectResult->effects) {
        if (effect && action->target) {
            logs.push_back(fmt::format("{0}\n{1}", action->ToString(), effect->EffectDescription()));
        }
    }
    refresh(std::static_pointer_cast<UIBattlePanel>(shared_from_this()), m_Generation).Forget();
}

void UIBattlePanel::onRoleDie(const std::vector<BattleCharacterPtr>& roles)
{
    if (roles.empty()) {
        return;
    }
    // Fighters who fall together share one line: A and B give "A,B被击败", each name in its own
    // colour tag. A null entry keeps its place with an empty name.
    std::string line;
    for (size_t i = 0; i < roles.size(); ++i) {
        if (i > 0) {
            line += ",";
        }
        line += "<color=#3E3633>" + (roles[i] ? roles[i]->Name() : std::string()) + "</color>";
    }
    // No refresh here; the line reaches the list when a later call of refresh sets the count from
    // logs.
    logs.push_back(line + DefeatedSuffix);
}

Task<void> UIBattlePanel::refresh(std::weak_ptr<UIBattlePanel> self, uint64_t generation)
{
    {
        // The inner block drops the strong pointer before the wait, so a pending frame does not
        // keep a closed view alive.
        auto form = self.lock();
        if (!form || form->m_Generation != generation) {
            co_return;
        }
        if (form->m_VListS_Logs && form->m_VListS_Logs->initialized()) {
            form->m_VListS_Logs->SetListItemCount(static_cast<int>(form->logs.size()), false);
        }
    }
    co_await Platform::Tasks::NextFrame();
    auto form = self.lock();
    // Checked again, because the view may have closed or been reopened within the frame. Position
    // 0 is the bottom, where the newest line stands.
    if (form && form->m_Generation == generation && form->scrollRect) {
        form->scrollRect->SetVerticalNormalizedPosition(0.0f);
    }
}

// Runs one opening to its end: disable the button, await the battle, store its state, reward or
// punish, refresh the log and arm the auto-close. It holds the view strongly only between waits.
Task<void> UIBattlePanel::startBattle(std::weak_ptr<UIBattlePanel> self, uint64_t generation,
                                      std::shared_ptr<Battle::BattleStartConfig> config,
                                      std::shared_ptr<BattleManager> manager, CancellationToken stop)
{
    // Still showing this opening's battle.
    const auto current = [&self, generation]() -> std::shared_ptr<UIBattlePanel> {
        auto form = self.lock();
        return form && form->m_Generation == generation && form->battleConfig ? form : nullptr;
    };
    BattleState state = BattleState::Canceled;
    try {
        {
            auto form = current();
            if (!form) {
                co_return;
            }
            form->setConfirmInteractable(false);
            // OnClose leaves this flag set, which is how OnOpen learns that the manager is still
            // winding down a battle.
            form->m_BattleRunning = true;
        }
        // The callbacks hold the view weakly and write only while it shows this battle.
        const auto onUpdate = [self, generation](std::shared_ptr<Battle::BattleSkillAction> action,
                                                 std::shared_ptr<Battle::BattleEffectResult> effects) {
            if (auto form = self.lock(); form && form->m_Generation == generation) {
                form->onBattleLogUpdate(action, effects);
            }
        };
        const auto onStart = [self, generation](BattleCharacterPtr role) {
            if (auto form = self.lock(); form && form->m_Generation == generation) {
                form->onRoundStart(role);
            }
        };
        const auto onDie = [self, generation](std::vector<BattleCharacterPtr> roles) {
            if (auto form = self.lock(); form && form->m_Generation == generation) {
                form->onRoleDie(roles);
            }
        };
        state = co_await BattleManager::DoBattle(manager, config, onUpdate, onStart, onDie, stop);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("The battle on show failed: ") + e.what());
        // A failed battle also frees its manager for the next opening; result stays Canceled.
        if (auto form = self.lock(); form && form->battleManager == manager) {
            form->m_BattleRunning = false;
        }
        co_return;
    }
    // Only the current manager's battle may clear the flag. If opening A is closed in mid-battle
    // and B brings a new manager, A's late end finds another manager here and leaves B's flag
    // alone.
    if (auto form = self.lock(); form && form->battleManager == manager) {
        form->m_BattleRunning = false;
    }
    auto form = current();
    // A view closed during the battle has answered Canceled and stopped it: nothing more of it.
    if (!form || stop.IsCancellationRequested()) {
        co_return;
    }
    // From here OnClose reports this state, even if the view closes while the reward or punishment
    // still runs.
    form->result = static_cast<int32_t>(state);
    form->setConfirmInteractable(true);
    const auto rule = config->Rule;
    auto env = Platform::Core::MakeEnv({{"battleConfig", Object(config)}});
    try {
        // A state other than Win or Lose shows no notice and runs no expression, but still goes on
        // to the refresh and the auto-close.
        if (state == BattleState::Win) {
            form->logs.emplace_back(Victory);
            UIExtension::ShowToast(Victory, ToastMs);
            // Let go before the wait, so a long reward does not keep a closed view alive.
            form.reset();
            // Named first: GCC 12 destroys a temporary argument of an awaited call twice.
            std::string reward = rule ? rule->Reward : std::string();
            co_await Expression::ExpressionHelper::ExecuteExpressionAsync(std::move(reward), env);
        } else if (state == BattleState::Lose) {
            UIExtension::ShowToast(Defeat, ToastMs);
            form.reset();
            std::string punishment = rule ? rule->Punishment : std::string();
            co_await Expression::ExpressionHelper::ExecuteExpressionAsync(std::move(punishment), env);
            // The view has to be looked up again after the wait; if it closed while the punishment
            // ran, the defeat line is dropped.
            if (auto shown = current()) {
                shown->logs.emplace_back(Defeat);
            }
        }
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("The battle's reward or punishment failed: ") + e.what());
        co_return;
    }
    form = current();
    if (!form) {
        co_return;
    }
    refresh(self, generation).Forget();
    const int32_t timeout = config->closeTimeoutOnEnd;
    // The wait starts after the reward or punishment has finished: 5000 gives five seconds from
    // then, not from the last blow. 0 or less leaves the view open until it is dismissed.
    if (timeout > 0) {
        form->cancelAutoClose();
        form->closeCTS = std::make_shared<CancellationTokenSource>();
        closeLater(self, generation, timeout, form->closeCTS->Token()).Forget();
    }
}

Task<void> UIBattlePanel::closeLater(std::weak_ptr<UIBattlePanel> self, uint64_t generation, int32_t milliseconds,
                                     CancellationToken token)
{
    try {
        co_await Platform::Tasks::Delay(milliseconds, Platform::Tasks::DelayType::Scaled, token);
    } catch (const Platform::Tasks::OperationCanceledException&) {
        co_return;
    }
    auto form = self.lock();
    // The token is tested once more for a cancel that came after the delay had ended but before
    // this line ran.
    if (form && form->m_Generation == generation && !token.IsCancellationRequested()) {
        form->AutoCloseOnEnd();
    }
}

} // namespace HotfixGamePlay::UI
