// InteractMenuConfig: which detectors open an interaction menu, and the menu items built from the
// detections in range (a detector of a listed type with the collider it found).
#pragma once

#include "HotfixGamePlay/World/Detector/IDetector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace HotfixGamePlay::World {

enum class InteractMenuType : int64_t
{
    NPC = 1,
    PICK = 2,
    Gate = 3,
};

struct InteractMenuItem
{
    std::shared_ptr<IDetector> detector;
    std::shared_ptr<Platform::Physics2D::Collider2D> collision;
    int64_t menuID = 0;
};

class InteractMenuConfig
{
public:
    using Detection = std::pair<std::shared_ptr<IDetector>, std::shared_ptr<Platform::Physics2D::Collider2D>>;

    // The detector's exact type to its menu id.
    static const std::map<std::type_index, int64_t>& DetectorMenus();
    // One item per detection whose detector's exact type has a menu, in order; others are skipped.
    static std::vector<InteractMenuItem> buildMenuItems(const std::vector<Detection>& detections);
};

} // namespace HotfixGamePlay::World
