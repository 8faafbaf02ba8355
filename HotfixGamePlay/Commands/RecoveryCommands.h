// The team recovery commands: "HasTeamNeedRecovery" (does the environment's team need rest),
// "TRecoveryTeam" (restores it for free) and "RecoveryTeam" (the inn: 500 for one or more teams,
// after asking unless told not to). Restoring a member: health and energy to their maximum,
// loyalty + 100 up to its maximum.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"

#include <vector>

namespace HotfixGamePlay::Commands {

class HasTeamNeedRecovery : public Expression::CommandResolver
{
public:
    // Loyalty at or below this needs rest.
    static constexpr int32_t LowLoyalty = 500;
    // Some member is below half health (compared as 32-bit floats) or has loyalty <= 500.
    static bool NeedsRecovery(const Recruit::RecruitTeam& team);
    // Some member is below half health.
    static bool BelowHalfHealth(const Recruit::RecruitTeam& team);
    // Some member has a Loyalty property at or below 500.
    static bool LowOnLoyalty(const Recruit::RecruitTeam& team);

    // Environment "exploreTeam": boxed true when that team needs rest; boxed false otherwise or
    // without a team.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

class TRecoveryTeam : public Expression::CommandResolver
{
public:
    // Restores every member of the team, in member order.
    static void DoRecoveryTeam(const Recruit::RecruitTeam& team);

    // Environment "exploreTeam": restored for free, then the toast "队伍状态恢复". Null.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

class RecoveryTeam : public Expression::CommandResolver
{
public:
    static constexpr int32_t Cost = 500;
    // The payment step: 500 from the wallet for every team of the call, then each restored and
    // the toast "恢复成功"; less money: the toast "金钱不足" and nothing restored.
    static void DoRecoveryTeam(const std::vector<Recruit::RecruitTeamPtr>& teams);

    // [0] place id (not read), [1] the teams, [2] optional: above 0 pays without asking. Asks with
    // the inn's question otherwise, without waiting for the answer. Null.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
