// The usage's description and the process-wide usage cache.
#include "HotfixGamePlay/Items/ItemUsage.h"

#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "Platform/Core/Log.h"

#include <exception>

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

bool ItemUsage::Use(const std::shared_ptr<Platform::Core::RefObject>& player) const
{
    for (const auto& effect : effects) {
        try {
            effect->TackEffect(player);
        } catch (const std::exception& e) {
            // A refused use (a skill already known) is the player's outcome, not an error.
            Platform::Core::Log::Info(std::string("Item use stopped: ") + e.what());
            return false;
        }
    }
    return true;
}

ItemUsagePtr ItemUsageManager::GetUsage(const GameItemPtr& item)
{
    return usages.Get(item, [](const cfg::GameItem& record) { return EvaluateItemEffect(record).As<ItemUsage>(); });
}

} // namespace HotfixGamePlay::Items
