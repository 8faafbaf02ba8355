// The equipment effect that raises one of the wearer's properties while the item is worn.
#pragma once

#include "HotfixGamePlay/Items/ItemEquipEffect.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"

namespace HotfixGamePlay::Items {

class EquipPropChangeEffect : public ItemEquipEffect
{
public:
    Life::SubPropertyType PropertyType = Life::SubPropertyType::BasePoint;
    int32_t Change = 0;

    // For a wearer with properties (IPropertyHolder) that holds the kind: the cap moves by
    // Change unless it is unlimited, then the value moves by Change, clamped to the cap; one
    // change event for each. Taking it off moves both back.
    void PutOn(const std::shared_ptr<Platform::Core::RefObject>& player) override;
    void PutOff(const std::shared_ptr<Platform::Core::RefObject>& player) override;
    float GetValue() const override { return static_cast<float>(Change); }
    // The property's display name, a blank, "+" or "-" and the magnitude: "力量 +2".
    std::string EquipDescription() const override;

private:
    void apply(const std::shared_ptr<Platform::Core::RefObject>& player, int64_t delta) const;
};

} // namespace HotfixGamePlay::Items
