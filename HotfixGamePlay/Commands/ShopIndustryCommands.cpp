// The markets' buy and sell forms and the industries' purchase and forms.
#include "HotfixGamePlay/Commands/ShopIndustryCommands.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/IndustryStore.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Items/ShopStoreController.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Settlement/SettlementStore.h"
#include "HotfixGamePlay/UI/OpenShopParam.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using HotfixCommon::EUIFormId;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// The running game's shop of the rule; a rule id the shop rule table lacks fails.
Items::ShopStorePtr shopOf(int32_t shopRuleId)
{
    const auto engine = Life::LifeEngine::GetInstance();
    // A missing game is an error here, not a quiet null, so the commands below can use the
    // returned store without asking again whether a game runs.
    if (!engine || !engine->lifeShops()) {
        throw std::runtime_error("No game runs: the shop of rule " + std::to_string(shopRuleId) + " cannot be opened");
    }
    return engine->lifeShops()->GetShopStore(shopRuleId);
}

void restock(const Items::ShopStorePtr& store)
{
    // Prices and stock are drawn against the running clock. Without one the shop keeps what it has
    // and the form still opens.
    if (const auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeTime()) {
        store->Refresh(*engine->lifeTime(), ShopToNPC::MinScale, ShopToNPC::MaxScale);
    }
}

EUIFormId formFor(bool sell)
{
    return sell ? EUIFormId::UISellPanel : EUIFormId::UIShopPanel;
}

// The record form of the shop commands that name their trading party; opened a frame after the
// restock.
Task<Object> openShopNextFrame(Items::ShopStorePtr store, Recruit::RecruitTeamPtr team, bool useInventory, bool sell)
{
    // Everything this coroutine uses after the wait must be taken by value, as the parameters are:
    // the Resolve that called it has returned by then, and a reference to one of its locals would
    // dangle.
    co_await Platform::Tasks::NextFrame();
    auto param = std::make_shared<UI::OpenShopParam>();
    param->Store = std::move(store);
    param->Team = std::move(team);
    param->PauseTime = true;
    param->UseInventory = useInventory;
    Items::ItemNotices::OpenOrRefocus(formFor(sell), Object(param));
    co_return Object();
}

std::shared_ptr<cfg::GamePlacePurchaseRule> ruleOf(int32_t id)
{
    // Gives null both for a table that is not loaded and for an unknown id, so callers can treat
    // the two alike. PurchasePlace::Resolve uses the table's Get instead, where an unknown id has
    // to fail.
    const auto tables = Items::ItemConfig::Tables();
    return tables && tables->TbPlacePurchaseRule ? tables->TbPlacePurchaseRule->GetOrDefault(id) : nullptr;
}

std::shared_ptr<cfg::GamePlace> placeOf(const cfg::GamePlacePurchaseRule& rule)
{
    const auto tables = Items::ItemConfig::Tables();
    return tables && tables->TbPlace ? tables->TbPlace->GetOrDefault(rule.PlaceId) : nullptr;
}

Platform::Core::ObjectListPtr industryList(const Items::IndustryStore& store)
{
    // Builds a new list on each call, so a form or event receiver holding an earlier one does not
    // see industries bought later.
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& industry : store.Industries()) {
        list->push_back(Object(industry));
    }
    return list;
}

} // namespace

Task<Object> ShopToNPC::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    if (!args || args->empty()) {
        return CommandHelper::Done(this);
    }
    const int32_t shopRuleId = Platform::Core::Convert::ToInt32((*args)[0]);
    // The second argument is needed as soon as the first is given; only a wholly empty list is
    // passed over quietly.
    const bool sell = Platform::Core::Convert::ToBoolean(CommandHelper::Argument(args, 1, "ShopToNPC"));
    const auto store = shopOf(shopRuleId);
    restock(store);
    // The bare shop: the teams standing at its city trade, and the clock runs on.
    Items::ItemNotices::OpenOrRefocus(formFor(sell), Object(store));
    return CommandHelper::Done(this);
}

