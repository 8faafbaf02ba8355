// Breaking equipment down into the material item 100101. "BreakItem" [item id, count] asks and
// breaks that many units of one item, rolling once per unit taken; "BreakItemSelector" lets the
// player pick equipment stacks in the item selector and breaks each picked stack whole, rolling
// once per stack. A weapon (sub-type 7) yields 1 or 2 a roll, other equipment 1 with a chance of
// 0.6. The material must fit in the knapsack once the broken items are out; when it does not,
// the items are put back, the toast says "仓库已满" and nothing has changed.
#pragma once

#include "HotfixGamePlay/Commands/ItemCommandResolver.h"

#include <cstdint>
#include <vector>

namespace HotfixGamePlay::Commands {

class BreakItem : public ItemCommandResolver
{
public:
    static constexpr int32_t MaterialItemId = 100101;

    // Boxed true once the player confirmed and the break-down happened; boxed false for an item
    // the table lacks, fewer units held than asked, a declined question, or a full knapsack.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // Takes up to `count` units out of the knapsack one at a time (fewer when they are gone),
    // rolls for each one taken and hands out the material. False, with everything put back, when
    // the material does not fit.
    static bool OnSelect(const Items::GameItemPtr& item, int32_t count);
    // One roll of the material a unit of the item yields.
    static int32_t RollYield(const cfg::GameItem& item);
    // Hands out `count` units of the material: stored into the wallet or the knapsack, and the
    // display stack of what was stored; null when the table lacks the item or the store was
    // refused.
    static Items::ItemStackPtr ReceiveItem(int32_t itemId, int32_t count);
    // "分解成功", and the received-items form when material came.
    static void ShowOutcome(const Items::ItemStackPtr& received);
};

class BreakItemSelector : public ItemCommandResolver
{
public:
    // Opens the selector and finishes at once with none; the break-down follows the player's
    // confirmations.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // Asks about the picked stacks ("确认分解[a],[b]?").
    static void BreakTip(const std::vector<Items::ItemStackPtr>& picked);
    // Breaks each picked stack whole (each stack once); false, with everything put back, when the
    // material does not fit.
    static bool OnSelect(const std::vector<Items::ItemStackPtr>& picked);
};

} // namespace HotfixGamePlay::Commands
