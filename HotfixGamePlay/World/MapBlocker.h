// MapBlocker: makes a box of ground cells impassable while it is enabled. The box's size is the
// template's; its corner is the ground cell of the blocker's place (taken again at every enable).
// A cell another blocker holds already stays that blocker's; disabling frees only the cells this
// blocker's object owns.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"

#include <memory>

namespace HotfixGamePlay::World {

class PlaceController;
class WorldMapController;

class MapBlocker final : public Platform::Engine::Component
{
public:
    MapBlocker() = default;
    MapBlocker(const MapBlocker& other) : Component(other), m_Bound(other.m_Bound) {}

    const Platform::Engine::BoundsInt& bound() const { return m_Bound; }
    void SetBound(Platform::Engine::BoundsInt bound) { m_Bound = bound; }
    std::shared_ptr<PlaceController> place() const { return m_Place.lock(); }
    std::shared_ptr<WorldMapController> map() const { return m_Map.lock(); }

    void enable() { SetEnabled(true); }
    void disable() { SetEnabled(false); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Engine::BoundsInt m_Bound;
    std::weak_ptr<PlaceController> m_Place;
    std::weak_ptr<WorldMapController> m_Map;
};

} // namespace HotfixGamePlay::World
