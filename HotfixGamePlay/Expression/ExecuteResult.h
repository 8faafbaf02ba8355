// The carrier of a value while a group is folded, with the two fold operators: booleans combine,
// anything else makes the newer value the result.
#pragma once

#include "Platform/Core/Object.h"

namespace HotfixGamePlay::Expression {

class ExecuteResult
{
public:
    ExecuteResult() = default;
    // A command task that has already succeeded is replaced by its result; a pending, failed or
    // canceled task stays as the value.
    explicit ExecuteResult(Platform::Core::Object v);

    Platform::Core::Object value;

    // `*this = *this | right` for op '|', else `*this = *this & right`, taking right's value
    // instead of copying it.
    void FoldIn(char op, ExecuteResult&& right);
};

// Left: the accumulated result; right: the new one.
ExecuteResult operator|(const ExecuteResult& left, const ExecuteResult& right);
ExecuteResult operator&(const ExecuteResult& left, const ExecuteResult& right);

} // namespace HotfixGamePlay::Expression
