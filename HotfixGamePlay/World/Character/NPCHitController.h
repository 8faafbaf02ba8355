// NPCHitController: a world character's answer to hits. A hit does nothing to a character yet.
#pragma once

#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Engine/Component.h"

namespace HotfixGamePlay::World {

class NPCController;

class NPCHitController final : public Platform::Engine::Component, public IHitResponder
{
public:
    NPCHitController() = default;
    NPCHitController(const NPCHitController& other) : Component(other) {}
    void onHit(const std::shared_ptr<Platform::Engine::GameObject>& /*source*/) override { ++m_HitCount; }
    // Hits heard so far.
    int hitCount() const { return m_HitCount; }

private:
    int m_HitCount = 0;
};

} // namespace HotfixGamePlay::World
