// Parsing and evaluation of expression texts.
#include "HotfixGamePlay/Expression/ExpressionNode.h"

#include "HotfixGamePlay/Expression/ExecuteResult.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionText.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Core/Log.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Expression {

using Platform::Core::Env;
using Platform::Core::Log;
using Platform::Core::Object;
using Platform::Core::ObjectList;
using Platform::Tasks::Task;

namespace {

bool isStructure(char c)
{
    return c == '(' || c == ')' || c == '&' || c == '|';
}

bool isOperatorCharacter(char c)
{
    return c == '>' || c == '<' || c == '!' || c == '?' || c == '@' || c == '=';
}

std::string dollarKey(int k)
{
    std::string key(1, '$');
    key += std::to_string(k);
    return key;
}

// A leaf's text split at its first operator character: the field name before it, the operator
// (with a following "=") and the rest. A text without one is split at its start: no field name,
// the first character as the operator.
struct LeafParts
{
    std::string_view Field;
    std::string_view Op;
    std::string_view Rest;
};

LeafParts splitLeaf(std::string_view view)
{
    LeafParts parts;
    size_t at = 0;
    while (at < view.size() && !isOperatorCharacter(view[at])) {
        ++at;
    }
    if (at == view.size()) {
        size_t length = 1;
        ExpressionText::DecodeAt(view, 0, length);
        parts.Op = view.substr(0, length);
        parts.Rest = view.substr(length);
    } else {
        parts.Field = view.substr(0, at);
        const size_t opLength = at + 1 < view.size() && view[at + 1] == '=' ? 2 : 1;
        parts.Op = view.substr(at, opLength);
        parts.Rest = view.substr(at + opLength);
    }
    return parts;
}

// The entries of a list text (numbers as doubles, strings as texts, anything else as null); false
// with the reader's failure text when it is no JSON array.
bool parseList(std::string_view rest, ObjectList& entries, std::string& error)
{
    try {
        const auto json = Platform::Core::JsonText::Parse(rest);
        if (!json.is_array()) {
            error = "the list text is not a JSON array: " + std::string(rest);
            return false;
        }
        entries.reserve(json.size());
        for (const auto& element : json) {
            if (element.is_number()) {
                entries.emplace_back(element.get<double>());
            } else if (element.is_string()) {
                entries.emplace_back(element.get<std::string>());
            } else {
                entries.emplace_back();
            }
        }
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

std::string failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace

// The fold of one group's evaluation so far.
struct ExpressionNode::ExecuteState
{
    ExecuteResult Accumulated;
    char Op = '&';
    int K = 0;
};

// A node's map is made when something is first put into it or read from it as its own: operator
// nodes and leaves that start no command never need one, and a long text has many of them.
ExpressionNode::ExpressionNode() = default;

ExpressionNode::ExpressionNode(std::string expression) : m_Expression(std::move(expression))
{
}

ExpressionNode::ExpressionNode(std::string expression, const Env& environments)
    : m_Expression(std::move(expression)), m_Environments(Platform::Core::MakeRecycled<Env>(environments))
{
}

bool ExpressionNode::IsOperator() const
{
    return m_Nodes.empty() && m_Expression && (*m_Expression == "&" || *m_Expression == "|");
}

ExpressionNode::NodePtr ExpressionNode::ParseExpression(std::string_view raw)
{
    if (raw.empty() || raw[0] != '(') {
        return std::make_shared<ExpressionNode>(std::string(raw));
    }
    std::vector<NodePtr> stack;
    stack.push_back(std::make_shared<ExpressionNode>());
    size_t cursor = 0;
    auto closePending = [&](size_t end) {
        const auto pending = ExpressionText::TrimBlanks(raw.substr(cursor, end - cursor));
        if (!pending.empty()) {
            stack.back()->m_Nodes.push_back(std::make_shared<ExpressionNode>(std::string(pending)));
        }
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (!isStructure(c)) {
            continue;
        }
        closePending(i);
        cursor = i + 1;
        switch (c) {
        case '(': {
            if (stack.size() > kMaxDepth) {
                throw ExpressionSyntaxError("Expression nests groups deeper than " + std::to_string(kMaxDepth) +
                                            ": \"" + std::string(raw) + "\"");
            }
            auto group = std::make_shared<ExpressionNode>();
            stack.back()->m_Nodes.push_back(group);
            stack.push_back(std::move(group));
            break;
        }
        case ')':
            // Popping the root would leave nothing to add to or return.
            if (stack.size() == 1) {
                throw ExpressionSyntaxError("Expression closes more groups than it opens (\")\" at position " +
                                            std::to_string(i) + "): \"" + std::string(raw) + "\"");
            }
            stack.pop_back();
            break;
        default:
            stack.back()->m_Nodes.push_back(std::make_shared<ExpressionNode>(std::string(1, c)));
            break;
        }
    }
    closePending(raw.size());
    return stack.back();
}

void ExpressionNode::SetEnv(std::string key, Object value)
{
    ownEnvironment().Set(std::move(key), std::move(value));
}

const std::string& ExpressionNode::injectInPlace()
{
    std::string& text = *m_Expression;
    if (text.find("{$") == std::string::npos) {
        return text;
    }
    // Every placeholder of the text as it stands, found first; each is then replaced everywhere.
    struct Placeholder
    {
        std::string Text;
        std::string Key;
    };
    std::vector<Placeholder> found;
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] != '{' || text[i + 1] != '$') {
            ++i;
            continue;
        }
        size_t j = i + 2;
        while (j < text.size()) {
            size_t length = 1;
            if (!ExpressionText::IsWordCodePoint(ExpressionText::DecodeAt(text, j, length))) {
                break;
            }
            j += length;
        }
        if (j > i + 2 && j < text.size() && text[j] == '}') {
            found.push_back({text.substr(i, j + 1 - i), text.substr(i + 1, j - i - 1)});
            i = j + 1;
        } else {
            ++i;
        }
    }
    const Env& environment = visibleEnvironment();
    for (const auto& p : found) {
        const Object* value = environment.Find(p.Key);
        if (!value || value->IsNull()) {
            continue;
        }
        const std::string replacement = Platform::Core::Convert::ToText(*value);
        for (size_t at = text.find(p.Text); at != std::string::npos; at = text.find(p.Text, at + replacement.size())) {
            if (!injected()) {
                // The text as parsed, kept for Rewind; its storage stays for the next evaluation.
                if (!m_Source) {
                    m_Source = std::make_unique<std::string>();
                }
                m_Source->assign(text);
            }
            text.replace(at, p.Text.size(), replacement);
        }
    }
    return text;
}

