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

constexpr int32_t kDone = 0;
constexpr int32_t kDeclined = 1;

Task<Object> waitForAnswer(Task<int32_t> answer)
{
    const int32_t result = co_await answer;
    co_return Object(result);
}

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
    selector->predictFunc = [wanted](const Items::ItemStackPtr& stack) {
        return stack && !stack->Empty() && std::find(wanted.begin(), wanted.end(), stack->itemId()) != wanted.end();
    };
    Platform::Tasks::TaskCompletionSource<int32_t> answer;
    selector->onSelect = [answer](const std::vector<Items::ItemStackPtr>& picked) mutable {
        if (answer.IsCompleted()) {
            return;
        }
        if (picked.empty()) {
            answer.TrySetResult(kDeclined);
            return;
        }
        for (const auto& stack : picked) {
            if (stack && !stack->Empty()) {
                stack->DiscardItem(stack->Count());
            }
        }
        answer.TrySetResult(kDone);
    };
    selector->onCancel = [answer]() mutable { answer.TrySetResult(kDeclined); };
    if (Items::ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId::UIForgeItemSelector, Object(selector)) == 0) {
        // No selector to ask: nothing is handed over.
        return Task<Object>::FromResult(Object(kDeclined));
    }
    return waitForAnswer(answer.GetTask());
}

} // namespace HotfixGamePlay::Commands
