// The battle view (UIBattlePanel, id 24): the player's fighters and the enemies with live hit-point
// and energy bars, and the log of an automatic battle it runs on its own battle manager. When the
// battle is decided it announces the result, runs the rule's reward or punishment and lets the
// player dismiss it (or closes itself after the set-up's time-out); the dismissal restores the
// fighters as the set-up asks. The clock stands still while it is open, and closing it reports the
// result through the set-up's onBattleEnd. A view closed before its battle is decided stops that
// battle: it reports Canceled, and nothing of that battle (reward, punishment, log) runs later.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Battle/BattleManager.h"
#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
class ScrollRect;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIBattlePanel : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIBattlePanel";
    static constexpr const char* FighterTemplate = "Btn_Battle_Character";
    static constexpr const char* LogTemplate = "Log_Item";
    static constexpr const char* Victory = "战斗胜利";
    static constexpr const char* Defeat = "战斗失败";
    static constexpr const char* DefeatedSuffix = "被击败";
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UIBattlePanel() = default;
    UIBattlePanel(const UIBattlePanel& other) : UIFixBaseForm(other) {}
    ~UIBattlePanel() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes a BattleStartConfig and starts its battle; anything else closes the view (with the
    // fade) and nothing is reported.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    // Dismisses the view (with the fade) and restores the fighters.
    void Btn_ConfirmEvent();
    // The same, when the set-up has a positive close time-out; nothing otherwise.
    void AutoCloseOnEnd();
    // Opens the character sheet of a fighter, read only.
    void viewRoleDetail(const Battle::BattleCharacterPtr& role);

    const std::shared_ptr<Battle::BattleStartConfig>& config() const { return battleConfig; }
    int32_t Result() const { return result; }
    const std::vector<std::string>& Logs() const { return logs; }
    const std::vector<Battle::BattleCharacterPtr>& SelfTeam() const { return selfTeam; }
    const std::vector<Battle::BattleCharacterPtr>& EnemyTeam() const { return enemyTeam; }
    // Whether the game clock was already stopped when the view opened.
    bool OriginLifeStopped() const { return originLifeStopped; }

    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Self;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Enemy;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Logs;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetCharacterByIndex(Platform::UI::LoopListView& list, int index);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetEnemyByIndex(Platform::UI::LoopListView& list, int index);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    std::shared_ptr<Platform::UI::LoopListViewItem>
    fighterItem(Platform::UI::LoopListView& list, const std::vector<Battle::BattleCharacterPtr>& team, int index);

    void onBattleLogUpdate(const std::shared_ptr<Battle::BattleSkillAction>& action,
                           const std::shared_ptr<Battle::BattleEffectResult>& effectResult);
    void onRoundStart(const Battle::BattleCharacterPtr& role);
    void onRoleDie(const std::vector<Battle::BattleCharacterPtr>& roles);
    void processBattleEnd();
    void recordTime();
    void setConfirmInteractable(bool interactable);
    void cancelAutoClose();

    // Shows the newest line once the list has laid out the lines added (one frame later).
    static Platform::Tasks::Task<void> refresh(std::weak_ptr<UIBattlePanel> self, uint64_t generation);
    // The battle of one opening; every step after a wait checks that the view still shows it.
    static Platform::Tasks::Task<void> startBattle(std::weak_ptr<UIBattlePanel> self, uint64_t generation,
                                                   std::shared_ptr<Battle::BattleStartConfig> config,
                                                   std::shared_ptr<Battle::BattleManager> manager,
                                                   Platform::Tasks::CancellationToken stop);
    static Platform::Tasks::Task<void> closeLater(std::weak_ptr<UIBattlePanel> self, uint64_t generation,
                                                  int32_t milliseconds, Platform::Tasks::CancellationToken token);

    std::shared_ptr<Battle::BattleStartConfig> battleConfig;
    std::shared_ptr<Battle::BattleManager> battleManager;
    // A BattleState value; Canceled (3) from every opening until the battle is decided.
    int32_t result = 3;
    std::shared_ptr<Platform::UI::ScrollRect> scrollRect;
    std::vector<Battle::BattleCharacterPtr> selfTeam;
    std::vector<Battle::BattleCharacterPtr> enemyTeam;
    std::vector<std::string> logs;
    std::shared_ptr<Platform::Tasks::CancellationTokenSource> closeCTS;
    bool originLifeStopped = true;
    // The view's hold on the clock while it is open.
    Life::LifeTime::Hold m_ClockHold;
    // Stops the battle on show when the view closes before it is decided.
    std::shared_ptr<Platform::Tasks::CancellationTokenSource> m_BattleCTS;
    // The battle manager is still running a battle (possibly one being stopped).
    bool m_BattleRunning = false;
    // Bumped by every opening and closing: work of an earlier opening stops at its next step.
    uint64_t m_Generation = 0;
};

} // namespace HotfixGamePlay::UI
