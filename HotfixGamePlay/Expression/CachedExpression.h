// An expression text parsed once and evaluated synchronously many times: the form for conditions
// that are checked every frame. Evaluating it gives what ExpressionHelper::ExecuteExpression gives
// for the same text and environment, without parsing again, and allocates nothing while the
// environment, the filled texts and the values read stay the same size.
#pragma once

#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"

#include <string>

namespace HotfixGamePlay::Expression {

class CachedExpression
{
public:
    // A malformed text is reported once here (warning) and evaluates to null.
    explicit CachedExpression(std::string expression, ExpressionPolicyPtr policy = nullptr);

    const std::string& Text() const { return m_Text; }
    bool IsValid() const { return m_Root != nullptr; }

    // Synchronous evaluation with the caller's entries (may be null). An evaluation started from
    // inside another one of the same object (a command evaluating it again) parses afresh.
    Platform::Core::Object Execute(const Platform::Core::EnvPtr& environments);

private:
    std::string m_Text;
    ExpressionPolicyPtr m_Policy;
    ExpressionNode::NodePtr m_Root;
    bool m_Busy = false;
};

} // namespace HotfixGamePlay::Expression
