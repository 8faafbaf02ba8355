// The martial hall's commands: "HasMartialChallenge" (a condition of configuration rows: may the
// team of the environment take a challenge where it stands?), "DoMartialChallenge" (start that
// challenge) and "OpenMartialMenu" (the hall's menu on the city screen).
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Battle {

// Environment "exploreTeam" (a RecruitTeam; anything else is no team). A boxed 1 when the agency's
// prestige is at least 40 and the team's place has a next challenge, else a boxed 0.
class HasMartialChallenge : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Environment "exploreTeam". Starts the next challenge of the team's place without waiting for
// it, or shows "已完成该武馆所有挑战" when there is none; prestige plays no part. Yields null at once.
class DoMartialChallenge : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Argument 0: the city's place id (integer conversion); argument 1: the teams that may take the
// challenge (a list of RecruitTeam; anything else is no teams); further arguments are not read.
// Shows the hall's menu with the next step of the ladder, as it stands now, and yields null.
class OpenMartialMenu : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Battle
