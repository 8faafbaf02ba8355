// Forging. A template item (IsTemplate 1) is never handed out itself but turned into a new item
// record with its own id and rolled numbers, added to the item table until the game ends
// (ForgeItem). The command "DoForge" behind the forge forms turns the materials the player picked
// into products by the recipes of the forge-rule table.
#pragma once

#include "HotfixCommon/Config/GameForgeRule.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Items/ItemCommandResult.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ItemStack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Items {

class DoForge : public Expression::CommandResolver
{
public:
    // The item to hand out for `itemId`: the table's record itself, or for a template a new
    // forged record with id 80000001 + the counter before it grows. `forgeCounter` (the agency's
    // forge counter) grows by one on every call. An id missing from the table fails
    // (cfg::MissingKeyError) and leaves the counter alone.
    static GameItemPtr ForgeItem(int32_t itemId, int32_t& forgeCounter);
    // The same with the running game's forge counter; fails (std::runtime_error) without a game.
    static GameItemPtr ForgeItem(int32_t itemId);

    // The effect text a template's Effect expression produces: its value when that is a text (or a
    // finished command's text), else the empty text.
    static std::string EvaluateForgeEffect(const std::string& templateEffect);

    // True when `inventory` can take one unit of `item` as it stands: a stack of that id with room,
    // or a free slot. A template counts as a new record (it never joins a stack).
    static bool HasRoomForOne(const ItemInventory& inventory, const GameItemPtr& item);

    // [0] forge type, [1] the picked knapsack stacks (anything but a list counts as none), [2]
    // optional 1 to repeat. Finishes at once with null; the outcome is the received-items form or
    // a toast.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // Why a forge did not make its product.
    enum class ForgeFailure
    {
        None,
        // The picked stacks could not supply a material in full.
        MaterialsShort,
        // The knapsack cannot take the product; the materials were given back.
        KnapsackFull,
    };

    // One call's state; nothing of it outlives the call.
    struct Session
    {
        int32_t forgeType = 0;
        // The picked knapsack stacks (each once, in pick order): the materials come out of these.
        std::vector<ItemStackPtr> originStacks;
        // A copy of the picked items and counts, lowered as materials are used; tests the rules.
        std::shared_ptr<ItemInventory> inventory;
        std::shared_ptr<ItemInventory> knapsack;
        ItemCommandResultPtr result;
    };

    // Runs the whole forge of one call on the knapsack and returns what it made and why it stopped
    // (the command shows them). Public for the tests of the rules it picks.
    static ForgeFailure Run(Session& session, bool repeat, std::string* toast);

    // Whether the rule's materials are in `scratch` and its type is `forgeType` (logged per rule).
    static bool IsValid(const cfg::GameForgeRule& rule, const ItemInventory& scratch, int32_t forgeType);
    // The weighted pick: the first rule whose running sum of weights passes a draw from [0, sum];
    // null for an empty list or a draw of exactly the sum.
    static std::shared_ptr<cfg::GameForgeRule> PickRule(const std::vector<std::shared_ptr<cfg::GameForgeRule>>& rules);

private:
    static ForgeFailure forgeOnce(Session& session, const cfg::GameForgeRule& rule);
};

} // namespace HotfixGamePlay::Items
