// HitArea: the part of an attack that finds what it hits. It wraps detectors made from detector
// assets on its object's collision detector and tells its listeners of every collider they
// detect. Enabling or disabling the area switches the collision detector with it.
#pragma once

#include "HotfixGamePlay/World/Detector/ScriptableDetector.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::World {

class CollisionDetector;

class HitArea final : public Platform::Engine::Component
{
public:
    using Listener = std::function<void(const std::shared_ptr<Platform::Physics2D::Collider2D>&)>;

    HitArea() = default;
    HitArea(const HitArea& other) : Component(other), detectors(other.detectors) {}

    // Set in the scene, before the component is created.
    std::vector<std::shared_ptr<ScriptableDetectorBase>> detectors;

    Platform::Engine::CallbackId AddListener(Listener listener);
    bool RemoveListener(Platform::Engine::CallbackId id);
    void RemoveAllListener();
    size_t listenerCount() const { return m_ListenerIds.size(); }
    // The target tag of every attack detector among its detectors.
    void SetEnemyTag(const std::string& tag);
    const std::vector<std::shared_ptr<IDetector>>& madeDetectors() const { return m_Detectors; }
    std::shared_ptr<CollisionDetector> collisionDetector() const { return m_CollisionDetector.lock(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Its detectors leave the collision detector: their callbacks refer to this area.
    void OnDestroy() override;

private:
    std::weak_ptr<CollisionDetector> m_CollisionDetector;
    std::vector<std::shared_ptr<IDetector>> m_Detectors;
    Platform::Engine::CallbackList<const std::shared_ptr<Platform::Physics2D::Collider2D>&> m_OnDetect;
    std::vector<Platform::Engine::CallbackId> m_ListenerIds;
};

} // namespace HotfixGamePlay::World
