// Parse-once evaluation of a condition text.
#include "HotfixGamePlay/Expression/CachedExpression.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Expression {

// Parses the text once in the constructor; Execute then rewinds that same node tree and swaps its
// environment before each run. An empty or malformed text leaves m_Root null, which Execute
// answers with an empty object.
CachedExpression::CachedExpression(std::string expression, ExpressionPolicyPtr policy)
    : m_Text(std::move(expression)), m_Policy(std::move(policy))
{
    if (m_Text.empty()) {
        return;
    }
    try {
        m_Root = ExpressionNode::ParseExpression(m_Text);
        m_Root->SetPolicy(m_Policy);
    } catch (const ExpressionSyntaxError& e) {
        Platform::Core::Log::Warning(e.what());
    }
}

Platform::Core::Object CachedExpression::Execute(const Platform::Core::EnvPtr& environments)
{
    if (!m_Root) {
        return {};
    }
    // The outer evaluation is still using the tree, and rewinding it here would disturb that run.
    if (m_Busy) {
        return ExpressionHelper::ExecuteExpression(m_Text, environments, m_Policy);
    }
    m_Busy = true;
    m_Root->Rewind();
    // The root's map is a fresh copy of the caller's entries, as after a new parse.
    static const Platform::Core::Env kNoEntries;
    m_Root->ReplaceEnvironment(environments ? *environments : kNoEntries);
    Platform::Core::Object result;
    try {
        result = m_Root->Execute();
    } catch (...) {
        // Without this reset, one throw would leave the flag set and later calls would parse the
        // text each time.
        m_Busy = false;
        throw;
    }
    m_Busy = false;
    return result;
}

} // namespace HotfixGamePlay::Expression
