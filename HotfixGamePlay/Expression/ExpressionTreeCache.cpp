// The idle parsed trees of repeated texts, one store per thread.
#include "HotfixGamePlay/Expression/ExpressionTreeCache.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::Expression {

namespace {

struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

using Trees = std::vector<ExpressionNode::NodePtr>;
using Map = std::unordered_map<std::string, Trees, TextHash, std::equal_to<>>;

// The kept trees by text, and the texts found last: a caller evaluates the same few texts in a
// row (the AI one skill's Effect per enemy), and comparing a short text is cheaper than hashing it.
// Entries of the map stay where they are until Clear, so the pointers stay valid.
class Store
{
public:
    // The entry of the text, or null.
    Map::value_type* Find(std::string_view text)
    {
        for (auto* entry : m_Recent) {
            if (entry && entry->first == text) {
                return entry;
            }
        }
        const auto it = m_Trees.find(text);
        return it == m_Trees.end() ? nullptr : remember(&*it);
    }
    // A new entry of a text that Find does not know, or null when the store is full.
    Map::value_type* Add(std::string_view text)
    {
        if (m_Trees.size() >= ExpressionTreeCache::kMaxTexts) {
            return nullptr;
        }
        return remember(&*m_Trees.emplace(std::string(text), Trees{}).first);
    }
    void Clear()
    {
        m_Recent = {};
        m_Trees.clear();
    }

private:
    Map::value_type* remember(Map::value_type* entry)
    {
        m_Recent[m_Next] = entry;
        m_Next = (m_Next + 1) % m_Recent.size();
        return entry;
    }

    Map m_Trees;
    std::array<Map::value_type*, 2> m_Recent{};
    size_t m_Next = 0;
};

// Per thread: evaluation runs on the main thread, and a tree never crosses to another one.
Store& store()
{
    thread_local Store trees;
    return trees;
}

} // namespace

ExpressionNode::NodePtr ExpressionTreeCache::Take(std::string_view text)
{
    auto& trees = store();
    if (text.size() <= kMaxTextLength) {
        auto* entry = trees.Find(text);
        if (!entry) {
            entry = trees.Add(text);
        }
        if (entry) {
            if (!entry->second.empty()) {
                auto tree = std::move(entry->second.back());
                entry->second.pop_back();
                return tree;
            }
            auto tree = ExpressionNode::ParseExpression(text);
            tree->MarkReused();
            return tree;
        }
    }
    return ExpressionNode::ParseExpression(text);
}

void ExpressionTreeCache::Give(std::string_view text, ExpressionNode::NodePtr tree)
{
    if (!tree || !tree->IsReused()) {
        return;
    }
    auto* entry = store().Find(text);
    if (!entry || entry->second.size() >= kMaxIdleTrees) {
        return;
    }
    tree->Release();
    entry->second.push_back(std::move(tree));
}

void ExpressionTreeCache::Clear()
{
    store().Clear();
}

} // namespace HotfixGamePlay::Expression
