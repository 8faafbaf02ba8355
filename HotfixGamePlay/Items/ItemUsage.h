// What using an item does: its usage effects, how many uses one unit gives and whether a used-up
// unit disappears. Built once per item id by the closer "ItemUsage" from the effects before it.
#pragma once

#include "HotfixGamePlay/Items/ItemUsageEffect.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace HotfixGamePlay::Items {

class ItemUsage : public Platform::Core::RefObject
{
public:
    int32_t UseLimit = 0;
    bool DestroyOnUsedUp = false;
    std::vector<ItemUsageEffectPtr> effects;

    bool Usable() const { return !effects.empty(); }
    // Every effect on `player` in order; false when one refuses (those before it stay applied).
    bool Use(const std::shared_ptr<Platform::Core::RefObject>& player) const;
    // The effects' descriptions joined with "\n", computed once.
    const std::string& Description() const;
    std::string ToString() const override { return Description(); }

private:
    mutable std::string cachedDescription;
    mutable bool m_Described = false;
};

using ItemUsagePtr = std::shared_ptr<ItemUsage>;

} // namespace HotfixGamePlay::Items
