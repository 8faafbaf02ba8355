// The equipment effect set and its process-wide cache.
#include "HotfixGamePlay/Items/ItemEquip.h"

#include "HotfixGamePlay/Items/ItemEquipManager.h"

namespace HotfixGamePlay::Items {

// Built on the first call and kept, so effects added to the list afterwards would not show. Two
// effects "A" and "B" give "A\nB", without a trailing line break.
const std::string& ItemEquip::Description() const
{
    if (!m_Described) {
        for (size_t i = 0; i < effects.size(); ++i) {
            if (i > 0) {
                cachedDescription += '\n';
            }
            cachedDescription += effects[i]->EquipDescription();
        }
        // A flag of its own, because an empty text is a valid result and could not tell "computed"
        // from "not yet".
        m_Described = true;
    }
    return cachedDescription;
}

void ItemEquip::PutOn(const std::shared_ptr<Platform::Core::RefObject>& player) const
{
    for (const auto& effect : effects) {
        effect->PutOn(player);
    }
}

void ItemEquip::PutOff(const std::shared_ptr<Platform::Core::RefObject>& player) const
{
    for (const auto& effect : effects) {
        effect->PutOff(player);
    }
}

// A result that is no ItemEquip becomes null and is cached as such. Holders of the same id share
// one ItemEquip, so it must not carry anything about a single wearer.
ItemEquipPtr ItemEquipManager::GetEquip(const GameItemPtr& item)
{
    return equip.Get(item, [](const cfg::GameItem& record) { return EvaluateItemEffect(record).As<ItemEquip>(); });
}

} // namespace HotfixGamePlay::Items