std::string ExpressionNode::InjectEnv()
{
    if (!m_Expression) {
        return {};
    }
    return injectInPlace();
}

const ObjectList& ExpressionNode::readList(std::string_view rest)
{
    if (!m_List) {
        m_List = std::make_unique<ListCache>();
    }
    ListCache& cache = *m_List;
    if (!cache.Valid || cache.Text != rest) {
        cache.Text.assign(rest);
        cache.Entries.clear();
        cache.Error.clear();
        cache.Valid = true;
        if (!parseList(rest, cache.Entries, cache.Error)) {
            cache.Entries.clear();
        }
    }
    if (!cache.Error.empty()) {
        Log::Warning("Expression list \"" + cache.Text + "\" cannot be read: " + cache.Error);
    }
    return cache.Entries;
}

Object ExpressionNode::ExecuteExpression()
{
    bool direct = false;
    return executeLeaf(false, direct);
}

ExpressionNode::LeafCode* ExpressionNode::leafCode()
{
    if (m_Code || m_Varying) {
        return m_Code.get();
    }
    const std::string& text = *m_Expression;
    // A filled text (InjectEnv before any evaluation) came from one with a placeholder.
    if (injected() || text.find("{$") != std::string::npos) {
        m_Varying = true;
        return nullptr;
    }
    const auto [field, op, rest] = splitLeaf(text);
    auto code = std::make_unique<LeafCode>();
    code->FieldLength = field.size();
    code->OpBegin = static_cast<size_t>(op.data() - text.data());
    code->OpLength = op.size();
    if (op == "@") {
        code->What = LeafCode::Kind::Command;
    } else if (op == "?") {
        code->What = LeafCode::Kind::Contains;
    } else if (op == ">=" || op == ">" || op == "<" || op == "<=" || op == "==" || op == "!=" || op == "%") {
        code->What = LeafCode::Kind::Compare;
        code->Literal = ExpressionText::TryParseInt32(rest);
    }
    m_Code = std::move(code);
    return m_Code.get();
}

