// The text form of a command's items.
#include "HotfixGamePlay/Items/ItemCommandResult.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Items {

std::string ItemCommandResult::ToString() const
{
    std::string text;
    for (const auto& stack : Items) {
        // Skipped before the separator is added, so a null stack or one without an item leaves no
        // stray blank between its neighbours.
        if (!stack || !stack->item()) {
            continue;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += fmt::format("【{0} x {1}】", stack->item()->Name, stack->Count());
    }
    return text;
}

} // namespace HotfixGamePlay::Items
