// Giving and taking the player's items.
#include "HotfixGamePlay/Commands/ItemReceiveCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Utils/ShuffleExtension.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Random.h"

#include <algorithm>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::Object;
using Platform::Tasks::Task;
namespace Convert = Platform::Core::Convert;

namespace {

// Gives and takes items, gathers a display stack for each change that took effect, and reports
// them in one tip. ReceiveItem and LostItem walk id and amount pairs and change the inventory as
// they go, while ReceiveRandomItem finishes its draws before it stores anything. All three end in
// finish, which shows the tip and boxes the result, or yields none when the list is empty. If a
// pair throws, the catch blocks show the tip for the earlier pairs, because finish is then not
// reached.
Task<Object> finish(const Items::ItemCommandResultPtr& result)
{
    if (result->Items.empty()) {
        return Task<Object>::FromResult(Object());
    }
    ReceiveItemCommand::ReceiveItemInSilence(*result);
    return Task<Object>::FromResult(Object(result));
}

// A generation rule's condition passes when it gives nothing (an empty text) or true; a finished
// command stands for its result.
bool conditionHolds(const std::string& condition)
{
    Object value = Expression::ExpressionHelper::ExecuteExpression(condition, nullptr);
    if (const auto* task = Expression::TaskObject::Unbox(value)) {
        // A command still pending or failed counts as a condition not met; nothing here waits for
        // it.
        if (!task->IsSucceeded()) {
            return false;
        }
        // The task pointer refers to what value holds, so the result is copied out before value is
        // overwritten.
        Object result = task->Result();
        value = result;
    }
    // Only null or a boolean true passes. A bare integer 1, such as HasAnyItem returns, does not,
    // so such a condition has to compare it with a number.
    return value.IsNull() || (value.Is<bool>() && value.Get<bool>());
}

} // namespace

void ReceiveItemCommand::ReceiveItemInSilence(const Items::ItemCommandResult& result)
{
    // Shows the tip and stores nothing; the items must already have changed hands.
    Items::ItemNotices::Tips(ItemTipText(result));
}

Task<Object> ReceiveItemCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                         Platform::Core::EnvPtr /*env*/)
{
    auto result = std::make_shared<Items::ItemCommandResult>();
    const size_t count = args ? args->size() : 0;
    const auto& items = Items::ItemConfig::TbItem();
    try {
        for (size_t i = 0; i < count; i += 2) {
            const int32_t id = Convert::ToInt32((*args)[i]);
            // Read before the id is looked up, so a missing amount fails the command even when the
            // id is unknown.
            const int32_t amount = Convert::ToInt32(CommandHelper::Argument(args, i + 1, "ReceiveItem"));
            auto item = items.GetOrDefault(id);
            if (!item) {
                continue;
            }
            // Forging comes before both showing and storing, so the tip and the inventory refer to
            // the same record.
            item = Handout(item);
            auto shown = DisplayStack(item, amount);
            // StoreItem stands first and so runs for every known item; an empty display stack only
            // keeps the pair off the list.
            if (Destination(item, "ReceiveItem")->StoreItem(item, amount) && !shown->Empty()) {
                result->Items.push_back(std::move(shown));
            }
        }
    } catch (...) {
        // What was given before the bad pair stays given, and the player is told about it.
        if (!result->Items.empty()) {
            ReceiveItemCommand::ReceiveItemInSilence(*result);
        }
        throw;
    }
    return finish(result);
}

