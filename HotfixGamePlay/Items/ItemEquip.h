// An item's equipment effects, built once per item id from its effect expression (the closer
// "EquipEffect" gathers them), put on and taken off together.
#pragma once

#include "HotfixGamePlay/Items/ItemEquipEffect.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Items {

class ItemEquip : public Platform::Core::RefObject
{
public:
    // In the order the effect expression produced them.
    std::vector<ItemEquipEffectPtr> effects;

    // The effects' descriptions joined with "\n", computed once.
    const std::string& Description() const;
    // Each effect's PutOn / PutOff in list order.
    void PutOn(const std::shared_ptr<Platform::Core::RefObject>& player) const;
    void PutOff(const std::shared_ptr<Platform::Core::RefObject>& player) const;
    bool isEquip() const { return !effects.empty(); }
    std::string ToString() const override { return Description(); }

private:
    mutable std::string cachedDescription;
    mutable bool m_Described = false;
};

using ItemEquipPtr = std::shared_ptr<ItemEquip>;

} // namespace HotfixGamePlay::Items
