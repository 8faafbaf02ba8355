// Exploration offers: up to refreshCount rules drawn from the exploration table for the store's
// kinds, rolled again at most once a month when looked at, or when forced. Offers are not saved;
// a taken offer leaves the list. The agency has one store for team explorations (which also
// counts completed explorations) and one for the road events of escorts.
#pragma once

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixCommon/Config/GameExploreRule.h"
#include "HotfixGamePlay/Life/LifeTime.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Escort {

using cfg::ExploreType;

class ExploreStore
{
public:
    ExploreStore(int32_t count, std::vector<ExploreType> types);

    // The two stores of a game: team explorations and escort road events, 6 offers each.
    static std::shared_ptr<ExploreStore> CreateExploreStore();
    static std::shared_ptr<ExploreStore> CreateDartExploreStore();

    Life::TimeSpan lastRefreshTime{0, -1};
    std::vector<std::shared_ptr<cfg::GameExploreRule>> explores;
    int32_t refreshCount = 0;
    static constexpr int32_t refreshInterval = 1;
    std::vector<ExploreType> exploreTypes;
    int32_t completedExploreCount = 0;

    std::vector<std::shared_ptr<cfg::GameExploreRule>>& Explores() { return explores; }

    // A month has passed since the last roll, so an unforced Refresh rolls.
    bool RefreshDue(const Life::LifeTime& at) const { return at.Time() - lastRefreshTime >= refreshInterval; }
    // Rolls new offers when a month has passed since the last roll, or when forced.
    void Refresh(const Life::LifeTime& at, bool forceRefresh);
    // Takes an offer off the list (a team took it, or its event ran at once); false when the rule
    // is not on offer.
    bool RemoveExplore(int32_t ruleId);

    int32_t getExploreLevel();
    // One offer: of the level drawn, a rule the agency's prestige level admits, of one of the
    // store's kinds, whose event exists and is valid now and which is not on offer already;
    // null when none qualifies.
    std::shared_ptr<cfg::GameExploreRule> getExploreRule();

private:
    bool isExploreRuleValid(const cfg::GameExploreRule& rule, int32_t prestigeLevel) const;
};

} // namespace HotfixGamePlay::Escort
