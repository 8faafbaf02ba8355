// One use of a skill: which skill, who acts, on whom. The value of the environment key "Skill"
// whenever a skill's Cost or Effect is evaluated, in battle and outside it (skill books, the
// character sheet hold only the skill). The battle fills in the fighters.
#pragma once

#include "HotfixCommon/Config/GameSkill.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Core/SmallBlocks.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Battle {

class BattleSkillAction : public Platform::Core::RefObject
{
public:
    std::shared_ptr<cfg::GameSkill> skill;
    // The acting fighter, the chosen enemy and further enemies (battle characters); none outside
    // a battle.
    std::shared_ptr<Platform::Core::RefObject> self;
    std::shared_ptr<Platform::Core::RefObject> target;
    Platform::Core::RecycledVector<std::shared_ptr<Platform::Core::RefObject>> extraTargets;
    // The skill's cost; no command builds one, so every skill is affordable.
    std::shared_ptr<Platform::Core::RefObject> battleCostResult;

    bool isExecutable() const { return skill && self && target; }
    // A coloured line saying that the fighter uses the skill.
    std::string ToString() const override
    {
        return "<color=#3E3633>" + (self ? self->ToString() : std::string()) + "</color> 使用 <color=#683515>" +
               (skill ? skill->Name : std::string()) + "</color>";
    }
};

} // namespace HotfixGamePlay::Battle
