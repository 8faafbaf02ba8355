// What an expression text from outside the installation may reach: an allow-list of command names
// and field names. Texts from the gift-code service or read back from a save are evaluated with a
// policy; the game's own table texts run without one.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixGamePlay::Expression {

class ExpressionPolicy
{
public:
    // `origin` names where the texts come from, for the log ("gift-code reward").
    ExpressionPolicy(std::string origin, std::vector<std::string> commands, std::vector<std::string> fields = {});

    const std::string& Origin() const { return m_Origin; }
    // Names are compared exactly, as the registries compare them.
    bool AllowsCommand(std::string_view name) const;
    bool AllowsField(std::string_view name) const;

private:
    std::string m_Origin;
    std::set<std::string, std::less<>> m_Commands;
    std::set<std::string, std::less<>> m_Fields;
};

using ExpressionPolicyPtr = std::shared_ptr<const ExpressionPolicy>;

} // namespace HotfixGamePlay::Expression
