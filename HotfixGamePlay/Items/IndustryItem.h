// One industry the agency owns: the purchase rule it was bought by (its Income is the monthly
// settlement), the place it stands in and its kind. Filled by whoever buys it.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlacePurchaseRule.h"
#include "HotfixGamePlay/Items/IndustryType.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::Recruit {
class RecruitCharacter;
}

namespace HotfixGamePlay::Items {

class IndustryItem : public Platform::Core::RefObject
{
public:
    IndustryItem() = default;

    std::shared_ptr<cfg::GamePlacePurchaseRule> rule;
    std::shared_ptr<cfg::GamePlace> place;
    // Nothing fills it yet; kept for the industry forms.
    std::vector<std::shared_ptr<Recruit::RecruitCharacter>> recruits;
    IndustryType industryType = IndustryType::Restaurant;
};

using IndustryItemPtr = std::shared_ptr<IndustryItem>;

} // namespace HotfixGamePlay::Items
