// Tips of journeys and explorations.
#include "HotfixGamePlay/Escort/EscortNotices.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/Core/Log.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Escort {

// Builds the coloured item list and sends texts to the tips form, or to the log when there is no
// UI; ReceivedInSilence chains the two and leaves the player's items alone.
void EscortNotices::Tips(const std::string& text)
{
    if (const auto ui = HotfixFramework::Runtime::GameEntry::UI()) {
        HotfixFramework::Runtime::UIExtension::OpenTips(*ui, text, std::nullopt, true);
        return;
    }
    Platform::Core::Log::Info("tips: " + text);
}

std::string EscortNotices::ReceivedText(const std::vector<Received>& items)
{
    std::string text = "获得物品: ";
    const auto& colours = cfg::TbItem::ItemColorDicInv();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        const auto& item = items[i].item;
        // A missing item, or a quality without a colour, gives an empty colour tag instead of
        // failing. The missing item also has an empty name, so a count of 2 reads [x2].
        const auto colour = item ? colours.find(item->QualityLevel) : colours.end();
        text += fmt::format("<color={0}>[{1}x{2}]</color>", colour == colours.end() ? std::string() : colour->second,
                            item ? item->Name : std::string(), items[i].count);
    }
    return text;
}

void EscortNotices::ReceivedInSilence(const std::vector<Received>& items)
{
    Tips(ReceivedText(items));
}

} // namespace HotfixGamePlay::Escort
