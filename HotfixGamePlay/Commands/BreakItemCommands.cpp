// Breaking equipment down.
#include "HotfixGamePlay/Commands/BreakItemCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/EquipmentType.h"
#include "HotfixGamePlay/Items/InfiniteItemStack.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Items/ItemRestore.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// Takes equipment away, rolls for the material it yields and stores that material in one go,
// undoing the removal if the store is refused. Both commands ask in a dialogue first and then
// reach their own OnSelect, which removes items before handOut stores anything, because the freed
// room may be what lets the material fit. Each OnSelect gives handOut a callback that restores
// exactly what it took. BreakItem's task stays open until the question is answered, while
// BreakItemSelector's finishes once the form is asked for, so its outcome reaches only the player.
constexpr int32_t kMainHand = 7;

UI::DialogueLinePtr question(std::string text)
{
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "提醒";
    line->text = std::move(text);
    return line;
}

// The material for `sum` rolls, or, when it does not fit, every broken unit put back through
// `putBack`; the player is told either way.
bool handOut(int32_t sum, const std::function<void()>& putBack)
{
    Items::ItemStackPtr received;
    // A sum of 0 is an ordinary result, since equipment other than weapons can roll nothing. No
    // store is tried, the items stay broken, and ShowOutcome gets null and shows the success toast
    // alone.
    if (sum > 0) {
        received = BreakItem::ReceiveItem(BreakItem::MaterialItemId, sum);
        if (!received) {
            putBack();
            Items::ItemNotices::Toast("仓库已满");
            return false;
        }
    }
    BreakItem::ShowOutcome(received);
    return true;
}

} // namespace

int32_t BreakItem::RollYield(const cfg::GameItem& item)
{
    auto& random = Platform::Core::Random::Default();
    if (item.ItemSubType == kMainHand) {
        // Range leaves out its upper bound, so 3 is never drawn.
        return random.Range(1, 3);
    }
    return random.Value() < 0.6f ? 1 : 0;
}

Items::ItemStackPtr BreakItem::ReceiveItem(int32_t itemId, int32_t count)
{
    auto item = Items::ItemConfig::TbItem().GetOrDefault(itemId);
    if (!item) {
        Platform::Core::Log::Warning("Break-down: the material item " + std::to_string(itemId) +
                                     " is not in the item table");
        return nullptr;
    }
    item = Handout(item);
    auto shown = DisplayStack(item, count);
    // A refused store becomes null, which handOut takes as its cue to put the broken units back.
    if (!Destination(item, "BreakItem")->StoreItem(item, count)) {
        return nullptr;
    }
    return shown;
}

void BreakItem::ShowOutcome(const Items::ItemStackPtr& received)
{
    Items::ItemNotices::Toast("分解成功");
    if (received && !received->Empty()) {
        auto result = std::make_shared<Items::ItemCommandResult>();
        result->Items.push_back(received);
        Items::ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId::UIReceiveItem, Object(result));
    }
}

bool BreakItem::OnSelect(const Items::GameItemPtr& item, int32_t count)
{
    const auto knapsack = RequireKnapsack("BreakItem");
    int32_t taken = 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The knapsack may have changed while the question was open: only units still there are
        // taken, and only those are rolled for.
        if (!knapsack->DiscardItem(item, 1)) {
            // Stopping at the first refusal keeps `taken` and `sum` in step: asked for 5 with 3
            // left, three units are removed and rolled for, and a restore returns three.
            break;
        }
        ++taken;
        sum += RollYield(*item);
    }
    // The lambda borrows locals by reference, which holds because handOut calls it before
    // returning. No stack is named, since the units were taken by item.
    return handOut(sum, [&] { Items::RestoreUnits(*knapsack, nullptr, item, taken); });
}

