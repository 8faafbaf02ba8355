// One node of a parsed expression: a group (children in text order), an operator ("&" or "|") or
// a leaf (a comparison, a list test or a command call), each with its own environment.
//
// Folding has no precedence and no short-circuit: "(A|B&C)" is "((A|B)&C)", every child is
// evaluated and every command started, and a value that is not a boolean, on either side, makes
// the newer value the result. The game's table texts rely on this; keep it.
//
// Each child reads what a copy of its group's map would hold, but through a layer over that map
// rather than a copy, so evaluation is linear in the text's length: a save or a gift-code reply
// of thousands of commands costs thousands of steps, not millions.
#pragma once

#include "HotfixGamePlay/Expression/ExpressionPolicy.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixGamePlay::Expression {

// A text that cannot be parsed: a ")" that closes more groups than were opened, or groups nested
// deeper than ExpressionNode::kMaxDepth. The message quotes the text.
class ExpressionSyntaxError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ExpressionNode : public std::enable_shared_from_this<ExpressionNode>
{
public:
    using NodePtr = std::shared_ptr<ExpressionNode>;

    // Deeper nesting is refused: evaluation recurses once per level, and texts from outside the
    // installation must not be able to exhaust the stack.
    static constexpr size_t kMaxDepth = 64;

    ExpressionNode();
    explicit ExpressionNode(std::string expression);
    // The entries are copied into the node's own map.
    ExpressionNode(std::string expression, const Platform::Core::Env& environments);

    // The root of a text. A text that does not begin with "(" is one leaf, untrimmed. Unclosed
    // groups give the innermost open group. Throws ExpressionSyntaxError (see above).
    static NodePtr ParseExpression(std::string_view raw);

    // Synchronous evaluation: commands are started, not awaited. A leaf that fails outside a
    // command logs a warning and gives null.
    Platform::Core::Object Execute();
    // Asynchronous evaluation: every child is awaited before the next starts. The node must be
    // owned by a shared_ptr (the evaluation keeps it alive while it waits).
    Platform::Tasks::Task<Platform::Core::Object> ExecuteAsync();
    // This node as a leaf; throws what the leaf's reading throws (an unconvertible field value).
    Platform::Core::Object ExecuteExpression();
    // As a leaf, awaiting a command; failures are logged as warnings and give null.
    Platform::Tasks::Task<Platform::Core::Object> ExecuteExpressionAsync();

    // Fills "{$key}" placeholders from the node's own environment, keeps the filled text as the
    // node's text and returns it.
    std::string InjectEnv();
    void SetEnv(std::string key, Platform::Core::Object value);

    // The text of a leaf or operator; absent for a group.
    const std::optional<std::string>& expression() const { return m_Expression; }
    const std::vector<NodePtr>& nodes() const { return m_Nodes; }
    // The node's own map (made on first use: operators and leaves that start no command never
    // need one). While a child is evaluated its map is a layer over its group's.
    const Platform::Core::EnvPtr& environments() const;

    bool IsGroup() const { return !m_Nodes.empty(); }
    bool IsOperator() const;
    bool IsLeaf() const { return m_Nodes.empty() && m_Expression && !IsOperator(); }

    // The allow-list that this node and the children it evaluates are held to (null: none). A
    // command leaf checks its command's name first, before it reads its list or makes its map.
    void SetPolicy(ExpressionPolicyPtr policy) { m_Policy = std::move(policy); }
    const ExpressionPolicyPtr& Policy() const { return m_Policy; }

    // Makes a parsed tree ready for another evaluation: every leaf's text as parsed. Used by
    // CachedExpression.
    void Rewind();

    // The node's map becomes a copy of `source`. A map still held by a command that this node
    // started is left to that command and a new one made; otherwise the map is reused.
    void ReplaceEnvironment(const Platform::Core::Env& source);

private:
    static Platform::Tasks::Task<Platform::Core::Object> executeAsync(NodePtr node);
    static Platform::Tasks::Task<Platform::Core::Object> executeExpressionAsync(NodePtr node);

    // Placeholder filling in place; returns the node's text.
    const std::string& injectInPlace();
    // The node's map becomes an empty layer over `group` (reading through to it, writing only
    // into itself): what a copy of the group's map would read, without copying it. The group's
    // map does not change until the child is done and its map emptied, which unchains it.
    void chainEnvironment(std::shared_ptr<const Platform::Core::Env> group);
    void emptyEnvironment();
    // Whether a placeholder was filled since the parse (or the last Rewind).
    bool injected() const;
    // The leaf text as parsed.
    const std::string& sourceText() const;
    // The node's own map, made empty on first use.
    Platform::Core::Env& ownEnvironment() const;
    // A leaf child reads its group's map in place: a map of its own would read the same for the
    // whole of the leaf's synchronous evaluation. One is made (chained to the group's) only when
    // the leaf starts a command, which keeps and may change its map.
    void borrowEnvironment(const Platform::Core::EnvPtr& group);
    const Platform::Core::Env& visibleEnvironment() const;
    // The group evaluation of one child (shared by both evaluations).
    void prepareChild(ExpressionNode& child) const;
    void finishChild(ExpressionNode& child) const;
    // The list after a leaf's operator; the parsed entries are kept while the text stays the same.
    const Platform::Core::ObjectList& readList(std::string_view rest);

    std::optional<std::string> m_Expression;
    // The leaf text as parsed, kept only once a placeholder has been filled (for Rewind); most
    // leaves have none, and a long text has many leaves.
    std::unique_ptr<std::string> m_Source;
    std::vector<NodePtr> m_Nodes;
    mutable Platform::Core::EnvPtr m_Environments;
    // The group's own map pointer; it stays in place while the child is evaluated.
    const Platform::Core::EnvPtr* m_Borrowed = nullptr;
    ExpressionPolicyPtr m_Policy;

    // Kept apart: most nodes have no list, and a long text has many nodes.
    struct ListCache
    {
        std::string Text;
        Platform::Core::ObjectList Entries;
        std::string Error;
        bool Valid = false;
    };
    std::unique_ptr<ListCache> m_List;
};

} // namespace HotfixGamePlay::Expression