Task<Object> TShopToNPC::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr env)
{
    if (!args || args->empty()) {
        return CommandHelper::Done(this);
    }
    const int32_t shopRuleId = Platform::Core::Convert::ToInt32((*args)[0]);
    const bool sell = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 1, "TShopToNPC")) > 0;
    // The shop is looked up before the team, so a bad rule id fails even when no team is there.
    // The restock comes after the team check, so a call without a team leaves the shop's goods and
    // prices as they were.
    const auto store = shopOf(shopRuleId);
    auto team = env ? env->Get("exploreTeam").As<Recruit::RecruitTeam>() : nullptr;
    if (!team) {
        return CommandHelper::Done(this);
    }
    restock(store);
    return openShopNextFrame(store, std::move(team), false, sell);
}

Task<Object> SShopToNPC::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    if (!args || args->empty()) {
        return CommandHelper::Done(this);
    }
    const int32_t shopRuleId = Platform::Core::Convert::ToInt32((*args)[0]);
    const bool sell = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 1, "SShopToNPC")) > 0;
    const auto store = shopOf(shopRuleId);
    restock(store);
    // The null team together with the inventory flag is what marks the storehouse as the trading
    // party. TShopToNPC passes the opposite pair, a team and false.
    return openShopNextFrame(store, nullptr, true, sell);
}

// Runs in two parts around the question: the rule and place are resolved first because the text
// needs the place's name, then onConfirm gets just the id and looks everything up again.
Task<Object> PurchasePlace::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const int32_t ruleId = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "PurchasePlace"));
    // An unknown rule fails the command before any question.
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbPlacePurchaseRule) {
        throw std::runtime_error("PurchasePlace: no purchase rule table is loaded");
    }
    const auto rule = tables->TbPlacePurchaseRule->Get(ruleId);
    const auto place = placeOf(*rule);
    if (!place) {
        co_return Object();
    }
    // Covers both the question and the purchase, so a failure in either ends as a warning and the
    // command still returns null. The lookups above stay outside and do fail the command.
    try {
        const Object answer = co_await Expression::ExpressionExecutor::Execute(
            "Confirm", "确定购买" + place->Name + "?", std::make_shared<Platform::Core::ObjectList>(), nullptr);
        // Choice 0 is the confirming one. The kind is tested before the value is read, so a null
        // or any other answer counts as a refusal.
        if (answer.Kind() == Platform::Core::ObjectKind::Int32 && answer.Get<int32_t>() == 0) {
            onConfirm(ruleId);
        }
    } catch (const std::exception& error) {
        // Nothing is taken before every item has been looked up and counted.
        Platform::Core::Log::Warning("The purchase of industry " + std::to_string(ruleId) +
                                     " was dropped: " + error.what());
    }
    co_return Object();
}

