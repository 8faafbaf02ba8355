// Small builders shared by the life tests.
#pragma once

#include "HotfixGamePlay/Life/LifeProperty.h"

namespace LifeTests {

// A fighter's properties with the hit-point cap upkeep on: BasePoint `base`, Strength `strength`,
// HitPoint at its cap (base + 50 per point of strength).
inline HotfixGamePlay::Life::LifeProperty& fighter(HotfixGamePlay::Life::LifeProperty& life, int32_t base,
                                                   int32_t strength)
{
    using HotfixGamePlay::Life::SubPropertyType;
    life.AddProperty(SubPropertyType::BasePoint, base);
    life.AddProperty(SubPropertyType::Strength, strength);
    life.AddProperty(SubPropertyType::HitPoint, base + 50 * strength);
    life.AddCapUpkeep();
    return life;
}

} // namespace LifeTests