Task<Object> BreakItem::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr /*env*/)
{
    namespace Convert = Platform::Core::Convert;
    const int32_t id = Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "BreakItem"));
    const int32_t count = Convert::ToInt32(Expression::CommandHelper::Argument(args, 1, "BreakItem"));
    const auto item = Items::ItemConfig::TbItem().GetOrDefault(id);
    // This is only an early test. Nothing is reserved while the question is open, so OnSelect
    // finds out again, unit by unit, what is still held.
    if (!item || RequireKnapsack("BreakItem")->CountItem(item) < count) {
        return Task<Object>::FromResult(Object(false));
    }
    Platform::Tasks::TaskCompletionSource<Object> answer;
    auto line = question("确认分解" + item->Name + "?");
    line->choices.push_back(
        {"确认", [answer, item, count]() mutable { answer.TrySetResult(Object(OnSelect(item, count))); }});
    line->choices.push_back({"取消", [answer]() mutable { answer.TrySetResult(Object(false)); }});
    line->onCancel = [answer]() mutable { answer.TrySetResult(Object(false)); };
    // Without a dialogue no choice could ever complete `answer`, and a caller awaiting the task
    // would wait forever, so false is returned directly.
    if (!UI::DialogueHelper::Show(line)) {
        return Task<Object>::FromResult(Object(false));
    }
    return answer.GetTask();
}

bool BreakItemSelector::OnSelect(const std::vector<Items::ItemStackPtr>& picked)
{
    const auto knapsack = RequireKnapsack("BreakItemSelector");
    struct Broken
    {
        Items::ItemStackPtr Stack;
        Items::GameItemPtr Item;
        int32_t Count;
    };
    std::vector<Broken> broken;
    int32_t sum = 0;
    for (const auto& stack : picked) {
        // A stack listed twice is handled once, so it adds one roll to the sum and is put back
        // once.
        if (!stack || stack->Empty() || !stack->item() ||
            std::any_of(broken.begin(), broken.end(), [&](const Broken& b) { return b.Stack == stack; })) {
            continue;
        }
        // Item and count are read before the discard, which takes the whole count out of the
        // stack; the restore needs both values afterwards.
        const auto item = stack->item();
        const int32_t count = stack->Count();
        // One roll covers the stack whatever its size: five weapons in one stack yield 1 or 2,
        // while BreakItem with a count of 5 yields 5 to 10.
        const int32_t roll = BreakItem::RollYield(*item);
        if (!stack->DiscardItem(count)) {
            // The roll already made is dropped with the stack, so only stacks really removed add
            // to the sum.
            continue;
        }
        sum += roll;
        broken.push_back({stack, item, count});
    }
    return handOut(sum, [&] {
        // Stacks go back in the reverse of the order they left, the last removal being undone
        // first.
        for (auto it = broken.rbegin(); it != broken.rend(); ++it) {
            Items::RestoreUnits(*knapsack, it->Stack, it->Item, it->Count);
        }
    });
}

void BreakItemSelector::BreakTip(const std::vector<Items::ItemStackPtr>& picked)
{
    std::string names;
    for (const auto& stack : picked) {
        if (!stack || !stack->item()) {
            continue;
        }
        if (!names.empty()) {
            names += ',';
        }
        names += "[" + stack->item()->Name + "]";
    }
    auto line = question("确认分解" + names + "?");
    // The list is captured by value because the choice runs after BreakTip has returned. It holds
    // pointers, so the stacks may have changed by then, and OnSelect tests them again.
    line->choices.push_back({"确认", [picked] { OnSelect(picked); }});
    line->choices.push_back({"取消", nullptr});
    UI::DialogueHelper::Show(line);
}

Task<Object> BreakItemSelector::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                        Platform::Core::EnvPtr /*env*/)
{
    auto selector = std::make_shared<UI::OpenForgeItemSelectorArgs>();
    selector->count = std::numeric_limits<int32_t>::max();
    selector->allowedItemType = static_cast<int32_t>(cfg::ItemType::Equipment);
    // Sub-type 7 is the one RollYield treats as a weapon; the other four take its 0.6 branch.
    selector->allowedSubItemTypes = {1, 2, 3, 4, 7};
    selector->onSelect = [](const std::vector<Items::ItemStackPtr>& picked) { BreakTip(picked); };
    Items::ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId::UIForgeItemSelector, Object(selector));
    return Expression::CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::Commands
