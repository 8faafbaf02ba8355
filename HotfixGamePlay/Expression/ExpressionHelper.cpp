// Expression entry points: parse, copy the caller's environment into the root, evaluate.
#include "HotfixGamePlay/Expression/ExpressionHelper.h"

#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// The parsed root with the caller's entries, or null (warning logged) for a malformed text.
ExpressionNode::NodePtr prepare(std::string_view expression, const Platform::Core::EnvPtr& environments,
                                ExpressionPolicyPtr policy)
{
    ExpressionNode::NodePtr root;
    try {
        root = ExpressionNode::ParseExpression(expression);
    } catch (const ExpressionSyntaxError& e) {
        Platform::Core::Log::Warning(e.what());
        return nullptr;
    }
    if (environments) {
        for (const auto& [key, value] : *environments) {
            root->SetEnv(key, value);
        }
    }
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
    auto root = prepare(expression, environments, std::move(policy));
    return root ? root->Execute() : Object();
}

Task<Object> ExpressionHelper::ExecuteExpressionAsync(std::string expression, Platform::Core::EnvPtr environments,
                                                      ExpressionPolicyPtr policy)
{
    // One result object for every path (a temporary per co_return trips a false
    // maybe-uninitialized warning of g++ 12 at -O3).
    Object result;
    if (!expression.empty()) {
        if (auto root = prepare(expression, environments, std::move(policy))) {
            result = co_await root->ExecuteAsync();
        }
    }
    co_return result;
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
