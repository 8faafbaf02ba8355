// The battles waiting for the battle view. The view shows one battle at a time and keeps its first
// one when it is refocused with another, so a battle asked for while it is up would never be
// answered: requests wait here, in order, and the next is opened once the view has closed.
#pragma once

#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Battle/BattleState.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace HotfixGamePlay::Battle {

class ConsoleBattleViewQueue
{
public:
    // Shows the battle when the view is free (now, or after the battles before it) and yields the
    // integer the view hands to onBattleEnd when it closes (the config's onBattleEnd is replaced
    // for that). Canceled (3) when there is no form manager or no view to open, when the game has
    // ended before the battle's turn came, when the view goes away without answering, or when
    // `token` is canceled: a waiting battle is then dropped and a shown one is closed.
    static Platform::Tasks::Task<int32_t> Show(std::shared_ptr<BattleStartConfig> config,
                                               Platform::Tasks::CancellationToken token = {});
    // Battles waiting for the view, the shown one not counted.
    static size_t PendingCount();
    // Answers every waiting battle and the shown one with 3 and forgets them (a game's end, and
    // between tests); the view itself is left alone.
    static void Clear();

    // What answers in place of the battle view where no one watches it (a headless run playing by
    // itself): given the battle when the view would have been opened, it yields the integer the
    // view would hand to onBattleEnd. Battles still come one at a time, in order; the token is
    // canceled when the caller gives up on the battle or the queue is cleared. Null: the view.
    using ViewStandIn = std::function<Platform::Tasks::Task<int32_t>(std::shared_ptr<BattleStartConfig> config,
                                                                     Platform::Tasks::CancellationToken token)>;
    static void SetViewStandIn(ViewStandIn standIn);
    static bool HasViewStandIn();
};

} // namespace HotfixGamePlay::Battle
