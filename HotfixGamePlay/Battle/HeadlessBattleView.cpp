// The battle view's headless stand-in.
#include "HotfixGamePlay/Battle/HeadlessBattleView.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/ConsoleBattle.h"
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"
#include "HotfixGamePlay/Life/GameState.h"

namespace HotfixGamePlay::Battle {

void HeadlessBattleView::Install()
{
    ConsoleBattleViewQueue::SetViewStandIn(
        [](std::shared_ptr<BattleStartConfig> config, Platform::Tasks::CancellationToken token) {
            return Fight(std::move(config), token);
        });
}

void HeadlessBattleView::Uninstall()
{
    ConsoleBattleViewQueue::SetViewStandIn(nullptr);
}

Platform::Tasks::Task<int32_t> HeadlessBattleView::Fight(std::shared_ptr<BattleStartConfig> config,
                                                         Platform::Tasks::CancellationToken token)
{
    if (!config) {
        co_return static_cast<int32_t>(BattleState::Canceled);
    }
    const auto clock = Life::GameState::Clock();
    // Held as the battle view holds it while open.
    auto hold = clock ? clock->HoldStill() : nullptr;
    // The view's environment for the reward is the set-up alone, as here without one; no team:
    // the view leaves the teams' states to the caller.
    const BattleState state = co_await ConsoleBattle::FightInBackground(config, nullptr, nullptr, token);
    if (state == BattleState::Win) {
        HotfixFramework::Runtime::UIExtension::ShowToast("战斗胜利", 3000);
    } else if (state == BattleState::Lose) {
        HotfixFramework::Runtime::UIExtension::ShowToast("战斗失败", 3000);
    }
    config->RestoreFighters();
    hold.reset();
    co_return static_cast<int32_t>(state);
}

} // namespace HotfixGamePlay::Battle
