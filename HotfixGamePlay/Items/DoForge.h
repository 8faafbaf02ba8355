// Making forged items: a template item (IsTemplate 1) is never handed out itself but turned into a
// new item record with its own id and rolled numbers, added to the item table until the game ends.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"

#include <cstdint>
#include <string>

namespace HotfixGamePlay::Items {

class DoForge
{
public:
    // The item to hand out for `itemId`: the table's record itself, or for a template a new
    // forged record with id 80000001 + the counter before it grows. `forgeCounter` (the agency's
    // forge counter) grows by one on every call. An id missing from the table fails
    // (cfg::MissingKeyError) and leaves the counter alone.
    static GameItemPtr ForgeItem(int32_t itemId, int32_t& forgeCounter);

    // The effect text a template's Effect expression produces: its value when that is a text (or a
    // finished command's text), else the empty text.
    static std::string EvaluateForgeEffect(const std::string& templateEffect);
};

} // namespace HotfixGamePlay::Items
