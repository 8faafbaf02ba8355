// The industries the agency has bought, in order of purchase. Their monthly incomes are
// settlements; industries are not saved with a game, a load finds them again by their incomes.
#pragma once

#include "HotfixGamePlay/Items/IndustryItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace HotfixGamePlay::Items {

class IndustryStore
{
public:
    IndustryStore() = default;

    // In order of purchase; none until the first.
    std::optional<std::vector<std::shared_ptr<IndustryItem>>> industries;
    // Purchase rule id -> its industry.
    std::map<int32_t, std::shared_ptr<IndustryItem>> industryMap;

    // False (nothing changes) for an item without a rule or one whose rule id is owned already;
    // otherwise appended to the list and entered in the map.
    bool Add(const std::shared_ptr<IndustryItem>& item)
    {
        if (!item || !item->rule || industryMap.contains(item->rule->Id)) {
            return false;
        }
        if (!industries) {
            industries.emplace();
        }
        industries->push_back(item);
        industryMap.emplace(item->rule->Id, item);
        return true;
    }

    bool ContainsIndustry(int32_t ruleId) const { return industryMap.contains(ruleId); }
    // The list, or an empty one (not kept) before the first purchase.
    std::vector<std::shared_ptr<IndustryItem>> Industries() const
    {
        return industries.value_or(std::vector<std::shared_ptr<IndustryItem>>());
    }
};

} // namespace HotfixGamePlay::Items