void PurchasePlace::onConfirm(int32_t placePurchaseID)
{
    // The game is fetched anew because the question may have stayed open for long: the engine, the
    // owned industries and the condition can all have changed since the command started.
    const auto engine = Life::LifeEngine::GetInstance();
    const auto rule = ruleOf(placePurchaseID);
    if (!engine || !engine->lifeData() || !engine->lifeIndustry() || !rule) {
        return;
    }
    const auto place = placeOf(*rule);
    if (!place || !Utils::GameEventHelper::IsConditionValid(rule->Condition, nullptr)) {
        return;
    }
    // An industry is bought once: a second purchase would take the items again for nothing.
    if (engine->lifeIndustry()->ContainsIndustry(rule->Id)) {
        return;
    }
    // The need of each item, summed over the rule's entries in order of first mention, so an item
    // named twice is counted once for the whole amount.
    std::vector<std::pair<Items::GameItemPtr, int64_t>> needs;
    // With entries A 100, B 5, A 50 the list ends as A 150, B 5. Checked one by one, a wallet of
    // 120 A would pass both A entries and then fall short while paying.
    for (size_t i = 0; i < rule->RequiredItem.size(); ++i) {
        const auto& item = Items::ItemConfig::TbItem().Get(rule->RequiredItem[i]);
        // The two columns run in parallel by index. A count column shorter than the item column
        // throws here, while nothing has been taken yet.
        const int64_t need = rule->RequiredItemCount.at(i);
        auto found = std::find_if(needs.begin(), needs.end(), [&](const auto& entry) { return entry.first == item; });
        if (found == needs.end()) {
            needs.emplace_back(item, need);
        } else {
            found->second += need;
        }
    }
    auto& wallet = *engine->lifeData()->moneyInventory;
    auto& storehouse = *engine->lifeData()->knapsackInventory;
    // Each item is paid whole from one of the two places; the two counts are not added.
    for (const auto& [item, need] : needs) {
        // For a need of 300, a wallet of 200 and a storehouse of 150 fail although they hold 350
        // together, while exactly 300 in either one is enough.
        if (wallet.CountItem(item) < need && storehouse.CountItem(item) < need) {
            onItemNotEnough();
            return;
        }
    }
    // Paying starts only after the whole list has passed the check above; merging the two loops
    // would let a late shortage leave earlier items already spent.
    for (const auto& [item, need] : needs) {
        const auto count = static_cast<int32_t>(need);
        // The wallet is tried first, and a false from it sends the whole amount to the storehouse,
        // which the check has shown to hold enough in that case.
        if (!wallet.DiscardItem(item, count)) {
            storehouse.DiscardItem(item, count);
        }
    }
    // From here the rule counts as owned, which is what the ContainsIndustry test above and
    // CanPurchasePlace look at.
    engine->lifeIndustry()->Add(Items::IndustryItem::Bought(rule, place));
    if (engine->lifeSettlement()) {
        engine->lifeSettlement()->ForceAdd(std::make_shared<Settlement::MoneySettlement>(
            rule->Income, Settlement::SettlementSourceType::Industry, rule->Id, 0));
    }
    // Sent last, so the list that receivers get already contains the new industry and its income
    // entry is in place.
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_INDUSTRY_CHANGE, Object(industryList(*engine->lifeIndustry())));
    }
}

void PurchasePlace::onItemNotEnough()
{
    CommandMenu::Toast("购买失败");
}

// Answers for the rule and its condition only. The required items are not counted, so a true here
// can still end in the toast of onItemNotEnough.
Task<Object> CanPurchasePlace::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const int32_t ruleId = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "CanPurchasePlace"));
    const auto rule = ruleOf(ruleId);
    const auto engine = Life::LifeEngine::GetInstance();
    const bool owned = engine && engine->lifeIndustry() && engine->lifeIndustry()->ContainsIndustry(ruleId);
    // The order matters: the rule is tested for null before its condition is read, so an unknown
    // id gives false rather than a failure, and an owned industry skips the condition.
    const bool can = rule && !owned && Utils::GameEventHelper::IsConditionValid(rule->Condition, nullptr);
    return Task<Object>::FromResult(Object(can));
}

Task<Object> OpenIndustry::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    const auto engine = Life::LifeEngine::GetInstance();
    // Without a game the form gets an empty list, not null, so it has the same kind of argument in
    // both cases.
    const auto list = engine && engine->lifeIndustry() ? industryList(*engine->lifeIndustry())
                                                       : std::make_shared<Platform::Core::ObjectList>();
    Items::ItemNotices::OpenOrRefocus(EUIFormId::UIIndustryPanel, Object(list));
    return CommandHelper::Done(this);
}

Task<Object> OpenPurchaseIndustry::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    Items::ItemNotices::OpenOrRefocus(EUIFormId::UIIndustryPurchase, Object());
    return CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::Commands
