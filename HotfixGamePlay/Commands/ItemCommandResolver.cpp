// The item commands' shared look-ups and the item tip text.
#include "HotfixGamePlay/Commands/ItemCommandResolver.h"

#include "HotfixGamePlay/Items/DoForge.h"
#include "HotfixGamePlay/Items/InfiniteItemStack.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"

#include <fmt/format.h>

#include <stdexcept>

namespace HotfixGamePlay::Commands {

namespace {

// Finds the running game's inventories, decides which one an item belongs in, and builds the
// stacks and the text that commands report with. Knapsack and Wallet start from this look-up and
// pass its null on, the Require pair turn that null into an exception, and Destination picks
// between those two by item type. Nothing is cached, so a command started after a new game begins
// reaches that game's inventories.
std::shared_ptr<Life::LifeData> runningLife()
{
    const auto engine = Life::LifeEngine::GetInstance();
    // An engine that exists but is not ready counts as no game.
    return engine && engine->isReady ? engine->lifeData() : nullptr;
}

} // namespace

std::shared_ptr<Items::ItemInventory> ItemCommandResolver::Knapsack()
{
    const auto life = runningLife();
    return life ? life->knapsackInventory : nullptr;
}

std::shared_ptr<Items::MoneyInventory> ItemCommandResolver::Wallet()
{
    const auto life = runningLife();
    return life ? life->moneyInventory : nullptr;
}

std::shared_ptr<Items::ItemInventory> ItemCommandResolver::RequireKnapsack(std::string_view command)
{
    auto knapsack = Knapsack();
    if (!knapsack) {
        // The command's name leads the message, for example "CountItem: no game is running".
        throw std::runtime_error(std::string(command) + ": no game is running");
    }
    return knapsack;
}

std::shared_ptr<Items::MoneyInventory> ItemCommandResolver::RequireWallet(std::string_view command)
{
    auto wallet = Wallet();
    if (!wallet) {
        throw std::runtime_error(std::string(command) + ": no game is running");
    }
    return wallet;
}

std::shared_ptr<Items::ItemInventory> ItemCommandResolver::Destination(const Items::GameItemPtr& item,
                                                                       std::string_view command)
{
    // A null item fails this test and falls through to the knapsack, so callers check for null
    // first.
    if (item && item->ItemType == static_cast<int32_t>(cfg::ItemType::Money)) {
        return RequireWallet(command);
    }
    return RequireKnapsack(command);
}

Items::GameItemPtr ItemCommandResolver::Handout(const Items::GameItemPtr& item)
{
    // Each call on a template forges another record, so a caller takes one handout and uses it for
    // both storing and showing.
    if (item && item->IsTemplate == 1) {
        return Items::DoForge::ForgeItem(item->Id);
    }
    return item;
}

Items::ItemStackPtr ItemCommandResolver::DisplayStack(const Items::GameItemPtr& item, int32_t amount)
{
    auto stack = std::make_shared<Items::InfiniteItemStack>();
    // Zero and negative amounts leave the stack empty, which callers test with Empty() to keep it
    // out of their results.
    if (amount > 0) {
        stack->StoreItem(item, amount);
    }
    return stack;
}

std::string ItemCommandResolver::ItemTipText(const Items::ItemCommandResult& result)
{
    std::string text = result.isLost ? "失去物品: " : "获得物品: ";
    const auto& colours = cfg::TbItem::ItemColorDicInv();
    bool first = true;
    for (const auto& stack : result.Items) {
        if (!stack || !stack->item()) {
            continue;
        }
        const auto colour = colours.find(stack->item()->QualityLevel);
        if (!first) {
            text += ',';
        }
        // Cleared only once a stack is really written, so skipped stacks at the front leave no
        // stray comma.
        first = false;
        // Three units of an item named Rope read "[Ropex3]" inside the colour tag.
        text += fmt::format("<color={0}>[{1}x{2}]</color>", colour == colours.end() ? "" : colour->second,
                            stack->item()->Name, stack->Count());
    }
    return text;
}

} // namespace HotfixGamePlay::Commands
