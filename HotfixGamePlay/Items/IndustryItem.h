// One industry the agency owns: the purchase rule it was bought by (its Income is the monthly
// settlement), the place it stands in and its kind. Filled by whoever buys it.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlacePurchaseRule.h"
#include "HotfixGamePlay/Items/IndustryType.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Recruit {
class RecruitCharacter;
}

namespace HotfixGamePlay::Items {

class IndustryItem : public Platform::Core::RefObject
{
public:
    IndustryItem() = default;

    // The industry a purchase rule buys at its place: every industry is a restaurant. Made by the
    // purchase, and at a load from the income settlement the purchase left.
    static std::shared_ptr<IndustryItem> Bought(std::shared_ptr<cfg::GamePlacePurchaseRule> rule,
                                                std::shared_ptr<cfg::GamePlace> place)
    {
        auto item = std::make_shared<IndustryItem>();
        item->industryType = IndustryType::Restaurant;
        item->rule = std::move(rule);
        item->place = std::move(place);
        return item;
    }

    std::shared_ptr<cfg::GamePlacePurchaseRule> rule;
    std::shared_ptr<cfg::GamePlace> place;
    // Nothing fills it yet; kept for the industry forms.
    std::vector<std::shared_ptr<Recruit::RecruitCharacter>> recruits;
    IndustryType industryType = IndustryType::Restaurant;
};

using IndustryItemPtr = std::shared_ptr<IndustryItem>;

} // namespace HotfixGamePlay::Items
