// InteractMenuConfig: the detector menus and the menu items.
#include "HotfixGamePlay/World/Detector/InteractMenuConfig.h"

#include "HotfixGamePlay/World/Detector/Detectors.h"

namespace HotfixGamePlay::World {

// Turns detections into menu items by looking up each detector's runtime type in a fixed table,
// which is built at the first call and shared afterwards.
const std::map<std::type_index, int64_t>& InteractMenuConfig::DetectorMenus()
{
    static const std::map<std::type_index, int64_t> menus = {
        {std::type_index(typeid(TalkableNPCDetector)), static_cast<int64_t>(InteractMenuType::NPC)},
        {std::type_index(typeid(ShopableNPCDetector)), static_cast<int64_t>(InteractMenuType::NPC)},
        {std::type_index(typeid(MapGateDetector)), static_cast<int64_t>(InteractMenuType::Gate)},
    };
    return menus;
}

std::vector<InteractMenuItem> InteractMenuConfig::buildMenuItems(const std::vector<Detection>& detections)
{
    std::vector<InteractMenuItem> items;
    const auto& menus = DetectorMenus();
    for (const auto& [detector, collider] : detections) {
        if (!detector) {
            continue;
        }
        // On a reference to a polymorphic object typeid gives the dynamic type, so a
        // MapGateDetector held as IDetector finds menu 3. A class derived from a listed one would
        // not match, as the lookup compares exact types.
        const IDetector& d = *detector;
        auto it = menus.find(std::type_index(typeid(d)));
        if (it != menus.end()) {
            items.push_back({detector, collider, it->second});
        }
    }
    return items;
}

} // namespace HotfixGamePlay::World
