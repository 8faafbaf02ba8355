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

#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Expression {

class ExecuteResult;
class ICommandResolver;

// A text that cannot be parsed: a ")" that closes more groups than were opened, or groups nested
// deeper than ExpressionNode::kMaxDepth. The message quotes the text.
class ExpressionSyntaxError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How far an asynchronous evaluation got before its first real wait: the value when every command
// it started finished at once (no task made), else the task that finishes the evaluation.
struct AsyncProgress
{
    Platform::Core::Object Value;
    std::optional<Platform::Tasks::Task<Platform::Core::Object>> Rest;

    bool Finished() const { return !Rest.has_value(); }

    // The evaluation as a task: a finished one when it finished.
    Platform::Tasks::Task<Platform::Core::Object> ToTask() &&
    {
        return Rest ? std::move(*Rest) : Platform::Tasks::Task<Platform::Core::Object>::FromResult(std::move(Value));
    }
};

// Awaiting an AsyncProgress gives the value at once when the evaluation finished (no suspension),
// else what the rest gives.
class AsyncProgressAwaiter
{
public:
    explicit AsyncProgressAwaiter(AsyncProgress progress) : m_Progress(std::move(progress))
    {
        if (m_Progress.Rest) {
            m_Wait.emplace(m_Progress.Rest->operator co_await());
        }
    }
    bool await_ready() const noexcept { return !m_Wait || m_Wait->await_ready(); }
    bool await_suspend(std::coroutine_handle<> waiting) { return m_Wait->await_suspend(waiting); }
    Platform::Core::Object await_resume() { return m_Wait ? m_Wait->await_resume() : std::move(m_Progress.Value); }

private:
    using TaskAwaiter =
        decltype(std::declval<const Platform::Tasks::Task<Platform::Core::Object>&>().operator co_await());
    AsyncProgress m_Progress;
    std::optional<TaskAwaiter> m_Wait;
};

inline AsyncProgressAwaiter operator co_await(AsyncProgress&& progress)
{
    return AsyncProgressAwaiter(std::move(progress));
}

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
    // The asynchronous evaluation up to its first real wait, with no task or coroutine made while
    // every command finishes at once; what it does and yields is ExecuteAsync's. A failure outside
    // a leaf is thrown here when it happens before the first wait.
    static AsyncProgress StartAsync(const NodePtr& node);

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
    // Marks the whole tree as one that serves evaluation after evaluation: its command leaves keep
    // their argument list and map between calls when the command kept neither.
    void MarkReused();
    bool IsReused() const { return m_Reused; }
    // Lets go of everything the last evaluation left in the tree (the root's entries and "$k"
    // values) and rewinds it, so an idle tree holds no game object alive.
    void Release();

    // Whether evaluating this tree provably changes nothing and yields the same every time: every
    // leaf calls a command that is pure (ExpressionCommandResolver::IsPure) with a list that reads
    // (or none), and no leaf has a placeholder.
    bool IsPure() const;
    // The same for an evaluation whose root holds entries like `env`'s: every command is asked
    // ExpressionCommandResolver::IsPureIn with them.
    bool IsPureIn(const Platform::Core::Env& env) const;

    // The node's map becomes a copy of `source`. A map still held by a command that this node
    // started is left to that command and a new one made; otherwise the map is reused.
    void ReplaceEnvironment(const Platform::Core::Env& source);

private:
    struct ExecuteState;

    // The rest of a group's asynchronous evaluation once its child at `index` waits on `pending`.
    static Platform::Tasks::Task<Platform::Core::Object>
    continueAsync(NodePtr node, size_t index, ExecuteState state,
                  Platform::Tasks::Task<Platform::Core::Object> pending);
    // A leaf's command that did not finish at once, awaited; failures logged, null.
    static Platform::Tasks::Task<Platform::Core::Object>
    awaitLeaf(NodePtr node, Platform::Tasks::Task<Platform::Core::Object> command);
    static AsyncProgress startLeafAsync(const NodePtr& node);
    // IsPure and IsPureIn (root entries `env`, null for IsPure).
    bool isPure(const Platform::Core::Env* env) const;

    // Synchronous evaluation; `immediate`: a command that finishes without waiting gives its result
    // itself, not its finished task (the same to a group, which takes the result out of a finished
    // task; a text that is one leaf yields the task).
    // `direct` tells that the value is such a result.
    Platform::Core::Object execute(bool immediate, bool& direct);
    Platform::Core::Object executeLeaf(bool immediate, bool& direct);
    // One evaluated child folded into the group's state, and its "$k" entry set to `entry`.
    void fold(ExecuteState& state, ExecuteResult&& result, Platform::Core::Object entry);
    // The argument list handed to a command: a copy of the list; a reused tree refills the list of
    // its last call when the command kept none of it.
    Platform::Core::ObjectListPtr commandArguments(const Platform::Core::ObjectList& list);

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
    // What a leaf's text says, read once: kept for a text without placeholders, which no
    // evaluation can change. Null for a text with a placeholder (read at every evaluation).
    struct LeafCode
    {
        enum class Kind : uint8_t
        {
            Command,
            Contains,
            Compare,
            Other,
        };
        // The field name is the text's first FieldLength bytes; the operator follows at OpBegin,
        // and the rest after it.
        size_t FieldLength = 0;
        size_t OpBegin = 0;
        size_t OpLength = 0;
        Kind What = Kind::Other;
        // A comparison's number, when the rest reads as one.
        std::optional<int32_t> Literal;
        // The command registered under the field name (null: none) as of registry version Version.
        std::shared_ptr<ICommandResolver> Resolver;
        uint64_t Version = 0;
        bool Resolved = false;
    };
    LeafCode* leafCode();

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
    // The argument list of the last command call (kept only in reused trees).
    Platform::Core::ObjectListPtr m_Arguments;
    std::unique_ptr<LeafCode> m_Code;
    // Whether the text was found to have a placeholder (no LeafCode then).
    bool m_Varying = false;
    bool m_Reused = false;
};

} // namespace HotfixGamePlay::Expression
