// Folding of group results.
#include "HotfixGamePlay/Expression/ExecuteResult.h"

#include "HotfixGamePlay/Expression/TaskObject.h"

namespace HotfixGamePlay::Expression {

ExecuteResult::ExecuteResult(Platform::Core::Object v) : value(std::move(v))
{
    if (const auto* task = TaskObject::Unbox(value); task && task->IsSucceeded()) {
        // Copied out first: assigning drops the task that holds the result.
        Platform::Core::Object result = task->Result();
        value = std::move(result);
    }
}

ExecuteResult operator|(const ExecuteResult& left, const ExecuteResult& right)
{
    if (left.value.Is<bool>() && right.value.Is<bool>()) {
        ExecuteResult r;
        r.value = left.value.Get<bool>() || right.value.Get<bool>();
        return r;
    }
    return right;
}

ExecuteResult operator&(const ExecuteResult& left, const ExecuteResult& right)
{
    if (left.value.Is<bool>() && right.value.Is<bool>()) {
        ExecuteResult r;
        r.value = left.value.Get<bool>() && right.value.Get<bool>();
        return r;
    }
    return right;
}

} // namespace HotfixGamePlay::Expression
