// The exploration offer store: the monthly roll and one offer's draw.
#include "HotfixGamePlay/Escort/ExploreStore.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Escort/DartStore.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Random.h"

#include <algorithm>

namespace HotfixGamePlay::Escort {

// Rolls a list of distinct exploration rules limited to the kinds given at construction. Refresh
// empties the list and calls getExploreRule until it is full or the tries run out; each draw is
// checked against the offers already made. RemoveExplore shortens the list between rolls without
// triggering a new one.
ExploreStore::ExploreStore(int32_t count, std::vector<ExploreType> types)
    : refreshCount(count), exploreTypes(std::move(types))
{
}

// These kinds and those of the escort store do not overlap, and a rule has one kind, so the two
// stores cannot offer the same rule.
std::shared_ptr<ExploreStore> ExploreStore::CreateExploreStore()
{
    return std::make_shared<ExploreStore>(
        6, std::vector<ExploreType>{ExploreType::Assassination, ExploreType::Suppress, ExploreType::Rescue});
}

std::shared_ptr<ExploreStore> ExploreStore::CreateDartExploreStore()
{
    return std::make_shared<ExploreStore>(6, std::vector<ExploreType>{ExploreType::Entertainment, ExploreType::Exchange,
                                                                      ExploreType::Resources, ExploreType::Event});
}

void ExploreStore::Refresh(const Life::LifeTime& at, bool forceRefresh)
{
    if (!RefreshDue(at) && !forceRefresh) {
        return;
    }
    // Emptied before the draws, so last month's rules may be offered again; the duplicate check
    // sees only the offers of the current roll.
    explores.clear();
    for (int32_t i = 0; i < 3 * refreshCount && static_cast<int32_t>(explores.size()) < refreshCount; ++i) {
        if (auto rule = getExploreRule()) {
            explores.push_back(std::move(rule));
        }
    }
    lastRefreshTime = at.Time();
}

bool ExploreStore::RemoveExplore(int32_t ruleId)
{
    // Stopping at the first match is enough, since a roll does not admit the same rule id twice.
    const auto it = std::find_if(explores.begin(), explores.end(),
                                 [ruleId](const auto& rule) { return rule && rule->Id == ruleId; });
    if (it == explores.end()) {
        return false;
    }
    explores.erase(it);
    return true;
}

int32_t ExploreStore::getExploreLevel()
{
    return cfg::TbExploreRule::DrawExploreLevel(Platform::Core::Random::Default());
}

bool ExploreStore::isExploreRuleValid(const cfg::GameExploreRule& rule, int32_t prestigeLevel) const
{
    // Stricter than the commission rules, which admit one level ahead: prestige level 2 does not
    // admit ChallengeLevel 3 here.
    if (prestigeLevel < rule.ChallengeLevel) {
        return false;
    }
    const auto type = static_cast<ExploreType>(rule.ExploreType);
    if (std::find(exploreTypes.begin(), exploreTypes.end(), type) == exploreTypes.end()) {
        return false;
    }
    auto tables = Items::ItemConfig::Tables();
    auto evt = tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(rule.EventId) : nullptr;
    if (!evt) {
        return false;
    }
    // Refresh appends each drawn rule before the next draw, so this also covers rules picked
    // earlier in the same roll.
    const bool offered = std::any_of(explores.begin(), explores.end(),
                                     [&rule](const auto& other) { return other && other->Id == rule.Id; });
    if (offered) {
        return false;
    }
    // Last, since an event's conditions may run commands.
    return Utils::GameEventHelper::IsGameEventValid(evt);
}

std::shared_ptr<cfg::GameExploreRule> ExploreStore::getExploreRule()
{
    const int32_t level = getExploreLevel();
    auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbExploreRule) {
        return nullptr;
    }
    const int32_t prestigeLevel = DartStore::GetPrestigeLevel();
    std::vector<std::shared_ptr<cfg::GameExploreRule>> candidates;
    for (const auto& rule : tables->TbExploreRule->DataList()) {
        // The level is compared first, so the event conditions are not evaluated for rules of
        // other levels.
        if (rule->ProbabilityLevel == level && isExploreRuleValid(*rule, prestigeLevel)) {
            candidates.push_back(rule);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const auto count = static_cast<int32_t>(candidates.size());
    return candidates[static_cast<size_t>(Platform::Core::Random::Default().Range(0, count))];
}

} // namespace HotfixGamePlay::Escort
