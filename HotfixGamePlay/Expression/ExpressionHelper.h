// The entry points the game calls to evaluate an expression text against an environment, and to
// fill a dialogue or description text's placeholders without evaluating it.
#pragma once

#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <string>
#include <string_view>

namespace HotfixGamePlay::Expression {

class ExpressionHelper
{
public:
    // Texts without a policy are parsed once and their trees kept for the next evaluation
    // (ExpressionTreeCache); a kept tree evaluates as a new parse would.
    //
    // Synchronous evaluation. An empty text gives null. The caller's entries are copied into the
    // root's own map (the caller's map is never changed). A text that is one command leaf yields
    // that command's task itself (a TaskObject), finished or not; in a group a finished command
    // contributes its result. A malformed text logs a warning and gives null.
    // Texts from outside the installation pass a policy; table texts pass none.
    static Platform::Core::Object ExecuteExpression(std::string_view expression,
                                                    const Platform::Core::EnvPtr& environments,
                                                    ExpressionPolicyPtr policy = nullptr);

    // Asynchronous evaluation: every command is awaited, and a failing leaf logs a warning and
    // gives null for that leaf.
    static Platform::Tasks::Task<Platform::Core::Object> ExecuteExpressionAsync(std::string expression,
                                                                                Platform::Core::EnvPtr environments,
                                                                                ExpressionPolicyPtr policy = nullptr);
    // The same evaluation without a task while nothing waits: the value when every command the
    // text started finished at once, else the task to await. Callers that evaluate often (the
    // battle AI) take the value straight away. A failure before the first wait is thrown.
    static AsyncProgress StartExpressionAsync(std::string_view expression, const Platform::Core::EnvPtr& environments,
                                              ExpressionPolicyPtr policy = nullptr);

    // The text with every "{$key}" whose key holds a non-null value in `environments` replaced by
    // that value's text; other placeholders stay as written.
    static std::string InjectedExpression(std::string_view expression, const Platform::Core::EnvPtr& environments);
};

} // namespace HotfixGamePlay::Expression
