// Handing items over through the item selector.
#include "HotfixGamePlay/Commands/ItemExchange.h"

#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <algorithm>

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// Lets the player choose stacks to hand over and reports the choice as one of these two integers.
// Resolve packs a filter and two callbacks into the selector's arguments, opens the form and
// returns a task that is still pending. The callbacks finish that task later, so what they need is
// captured by value.
constexpr int32_t kDone = 0;
constexpr int32_t kDeclined = 1;

} // namespace

Task<Object> ExchangeItem::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                   Platform::Core::EnvPtr /*env*/)
{
    if (!args || args->size() < 2) {
        return Task<Object>::FromResult(Object());
    }
    auto selector = std::make_shared<UI::OpenForgeItemSelectorArgs>();
    selector->count = Platform::Core::Convert::ToInt32((*args)[0]);
    std::vector<int32_t> wanted;
    for (size_t i = 1; i < args->size(); ++i) {
        wanted.push_back(Platform::Core::Convert::ToInt32((*args)[i]));
    }
    // The filter owns a copy of the ids because the form may call it after Resolve has returned.
    selector->predictFunc = [wanted](const Items::ItemStackPtr& stack) {
        return stack && !stack->Empty() && std::find(wanted.begin(), wanted.end(), stack->itemId()) != wanted.end();
    };
    // The answer is completed by the selector's callbacks, boxed as the command's result.
    Platform::Tasks::TaskCompletionSource<Object> answer;
    selector->onSelect = [answer](const std::vector<Items::ItemStackPtr>& picked) mutable {
        // Once answered, a further selection must stop here, or more stacks would be discarded for
        // an exchange already settled.
        if (answer.IsCompleted()) {
            return;
        }
        if (picked.empty()) {
            answer.TrySetResult(Object(kDeclined));
            return;
        }
        for (const auto& stack : picked) {
            if (stack && !stack->Empty()) {
                // The selector's count limits picks, not units: with a count of 2, picking stacks
                // of 5 and 3 gives up all 8.
                stack->DiscardItem(stack->Count());
            }
        }
        // Set after the discards, so whoever awaits the answer finds the items already gone.
        answer.TrySetResult(Object(kDone));
    };
    // A cancel that arrives after a selection changes nothing, since TrySetResult keeps the first
    // answer.
    selector->onCancel = [answer]() mutable { answer.TrySetResult(Object(kDeclined)); };
    if (Items::ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId::UIForgeItemSelector, Object(selector)) == 0) {
        // No selector to ask: nothing is handed over.
        return Task<Object>::FromResult(Object(kDeclined));
    }
    return answer.GetTask();
}

} // namespace HotfixGamePlay::Commands
