// Skill type labels.
#include "HotfixCommon/Config/TbGameSkill.h"

namespace cfg {

// Returns one shared, read-only map from skill type numbers to their labels.
const std::map<int32_t, std::string>& TbGameSkill::SkillTypeName()
{
    static const std::map<int32_t, std::string> dic = {{1, "伤害"}, {2, "状态"}, {3, "被动"}, {4, "恢复"}};
    return dic;
}

} // namespace cfg
