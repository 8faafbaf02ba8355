// Escort commission type labels.
#include "HotfixCommon/Config/TbDartRule.h"

namespace cfg {

// Pairs commission type numbers with labels in one shared map, and answers a lookup of an unknown
// number with an empty string.
const std::map<int32_t, std::string>& TbDartRule::DartTypeNameDic()
{
    static const std::map<int32_t, std::string> dic = {
        {1, "银标"}, {2, "物镖"}, {3, "信镖"}, {4, "人镖"}, {5, "秘镖"},
    };
    return dic;
}

std::string TbDartRule::DartTypeName(int32_t dartType)
{
    const auto it = DartTypeNameDic().find(dartType);
    return it == DartTypeNameDic().end() ? std::string() : it->second;
}

} // namespace cfg
