// Parsed trees of the texts evaluated again and again (a skill's Effect at every choice of the
// battle AI, an event's condition at every check), kept idle between evaluations so that such a
// text is parsed once, not at every evaluation. A kept tree evaluates as a new parse would: it is
// emptied and rewound when handed back, and one that is still in use (an evaluation that waits,
// or one that evaluates the same text again from inside) is never handed out twice.
#pragma once

#include "HotfixGamePlay/Expression/ExpressionNode.h"

#include <cstddef>
#include <string_view>

namespace HotfixGamePlay::Expression {

class ExpressionTreeCache
{
public:
    // An idle tree of the text, or a new parse (marked reused when the text may be kept). Throws
    // ExpressionSyntaxError for a text that cannot be parsed.
    static ExpressionNode::NodePtr Take(std::string_view text);
    // Hands back a tree that Take gave for `text`, once its evaluation has run to its end; it is
    // released (ExpressionNode::Release) and kept when there is room, else dropped.
    static void Give(std::string_view text, ExpressionNode::NodePtr tree);
    // Drops every kept tree.
    static void Clear();

    // Bounds of what is kept, per thread: texts, idle trees of one text, and the longest text kept
    // (longer ones are rare and parse in proportion to their length anyway).
    static constexpr size_t kMaxTexts = 4096;
    static constexpr size_t kMaxIdleTrees = 4;
    static constexpr size_t kMaxTextLength = 4096;
};

} // namespace HotfixGamePlay::Expression