Object ExpressionNode::executeLeaf(bool immediate, bool& direct)
{
    direct = false;
    if (!m_Expression) {
        return {};
    }
    // A text without placeholders is read once; its parts and command are kept in its code.
    LeafCode* code = m_Expression->empty() ? nullptr : leafCode();
    const std::string& text = code ? *m_Expression : injectInPlace();
    if (text.empty()) {
        return {};
    }
    const LeafParts parts = code ? LeafParts{std::string_view(text).substr(0, code->FieldLength),
                                             std::string_view(text).substr(code->OpBegin, code->OpLength),
                                             std::string_view(text).substr(code->OpBegin + code->OpLength)}
                                 : splitLeaf(text);
    const auto& [field, op, rest] = parts;
    if (op == "@" && m_Policy && !m_Policy->AllowsCommand(field)) {
        // Refused before its list is read or its environment made: a text from outside the
        // installation costs no more than its length, whatever it names.
        Log::Warning("Command \"" + std::string(field) + "\" is not allowed in texts from " + m_Policy->Origin());
        return TaskObject::Box(ExpressionCommandResolver::NullResult());
    }
    static const ObjectList kEmpty;
    const bool hasList = !rest.empty() && rest[0] == '[';
    const ObjectList& list = hasList ? readList(rest) : kEmpty;

    if (op == "@") {
        if (m_Borrowed) {
            // The command keeps its map and may write into it: a layer over the group's map
            // instead of a copy of it.
            chainEnvironment(*m_Borrowed);
            m_Borrowed = nullptr;
        }
        auto args = commandArguments(list);
        ownEnvironment();
        if (immediate) {
            // A command that finishes without waiting gives its result without a task; its failure
            // becomes the failed task that Resolve would have given.
            Object result;
            try {
                if (code) {
                    // The command as registered now, found again only after a registry change.
                    const uint64_t version = ExpressionCommandResolver::Version();
                    if (!code->Resolved || code->Version != version) {
                        code->Resolver = ExpressionCommandResolver::Find(field);
                        code->Version = version;
                        code->Resolved = true;
                    }
                    direct =
                        ExpressionCommandResolver::ResolveNow(code->Resolver.get(), rest, args, m_Environments, result);
                } else {
                    direct = ExpressionCommandResolver::ResolveNow(field, rest, args, m_Environments, result);
                }
            } catch (...) {
                return TaskObject::Box(Task<Object>::FromException(std::current_exception()));
            }
            if (direct) {
                return result;
            }
        }
        return TaskObject::Box(ExpressionExecutor::Execute(std::string(field), std::string(rest), std::move(args),
                                                           m_Environments, m_Policy));
    }
    if (op == "?") {
        if (!hasList) {
            return {};
        }
        return Object(ExpressionExecutor::Contains(field, list, m_Policy.get()));
    }
    if (code ? code->What == LeafCode::Kind::Compare
             : op == ">=" || op == ">" || op == "<" || op == "<=" || op == "==" || op == "!=" || op == "%") {
        const auto literal = code ? code->Literal : ExpressionText::TryParseInt32(rest);
        if (!literal) {
            return {};
        }
        return Object(ExpressionExecutor::Compare(field, op, *literal, m_Policy.get()));
    }
    return {};
}

Platform::Core::ObjectListPtr ExpressionNode::commandArguments(const ObjectList& list)
{
    if (!m_Reused) {
        return Platform::Core::MakeRecycled<ObjectList>(list);
    }
    // Refilled, as the command may have changed the list it was handed.
    if (m_Arguments && m_Arguments.use_count() == 1) {
        *m_Arguments = list;
    } else {
        m_Arguments = Platform::Core::MakeRecycled<ObjectList>(list);
    }
    return m_Arguments;
}

void ExpressionNode::ReplaceEnvironment(const Env& source)
{
    if (m_Environments && m_Environments.use_count() == 1) {
        *m_Environments = source;
    } else {
        m_Environments = Platform::Core::MakeRecycled<Env>(source);
    }
}

void ExpressionNode::chainEnvironment(std::shared_ptr<const Env> group)
{
    if (!m_Environments || m_Environments.use_count() != 1) {
        m_Environments = Platform::Core::MakeRecycled<Env>();
    }
    m_Environments->Chain(std::move(group));
}

