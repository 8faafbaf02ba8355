// Expression entry points: parse, copy the caller's environment into the root, evaluate.
#include "HotfixGamePlay/Expression/ExpressionHelper.h"

#include "HotfixGamePlay/Expression/ExpressionTreeCache.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

const Platform::Core::Env& noEntries()
{
    static const Platform::Core::Env none;
    return none;
}

// The tree for one evaluation with the caller's entries in its root, or null (warning logged) for
// a malformed text. A text with a policy is parsed afresh; `kept` tells whether the tree came from
// the cache and goes back to it after an evaluation that ran to its end.
ExpressionNode::NodePtr prepare(std::string_view expression, const Platform::Core::EnvPtr& environments,
                                ExpressionPolicyPtr policy, bool& kept)
{
    kept = !policy;
    ExpressionNode::NodePtr root;
    try {
        root = kept ? ExpressionTreeCache::Take(expression) : ExpressionNode::ParseExpression(expression);
    } catch (const ExpressionSyntaxError& e) {
        Platform::Core::Log::Warning(e.what());
        return nullptr;
    }
    root->ReplaceEnvironment(environments ? *environments : noEntries());
    root->SetPolicy(std::move(policy));
    return root;
}

} // namespace

Object ExpressionHelper::ExecuteExpression(std::string_view expression, const Platform::Core::EnvPtr& environments,
                                           ExpressionPolicyPtr policy)
{
    if (expression.empty()) {
        return {};
    }
    bool kept = false;
    auto root = prepare(expression, environments, std::move(policy), kept);
    if (!root) {
        return {};
    }
    Object value = root->Execute();
    if (kept) {
        ExpressionTreeCache::Give(expression, std::move(root));
    }
    return value;
}

AsyncProgress ExpressionHelper::StartExpressionAsync(std::string_view expression,
                                                     const Platform::Core::EnvPtr& environments,
                                                     ExpressionPolicyPtr policy)
{
    if (expression.empty()) {
        return {};
    }
    bool kept = false;
    auto root = prepare(expression, environments, std::move(policy), kept);
    if (!root) {
        return {};
    }
    AsyncProgress progress = ExpressionNode::StartAsync(root);
    // A tree whose evaluation waits stays with it and goes when it ends.
    if (kept && progress.Finished()) {
        ExpressionTreeCache::Give(expression, std::move(root));
    }
    return progress;
}

Task<Object> ExpressionHelper::ExecuteExpressionAsync(std::string expression, Platform::Core::EnvPtr environments,
                                                      ExpressionPolicyPtr policy)
{
    try {
        AsyncProgress progress = StartExpressionAsync(expression, environments, std::move(policy));
        if (progress.Rest) {
            return std::move(*progress.Rest);
        }
        return Task<Object>::FromResult(std::move(progress.Value));
    } catch (...) {
        return Task<Object>::FromException(std::current_exception());
    }
}

std::string ExpressionHelper::InjectedExpression(std::string_view expression,
                                                 const Platform::Core::EnvPtr& environments)
{
    if (expression.empty()) {
        return {};
    }
    ExpressionNode node(std::string(expression), environments ? *environments : Platform::Core::Env());
    return node.InjectEnv();
}

} // namespace HotfixGamePlay::Expression
