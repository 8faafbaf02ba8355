// The hit areas of attacks.
#include "HotfixGamePlay/World/Animal/HitArea.h"

#include "HotfixGamePlay/World/Detector/CollisionDetector.h"

#include <algorithm>

namespace HotfixGamePlay::World {

using Platform::Physics2D::Collider2D;

// Turns detector assets into detectors, registers them with the object's collision detector and
// passes what they find to one list of listeners. The area's enabled state is handed on to that
// collision detector, and destroying the area takes its detectors off again.
void HitArea::Awake()
{
    auto collision = GetComponent<CollisionDetector>();
    m_CollisionDetector = collision;
    for (const auto& asset : detectors) {
        if (!asset) {
            continue;
        }
        auto detector = asset->GetDetector();
        // Plain pointer: the detectors live in this component.
        detector->onDetect([this](IDetector&, const std::shared_ptr<Collider2D>& c) { m_OnDetect.Invoke("hit", c); });
        detector->onEndDetect([](IDetector&, const std::shared_ptr<Collider2D>&) {});
        // Without a collision detector the detectors are still made and kept, but are registered
        // nowhere.
        if (collision) {
            collision->AddDetector(detector);
        }
        m_Detectors.push_back(std::move(detector));
    }
}

void HitArea::OnEnable()
{
    if (auto collision = m_CollisionDetector.lock()) {
        collision->SetEnabled(true);
    }
}

void HitArea::OnDisable()
{
    if (auto collision = m_CollisionDetector.lock(); collision && Platform::Engine::IsAlive(collision)) {
        collision->SetEnabled(false);
    }
}

void HitArea::OnDestroy()
{
    if (auto collision = m_CollisionDetector.lock()) {
        for (const auto& detector : m_Detectors) {
            collision->RemoveDetector(detector);
        }
    }
    m_OnDetect.Clear();
    m_ListenerIds.clear();
}

Platform::Engine::CallbackId HitArea::AddListener(Listener listener)
{
    auto id = m_OnDetect.Add(std::move(listener));
    // The ids mirror the callback list, so that RemoveAllListener can go through them; add and
    // remove must change both.
    m_ListenerIds.push_back(id);
    return id;
}

bool HitArea::RemoveListener(Platform::Engine::CallbackId id)
{
    std::erase(m_ListenerIds, id);
    return m_OnDetect.Remove(id);
}

// Also runs in the middle of a dispatch, when an arrow's hit listener sends the arrow back to the
// pool.
void HitArea::RemoveAllListener()
{
    for (auto id : m_ListenerIds) {
        m_OnDetect.Remove(id);
    }
    m_ListenerIds.clear();
}

// Works on the detectors made in Awake, so a call before that changes nothing.
void HitArea::SetEnemyTag(const std::string& tag)
{
    for (const auto& detector : m_Detectors) {
        if (auto* attack = dynamic_cast<NormalAttackDetector*>(detector.get())) {
            attack->SetTag(tag);
        }
    }
}

} // namespace HotfixGamePlay::World
