// Allow-lists for expression texts from outside the installation.
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"

namespace HotfixGamePlay::Expression {

ExpressionPolicy::ExpressionPolicy(std::string origin, std::vector<std::string> commands,
                                   std::vector<std::string> fields)
    : m_Origin(std::move(origin)), m_Commands(commands.begin(), commands.end()), m_Fields(fields.begin(), fields.end())
{
}

bool ExpressionPolicy::AllowsCommand(std::string_view name) const
{
    return m_Commands.find(name) != m_Commands.end();
}

bool ExpressionPolicy::AllowsField(std::string_view name) const
{
    return m_Fields.find(name) != m_Fields.end();
}

} // namespace HotfixGamePlay::Expression
