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

namespace {

bool ranToItsEnd(const Object& /*value*/)
{
    return true;
}

bool ranToItsEnd(const AsyncProgress& progress)
{
    // A tree whose evaluation waits stays with it and goes when it ends.
    return progress.Finished();
}

// Runs `run` on a tree of the text with the caller's entries; a kept tree goes back to the cache
// once its evaluation has run to its end.
template <typename Outcome, typename Run>
Outcome evaluate(std::string_view expression, const Platform::Core::EnvPtr& environments, ExpressionPolicyPtr policy,
                 Run run)
{
    if (expression.empty()) {
        return {};
    }
    bool kept = false;
    auto root = prepare(expression, environments, std::move(policy), kept);
    if (!root) {
        return {};
    }
    Outcome outcome = run(root);
    if (kept && ranToItsEnd(outcome)) {
        ExpressionTreeCache::Give(expression, std::move(root));
    }
    return outcome;
}

} // namespace

Object ExpressionHelper::ExecuteExpression(std::string_view expression, const Platform::Core::EnvPtr& environments,
                                           ExpressionPolicyPtr policy)
{
    return evaluate<Object>(expression, environments, std::move(policy),
                            [](const ExpressionNode::NodePtr& root) { return root->Execute(); });
}

AsyncProgress ExpressionHelper::StartExpressionAsync(std::string_view expression,
                                                     const Platform::Core::EnvPtr& environments,
                                                     ExpressionPolicyPtr policy)
{
    return evaluate<AsyncProgress>(
        expression, environments, std::move(policy),
        [](const ExpressionNode::NodePtr& root) { return ExpressionNode::StartAsync(root); });
}

Task<Object> ExpressionHelper::ExecuteExpressionAsync(std::string expression, Platform::Core::EnvPtr environments,
                                                      ExpressionPolicyPtr policy)
{
    try {
        return StartExpressionAsync(expression, environments, std::move(policy)).ToTask();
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
