// Folding of group results.
#include "HotfixGamePlay/Expression/ExecuteResult.h"

#include "HotfixGamePlay/Expression/TaskObject.h"

namespace HotfixGamePlay::Expression {

// The body looks at the member because v has already been moved from.
ExecuteResult::ExecuteResult(Platform::Core::Object v) : value(std::move(v))
{
    if (const auto* task = TaskObject::Unbox(value); task && task->IsSucceeded()) {
        // Copied out first: assigning drops the task that holds the result.
        Platform::Core::Object result = task->Result();
        value = std::move(result);
    }
}

void ExecuteResult::FoldIn(char op, ExecuteResult&& right)
{
    // With true accumulated, '|' and a right value of 5 leave 5; a following '&' with false then
    // leaves false, as 5 is no boolean.
    if (value.Is<bool>() && right.value.Is<bool>()) {
        const bool left = value.Get<bool>();
        // Any op other than '|' acts as '&'. Both values exist by now, so stopping early skips no
        // command.
        value = op == '|' ? left || right.value.Get<bool>() : left && right.value.Get<bool>();
        return;
    }
    value = std::move(right.value);
}

ExecuteResult operator|(const ExecuteResult& left, const ExecuteResult& right)
{
    // Both operands are const, so FoldIn works on copies it may move from.
    ExecuteResult r = left;
    r.FoldIn('|', ExecuteResult(right));
    return r;
}

ExecuteResult operator&(const ExecuteResult& left, const ExecuteResult& right)
{
    ExecuteResult r = left;
    r.FoldIn('&', ExecuteResult(right));
    return r;
}

} // namespace HotfixGamePlay::Expression
