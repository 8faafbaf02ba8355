// The battle view's stand-in for headless runs that play by themselves: it does with a battle what
// the view does (the clock stands while it lasts, the toast and the rule's reward or punishment
// once it is decided, the fighters restored when it closes) without drawing anything, at the pace
// of a battle fought out of sight, so that a run no one watches needs no more frames than it must.
#pragma once

#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::Battle {

class HeadlessBattleView
{
public:
    // Puts the stand-in in the battle view's place (ConsoleBattleViewQueue::SetViewStandIn), or
    // gives the place back to the view.
    static void Install();
    static void Uninstall();

    // Fights `config` as the view would show it and yields what the view hands to onBattleEnd: 0
    // won, 1 lost, 3 canceled (stopped by `token`, or undecided at the background time limit; no
    // reward or punishment then). The clock stands from the start to the end and runs again only
    // when it ran before.
    static Platform::Tasks::Task<int32_t> Fight(std::shared_ptr<BattleStartConfig> config,
                                                Platform::Tasks::CancellationToken token);
};

} // namespace HotfixGamePlay::Battle