void ExpressionNode::emptyEnvironment()
{
    if (m_Borrowed) {
        m_Borrowed = nullptr;
        return;
    }
    // Also unchains the map from the group's, which may change again from now on.
    if (m_Environments) {
        m_Environments->Clear();
        // A command leaf lets its map go: the command keeps it if it still needs it, and a long
        // text does not hold one map per command until its end. A reused tree keeps a map that
        // nothing else holds for its next evaluation.
        if (m_Nodes.empty() && !(m_Reused && m_Environments.use_count() == 1)) {
            m_Environments.reset();
        }
    }
}

void ExpressionNode::borrowEnvironment(const Platform::Core::EnvPtr& group)
{
    m_Borrowed = &group;
}

const Env& ExpressionNode::visibleEnvironment() const
{
    static const Env kNoEntries;
    if (m_Borrowed) {
        return **m_Borrowed;
    }
    return m_Environments ? *m_Environments : kNoEntries;
}

bool ExpressionNode::injected() const
{
    // A placeholder text is never empty, so an empty kept text means nothing was filled.
    return m_Source && !m_Source->empty();
}

const std::string& ExpressionNode::sourceText() const
{
    static const std::string kNone;
    if (injected()) {
        return *m_Source;
    }
    return m_Expression ? *m_Expression : kNone;
}

Env& ExpressionNode::ownEnvironment() const
{
    if (!m_Environments) {
        m_Environments = Platform::Core::MakeRecycled<Env>();
    }
    return *m_Environments;
}

const Platform::Core::EnvPtr& ExpressionNode::environments() const
{
    ownEnvironment();
    return m_Environments;
}

void ExpressionNode::prepareChild(ExpressionNode& child) const
{
    if (child.m_Nodes.empty()) {
        child.borrowEnvironment(m_Environments);
    } else {
        // A subgroup writes its own "$k" entries: a layer over this map, hiding the outer ones.
        child.chainEnvironment(m_Environments);
    }
    child.m_Policy = m_Policy;
}

void ExpressionNode::finishChild(ExpressionNode& child) const
{
    child.emptyEnvironment();
}

Object ExpressionNode::Execute()
{
    bool direct = false;
    return execute(false, direct);
}

Object ExpressionNode::execute(bool immediate, bool& direct)
{
    direct = false;
    if (m_Nodes.empty()) {
        if (!m_Expression || m_Expression->empty()) {
            return {};
        }
        try {
            return executeLeaf(immediate, direct);
        } catch (...) {
            direct = false;
            Log::Warning("Expression \"" + *m_Expression + "\" failed: " + failureText(std::current_exception()));
            return {};
        }
    }
    ownEnvironment();
    ExecuteState state;
    for (const auto& child : m_Nodes) {
        if (child->IsOperator()) {
            state.Op = (*child->m_Expression)[0];
            continue;
        }
        prepareChild(*child);
        bool childDirect = false;
        Object value = child->execute(true, childDirect);
        // A command's own result is taken as it is; a finished task gives its result.
        ExecuteResult result;
        if (childDirect) {
            result.value = std::move(value);
        } else {
            result = ExecuteResult(std::move(value));
        }
        finishChild(*child);
        Object entry = result.value;
        fold(state, std::move(result), std::move(entry));
    }
    return state.Accumulated.value;
}

void ExpressionNode::fold(ExecuteState& state, ExecuteResult&& result, Object entry)
{
    state.Accumulated.FoldIn(state.Op, std::move(result));
    m_Environments->Set(dollarKey(state.K), std::move(entry));
    ++state.K;
}

Task<Object> ExpressionNode::ExecuteAsync()
{
    try {
        return StartAsync(shared_from_this()).ToTask();
    } catch (...) {
        return Task<Object>::FromException(std::current_exception());
    }
}

Task<Object> ExpressionNode::ExecuteExpressionAsync()
{
    // Failures are logged and give null there.
    return startLeafAsync(shared_from_this()).ToTask();
}

