// Forging a template into a new item record, and the forge command behind the forge forms.
#include "HotfixGamePlay/Items/DoForge.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Items/ItemRestore.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace HotfixGamePlay::Items {

using Platform::Core::Object;

// Turns picked knapsack stacks into new items by weighted recipes. Resolve reads the command's
// arguments into a Session, and Run copies the picked stacks into a scratch inventory, filters the
// rules against it and draws one. forgeOnce then takes the materials from the real stacks and the
// scratch copy together, checks for room, makes the product through ForgeItem and stores it, or
// gives everything back. With repeat, Run draws again from the rules the remaining materials still
// allow, until none is left or a forge fails.
std::string DoForge::EvaluateForgeEffect(const std::string& templateEffect)
{
    Platform::Core::Object value = Expression::ExpressionHelper::ExecuteExpression(templateEffect, nullptr);
    if (const auto* task = Expression::TaskObject::Unbox(value)) {
        // The evaluation does not wait for a command, so a task that is still pending, failed or
        // canceled gives the empty text here.
        if (!task->IsSucceeded()) {
            return "";
        }
        // The task lives inside the object that value holds, so the result is copied out before
        // value is overwritten and lets go of that object.
        Platform::Core::Object result = task->Result();
        value = result;
    }
    return value.Is<std::string>() ? value.Get<std::string>() : std::string();
}

GameItemPtr DoForge::ForgeItem(int32_t itemId, int32_t& forgeCounter)
{
    cfg::TbItem& table = ItemConfig::TbItem();
    GameItemPtr item = table.ForgeItem(itemId, forgeCounter, &DoForge::EvaluateForgeEffect);
    // An item that needs no forging comes back as the table's own record, and what was built for
    // it stays valid; only a newly made record gets past this test.
    if (item && item->ForgeJson && item != table.GetOrDefault(itemId)) {
        // A new record under an id an earlier game may have used: what was built for that one
        // must not stand for this one.
        ItemEquipManager::Instance().Evict(item->Id);
        ItemUsageManager::Instance().Evict(item->Id);
    }
    return item;
}

GameItemPtr DoForge::ForgeItem(int32_t itemId)
{
    const auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->dartBaseConfig()) {
        throw std::runtime_error("ForgeItem: no game is running");
    }
    // The counter is passed by reference, so each call moves the running game's own counter on and
    // the next forged record gets another id.
    return ForgeItem(itemId, engine->dartBaseConfig()->forgeCounter);
}

bool DoForge::HasRoomForOne(const ItemInventory& inventory, const GameItemPtr& item)
{
    if (!item) {
        return false;
    }
    // Mirrors the one-unit store: a stack of the id with room (not for a record still to be
    // made), else an empty slot, else a new stack under the capacity.
    const bool newRecord = item->IsTemplate == 1;
    for (const auto& stack : inventory.Stacks()) {
        // An item with StackCount 1 never shares a stack, so it needs an empty slot or a new stack
        // even when its id is already present.
        if (!newRecord && item->StackCount != 1 && stack->itemId() == item->Id && stack->Count() > 0 &&
            stack->Count() < stack->Capacity()) {
            return true;
        }
    }
    for (const auto& stack : inventory.Stacks()) {
        if (stack->Count() <= 0) {
            return true;
        }
    }
    return static_cast<int64_t>(inventory.Stacks().size()) < inventory.Capacity;
}

bool DoForge::IsValid(const cfg::GameForgeRule& rule, const ItemInventory& scratch, int32_t forgeType)
{
    bool present = true;
    const auto& items = ItemConfig::TbItem();
    for (size_t i = 0; i < rule.RequiredItemCount.size(); ++i) {
        // The counts drive the loop; a count with no id beside it, or with an id missing from the
        // table, makes the rule invalid.
        const auto item = i < rule.RequiredItemId.size() ? items.GetOrDefault(rule.RequiredItemId[i]) : nullptr;
        if (!item || scratch.CountItem(item) < rule.RequiredItemCount[i]) {
            present = false;
            break;
        }
    }
    Platform::Core::Log::Info(fmt::format("ForgeRuleValid {0} {1}", rule.Id, present ? "True" : "False"));
    return present && rule.ForgeType == forgeType;
}

std::shared_ptr<cfg::GameForgeRule> DoForge::PickRule(const std::vector<std::shared_ptr<cfg::GameForgeRule>>& rules)
{
    if (rules.empty()) {
        return nullptr;
    }
    float total = 0.0f;
    for (const auto& rule : rules) {
        total += rule->Probability;
    }
    // With weights 1 and 3 the draw is from 0 to 4: at 0.5 the first sum, 1, passes it and the
    // first rule is picked; at 2.5 the sum 1 does not, 4 does, and the second is picked. A rule of
    // weight 0 never moves the sum past the draw, so it is not picked.
    const float target = Platform::Core::Random::Default().Range(0.0f, total);
    float sum = 0.0f;
    for (const auto& rule : rules) {
        sum += rule->Probability;
        if (sum > target) {
            return rule;
        }
    }
    return nullptr;
}

