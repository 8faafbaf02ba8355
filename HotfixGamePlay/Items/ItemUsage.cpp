// The usage's description and the process-wide usage cache.
#include "HotfixGamePlay/Items/ItemUsage.h"

#include "HotfixGamePlay/Items/ItemUsageManager.h"

namespace HotfixGamePlay::Items {

const std::string& ItemUsage::Description() const
{
    if (!m_Described) {
        for (size_t i = 0; i < effects.size(); ++i) {
            if (i > 0) {
                cachedDescription += '\n';
            }
            cachedDescription += effects[i]->UsageDescription();
        }
        m_Described = true;
    }
    return cachedDescription;
}

ItemUsagePtr ItemUsageManager::GetUsage(const GameItemPtr& item)
{
    return usages.Get(item, [](const cfg::GameItem& record) { return EvaluateItemEffect(record).As<ItemUsage>(); });
}

} // namespace HotfixGamePlay::Items
