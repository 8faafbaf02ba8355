// The idle parsed trees of repeated texts, one store per thread.
#include "HotfixGamePlay/Expression/ExpressionTreeCache.h"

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

using Store = std::unordered_map<std::string, std::vector<ExpressionNode::NodePtr>, TextHash, std::equal_to<>>;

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
        auto it = trees.find(text);
        if (it == trees.end() && trees.size() < kMaxTexts) {
            it = trees.emplace(std::string(text), std::vector<ExpressionNode::NodePtr>{}).first;
        }
        if (it != trees.end()) {
            if (!it->second.empty()) {
                auto tree = std::move(it->second.back());
                it->second.pop_back();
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
    auto& trees = store();
    const auto it = trees.find(text);
    if (!tree || !tree->IsReused() || it == trees.end() || it->second.size() >= kMaxIdleTrees) {
        return;
    }
    tree->Release();
    it->second.push_back(std::move(tree));
}

void ExpressionTreeCache::Clear()
{
    store().clear();
}

} // namespace HotfixGamePlay::Expression
