// The industries the agency has bought, in order of purchase. Their monthly incomes are
// settlements; industries are not saved with a game.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace HotfixGamePlay::Items {

class IndustryItem;

class IndustryStore
{
public:
    IndustryStore() = default;

    // In order of purchase; none until the first.
    std::optional<std::vector<std::shared_ptr<IndustryItem>>> industries;
    // Purchase rule id -> its industry.
    std::map<int32_t, std::shared_ptr<IndustryItem>> industryMap;

    bool ContainsIndustry(int32_t ruleId) const { return industryMap.contains(ruleId); }
    // The list, or an empty one (not kept) before the first purchase.
    std::vector<std::shared_ptr<IndustryItem>> Industries() const
    {
        return industries.value_or(std::vector<std::shared_ptr<IndustryItem>>());
    }
};

} // namespace HotfixGamePlay::Items
