// "LearnSkillEffect": the usage effect of a skill book; builds the skill's battle effects once, as
// shown when the book is looked at.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

class LearnSkill : public Expression::CommandResolver
{
public:
    // Argument 0 is the skill id. The skill's Effect is evaluated (awaited) with "Skill" bound to
    // an action holding only the skill; null when the skill is not in the table or its effect
    // yields no battle effect result.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

private:
    static Platform::Tasks::Task<Platform::Core::Object> learn(int32_t skillId);
};

} // namespace HotfixGamePlay::Commands
