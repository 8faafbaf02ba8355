// The saved description of a forged item: which id it has, which template it came from and its
// rolled effect text. Written with the inventory stack that holds the item.
#pragma once

#include <cstdint>
#include <string>

namespace cfg {

struct GameForgeJson
{
    int32_t ItemId = 0;
    int32_t TemplateId = 0;
    std::string ItemEffect;
};

} // namespace cfg