Task<Object> ReceiveRandomItemCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                               Platform::Core::EnvPtr /*env*/)
{
    const int32_t n = Convert::ToInt32(CommandHelper::Argument(args, 0, "ReceiveRandomItem"));
    const auto tables = Items::ItemConfig::Tables();
    std::vector<std::shared_ptr<cfg::GameItemGenRule>> candidates;
    for (size_t i = 1; i < args->size(); ++i) {
        const int32_t id = Convert::ToInt32((*args)[i]);
        auto rule = tables && tables->TbItemGenRule ? tables->TbItemGenRule->GetOrDefault(id) : nullptr;
        // Conditions are checked once, before the first draw, so the items given below cannot
        // affect which rules take part.
        if (rule && conditionHolds(rule->RefreshCondition)) {
            candidates.push_back(std::move(rule));
        }
    }
    auto& random = Platform::Core::Random::Default();
    Utils::Shuffle::ShuffleExtension::Shuffle(candidates, random);

    const auto& items = Items::ItemConfig::TbItem();
    std::vector<Items::ItemStackPtr> drawn;
    // With n = 3 there are at most six draws, and one that yields nothing still uses up its turn.
    // The product is taken in 64 bits so a large n cannot overflow, and an n of 0 or less draws
    // nothing.
    for (int64_t draw = 0; draw < 2 * static_cast<int64_t>(n) && !candidates.empty(); ++draw) {
        float total = 0.0f;
        for (const auto& rule : candidates) {
            total += rule->Probability;
        }
        const float t = random.Range(0.0f, total);
        // Stays at the first candidate if no running sum exceeds t, for example when all weights
        // are 0.
        size_t pick = 0;
        float sum = 0.0f;
        for (size_t i = 0; i < candidates.size(); ++i) {
            sum += candidates[i]->Probability;
            // With weights 1, 3 and 6 the total is 10; for t = 4.5 the sums run 1, 4, 10 and the
            // third rule is picked.
            if (sum > t) {
                pick = i;
                break;
            }
        }
        const auto& rule = candidates[pick];
        // The added 1 lets the maximum itself come up: a rule from 2 to 4 can give 2, 3 or 4.
        const int32_t amount = random.Range(rule->RefreshMinCount, rule->RefreshMaxCount + 1);
        auto item = Handout(items.GetOrDefault(rule->ItemId));
        if (amount <= 0 || !item) {
            // The rule may still be drawn again.
            continue;
        }
        drawn.push_back(DisplayStack(item, amount));
        // Removing the rule keeps it from yielding twice. It also ends the life of the rule
        // reference above, so it has to come last.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }

    auto result = std::make_shared<Items::ItemCommandResult>();
    // More than n stacks may have been drawn, since the loop above allows 2 x n; only the first n
    // are offered to the inventory, and one it refuses is not replaced.
    for (size_t i = 0; i < drawn.size() && static_cast<int64_t>(i) < n; ++i) {
        const auto& stack = drawn[i];
        if (Destination(stack->item(), "ReceiveRandomItem")->StoreItem(stack->item(), stack->Count())) {
            result->Items.push_back(stack);
        }
    }
    return finish(result);
}

Task<Object> LostItemCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                      Platform::Core::EnvPtr /*env*/)
{
    auto result = std::make_shared<Items::ItemCommandResult>();
    // Makes the tip open with the loss wording.
    result->isLost = true;
    const size_t count = args ? args->size() : 0;
    const auto& items = Items::ItemConfig::TbItem();
    try {
        for (size_t i = 0; i < count; i += 2) {
            const int32_t id = Convert::ToInt32((*args)[i]);
            const int32_t asked = Convert::ToInt32(CommandHelper::Argument(args, i + 1, "LostItem"));
            const auto item = items.GetOrDefault(id);
            if (!item) {
                continue;
            }
            // The same inventory is counted and then discarded from. Asked for 5 with 3 held, the
            // command takes 3 and lists 3.
            const auto from = Destination(item, "LostItem");
            // A loss of 0 or less takes nothing: a negative one would otherwise turn into a gift.
            const int32_t amount = std::min(asked, from->CountItem(item));
            if (amount <= 0) {
                continue;
            }
            auto shown = DisplayStack(item, amount);
            if (from->DiscardItem(item, amount) && !shown->Empty()) {
                result->Items.push_back(std::move(shown));
            }
        }
    } catch (...) {
        // Losses before the bad pair are not undone, so they are shown before the exception goes
        // on.
        if (!result->Items.empty()) {
            ReceiveItemCommand::ReceiveItemInSilence(*result);
        }
        throw;
    }
    return finish(result);
}

} // namespace HotfixGamePlay::Commands