DoForge::ForgeFailure DoForge::forgeOnce(Session& session, const cfg::GameForgeRule& rule)
{
    struct Taken
    {
        ItemStackPtr Stack;
        GameItemPtr Item;
        int32_t Count;
    };
    // Records each withdrawal with its stack, so that putBack can undo a forge that stops halfway.
    std::vector<Taken> taken;
    const auto putBack = [&] {
        // Undone latest first, in the knapsack and in the scratch inventory alike, so that the two
        // still agree afterwards.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            RestoreUnits(*session.knapsack, it->Stack, it->Item, it->Count);
            session.inventory->StoreItem(it->Item, it->Count);
        }
    };
    const auto& items = ItemConfig::TbItem();
    for (size_t i = 0; i < rule.RequiredItemCount.size(); ++i) {
        int32_t need = rule.RequiredItemCount[i];
        const auto item = i < rule.RequiredItemId.size() ? items.GetOrDefault(rule.RequiredItemId[i]) : nullptr;
        // Stacks are drained in pick order: a need of 5 from stacks of 3 and 4 takes 3, then 2,
        // and leaves 2 in the second. The entries are used without a null check, so a caller that
        // fills the session itself must leave nulls out, as Resolve does.
        for (const auto& stack : session.originStacks) {
            if (need < 1 || !item) {
                break;
            }
            if (stack->Empty() || stack->itemId() != item->Id) {
                continue;
            }
            const int32_t n = std::min(stack->Count(), need);
            if (!stack->DiscardItem(n)) {
                continue;
            }
            // The scratch copy is lowered by the same amount, since Run tests the rules of the
            // next round against it.
            session.inventory->DiscardItem(item, n);
            taken.push_back({stack, item, n});
            need -= n;
        }
        if (need >= 1) {
            // Nothing of a forge that cannot be made is used up.
            putBack();
            return ForgeFailure::MaterialsShort;
        }
    }
    // The product must fit once the materials are out (their emptied slots count), before it is
    // made: a refused product would otherwise cost the materials.
    const auto product = items.Get(rule.TemplateItemId);
    if (!HasRoomForOne(*session.knapsack, product)) {
        putBack();
        return ForgeFailure::KnapsackFull;
    }
    // Made only after the room check, so a full knapsack found there does not use up a number of
    // the forge counter.
    const auto made = ForgeItem(rule.TemplateItemId);
    if (!session.knapsack->StoreItem(made)) {
        putBack();
        return ForgeFailure::KnapsackFull;
    }
    // The result gets a stack of its own with one unit: the form lists each product once, apart
    // from whatever stack the knapsack put it in.
    auto shown = std::make_shared<ItemStack>();
    shown->StoreItem(made);
    session.result->Items.push_back(std::move(shown));
    return ForgeFailure::None;
}

DoForge::ForgeFailure DoForge::Run(Session& session, bool repeat, std::string* toast)
{
    session.inventory = std::make_shared<ItemInventory>(6);
    session.result = std::make_shared<ItemCommandResult>();
    for (const auto& stack : session.originStacks) {
        if (stack && stack->item() && !stack->Empty()) {
            session.inventory->StoreItem(stack->item(), stack->Count());
        }
    }
    const auto tables = ItemConfig::Tables();
    std::vector<std::shared_ptr<cfg::GameForgeRule>> valid;
    if (tables && tables->TbForgeRule) {
        for (const auto& rule : tables->TbForgeRule->DataList()) {
            if (IsValid(*rule, *session.inventory, session.forgeType)) {
                valid.push_back(rule);
            }
        }
    }
    auto rule = PickRule(valid);
    const bool picked = rule != nullptr;
    ForgeFailure failure = ForgeFailure::None;
    while (rule) {
        failure = forgeOnce(session, *rule);
        if (failure != ForgeFailure::None || !repeat) {
            break;
        }
        // Filtering the first round's rules is enough, because materials only go down and a rule
        // that failed then cannot become valid later. When none is left PickRule returns null and
        // the loop ends with failure still None.
        std::vector<std::shared_ptr<cfg::GameForgeRule>> still;
        for (const auto& candidate : valid) {
            if (IsValid(*candidate, *session.inventory, session.forgeType)) {
                still.push_back(candidate);
            }
        }
        rule = PickRule(still);
    }
    if (toast) {
        toast->clear();
        // The toast speaks only for a call that made nothing. A repeat that made two items and
        // then found the knapsack full returns KnapsackFull but leaves the toast empty, and the
        // two items are shown.
        if (session.result->Items.empty()) {
            *toast = picked && failure == ForgeFailure::KnapsackFull ? "仓库已满" : "所需材料不足";
        }
    }
    return failure;
}

Platform::Tasks::Task<Object> DoForge::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                               Platform::Core::EnvPtr /*env*/)
{
    const auto engine = Life::LifeEngine::GetInstance();
    const auto life = engine ? engine->lifeData() : nullptr;
    if (!life) {
        throw std::runtime_error("DoForge: no game is running");
    }
    Session session;
    session.forgeType = Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "DoForge"));
    session.knapsack = life->knapsackInventory;
    if (args && args->size() > 1 && (*args)[1].Kind() == Platform::Core::ObjectKind::List) {
        for (const auto& entry : (*args)[1].Get<Platform::Core::ObjectList>()) {
            auto stack = entry.As<ItemStack>();
            // A stack picked in two slots is one stack: counting it twice would pass recipes its
            // units cannot pay for.
            if (stack && std::find(session.originStacks.begin(), session.originStacks.end(), stack) ==
                             session.originStacks.end()) {
                session.originStacks.push_back(std::move(stack));
            }
        }
    }
    const bool repeat = args && args->size() > 2 && Platform::Core::Convert::ToInt32((*args)[2]) == 1;
    std::string toast;
    Run(session, repeat, &toast);
    if (!session.result->Items.empty()) {
        ItemNotices::Open(HotfixCommon::EUIFormId::UIReceiveItem, Object(session.result));
    } else if (!toast.empty()) {
        ItemNotices::Toast(toast);
    }
    co_return Object();
}

} // namespace HotfixGamePlay::Items
