// The knapsack form's opener.
#include "HotfixGamePlay/Commands/ItemKnapsackCommand.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Life/LifeEngine.h"

namespace HotfixGamePlay::Commands {

// Looks up the running game's knapsack and hands it to the inventory form, which is opened or
// refocused either way. Without a ready game the form receives a null object, so it has to cope
// with having no inventory. The result does not wait for the player to close the form.
Platform::Tasks::Task<Platform::Core::Object> OpenKnapsackCommand::Resolve(std::string /*arg*/,
                                                                           Platform::Core::ObjectListPtr /*args*/,
                                                                           Platform::Core::EnvPtr /*env*/)
{
    const auto engine = Life::LifeEngine::GetInstance();
    const auto life = engine && engine->isReady ? engine->lifeData() : nullptr;
    Platform::Core::Object knapsack;
    if (life) {
        knapsack = Platform::Core::Object(life->knapsackInventory);
    }
    Items::ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId::UIInventoryPanel, knapsack);
    return Expression::CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::Commands
