// The kinds of industry the agency can own; the value is the purchase rule's IndustryType.
#pragma once

#include <cstdint>

namespace HotfixGamePlay::Items {

enum class IndustryType : int32_t
{
    Restaurant = 1,
};

} // namespace HotfixGamePlay::Items