AsyncProgress ExpressionNode::StartAsync(const NodePtr& node)
{
    if (node->m_Nodes.empty()) {
        if (!node->m_Expression || node->m_Expression->empty()) {
            return {};
        }
        return startLeafAsync(node);
    }
    node->ownEnvironment();
    ExecuteState state;
    for (size_t i = 0; i < node->m_Nodes.size(); ++i) {
        const auto& child = node->m_Nodes[i];
        if (child->IsOperator()) {
            state.Op = (*child->m_Expression)[0];
            continue;
        }
        node->prepareChild(*child);
        AsyncProgress progress = StartAsync(child);
        if (progress.Rest) {
            return {Object(), continueAsync(node, i, std::move(state), std::move(*progress.Rest))};
        }
        ExecuteResult result(progress.Value);
        node->finishChild(*child);
        node->fold(state, std::move(result), std::move(progress.Value));
    }
    return {std::move(state.Accumulated.value), std::nullopt};
}

Task<Object> ExpressionNode::continueAsync(NodePtr node, size_t index, ExecuteState state, Task<Object> pending)
{
    for (size_t i = index; i < node->m_Nodes.size(); ++i) {
        const auto& child = node->m_Nodes[i];
        Object value;
        if (i == index) {
            value = co_await pending;
        } else {
            if (child->IsOperator()) {
                state.Op = (*child->m_Expression)[0];
                continue;
            }
            node->prepareChild(*child);
            value = co_await StartAsync(child);
        }
        ExecuteResult result(value);
        node->finishChild(*child);
        node->fold(state, std::move(result), std::move(value));
    }
    co_return state.Accumulated.value;
}

AsyncProgress ExpressionNode::startLeafAsync(const NodePtr& node)
{
    Object value;
    try {
        bool direct = false;
        value = node->executeLeaf(true, direct);
        if (const auto* task = direct ? nullptr : TaskObject::Unbox(value)) {
            if (!task->IsCompleted()) {
                Task<Object> command = *task;
                return {Object(), awaitLeaf(node, std::move(command))};
            }
            // Rethrows the command's failure, as awaiting it would.
            Object result = task->Result();
            value = std::move(result);
        }
    } catch (...) {
        Log::Warning("Expression \"" + node->sourceText() + "\" failed: " + failureText(std::current_exception()));
        return {};
    }
    return {std::move(value), std::nullopt};
}

Task<Object> ExpressionNode::awaitLeaf(NodePtr node, Task<Object> command)
{
    Object value;
    std::exception_ptr failure;
    try {
        value = co_await command;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Log::Warning("Expression \"" + node->sourceText() + "\" failed: " + failureText(failure));
        co_return Object();
    }
    co_return value;
}

void ExpressionNode::Rewind()
{
    if (injected()) {
        m_Expression->assign(*m_Source);
        m_Source->clear();
    }
    for (const auto& child : m_Nodes) {
        child->Rewind();
    }
}

void ExpressionNode::MarkReused()
{
    m_Reused = true;
    for (const auto& child : m_Nodes) {
        child->MarkReused();
    }
}

void ExpressionNode::Release()
{
    if (m_Environments) {
        // A map that something else still holds is left to it as it is.
        if (m_Environments.use_count() == 1) {
            m_Environments->Clear();
        } else {
            m_Environments.reset();
        }
    }
    if (injected()) {
        m_Expression->assign(*m_Source);
        m_Source->clear();
    }
    for (const auto& child : m_Nodes) {
        child->Release();
    }
}

bool ExpressionNode::IsPure() const
{
    return isPure(nullptr);
}

bool ExpressionNode::IsPureIn(const Env& env) const
{
    return isPure(&env);
}

bool ExpressionNode::isPure(const Env* env) const
{
    if (m_Policy) {
        // A policy may refuse a command, with a warning.
        return false;
    }
    if (!m_Nodes.empty()) {
        for (const auto& child : m_Nodes) {
            if (!child->IsOperator() && !child->isPure(env)) {
                return false;
            }
        }
        return true;
    }
    const std::string& text = sourceText();
    if (text.empty()) {
        return true;
    }
    if (text.find("{$") != std::string::npos) {
        return false;
    }
    const auto [field, op, rest] = splitLeaf(text);
    if (op != "@") {
        // Fields read the running game.
        return false;
    }
    if (!rest.empty() && rest[0] == '[') {
        // A list that does not read logs a warning at every evaluation.
        ObjectList entries;
        std::string error;
        if (!parseList(rest, entries, error)) {
            return false;
        }
    }
    // Commands are asked with the root's entries; a group adds only its "$k" results to them.
    return env ? ExpressionCommandResolver::IsPureIn(field, *env) : ExpressionCommandResolver::IsPure(field);
}

} // namespace HotfixGamePlay::Expression
