// PlaceGateController: a gate between two places, set in the scene. Gates have no behaviour yet:
// a jump completes at once and goes nowhere.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <string>

namespace HotfixGamePlay::World {

class PlaceGateController final : public Platform::Engine::Component
{
public:
    PlaceGateController() = default;
    PlaceGateController(const PlaceGateController&) = default;

    int64_t fromPlaceID = 0;
    int64_t toPlaceID = 0;
    std::string rule;

    Platform::Tasks::Task<void> Jump() { return Platform::Tasks::CompletedTask(); }
};

} // namespace HotfixGamePlay::World
