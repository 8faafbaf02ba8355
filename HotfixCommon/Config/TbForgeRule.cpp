// Making type labels.
#include "HotfixCommon/Config/TbForgeRule.h"

namespace cfg {

const std::map<int32_t, std::string>& TbForgeRule::ForgeTypeName()
{
    static const std::map<int32_t, std::string> dic = {{6, "防具"}, {31, "制药"}, {51, "烹饪"}};
    return dic;
}

} // namespace cfg
