// NPCInteractController: a world character's reach. It makes its detectors from the detector
// assets set in the scene (then one from the loot asset), registers them on the character's
// collision detector while enabled, and keeps the set of (detector, collider) pairs detected now:
// the NPCs, gates and loot in reach, which the interaction commands act on. No menu is shown, and
// loot in reach is read but not picked up.
#pragma once

#include "HotfixGamePlay/World/Detector/ScriptableDetector.h"
#include "HotfixGamePlay/World/Interact/ActiveDetectors.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class CollisionDetector;

class NPCInteractController final : public Platform::Engine::Component
{
public:
    NPCInteractController() : m_ActiveDetectors(std::make_shared<ActiveDetectors>()) {}
    // A copy shares the assets, but has detectors and a set of its own.
    NPCInteractController(const NPCInteractController& other)
        : Component(other), detectors(other.detectors), lootDetector(other.lootDetector),
          m_ActiveDetectors(std::make_shared<ActiveDetectors>())
    {
    }

    // Set in the scene, before the component is created.
    std::vector<std::shared_ptr<ScriptableDetectorBase>> detectors;
    std::shared_ptr<ScriptableLootItemDetector> lootDetector;

    void disableInteract() { m_InteractDisabled = true; }
    void enableInteract() { m_InteractDisabled = false; }
    void removeInteract() {}
    void hideInteractMenu() {}
    bool interactDisabled() const { return m_InteractDisabled; }
    bool tipUpdating() const { return m_TipUpdating; }

    const std::shared_ptr<ActiveDetectors>& activeDetectors() const { return m_ActiveDetectors; }
    // The detectors made from the assets, then the loot detector.
    const std::vector<std::shared_ptr<IDetector>>& madeDetectors() const { return m_Detectors; }
    // How many times loot with a non-empty stack came into reach.
    int lootSeen() const { return m_LootSeen; }

    void onDetect(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);
    void onEndDetect(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);
    void onLootItem(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<IDetector> find(IDetector& detector) const;
    void refreshMenu();

    std::weak_ptr<CollisionDetector> m_CollisionDetector;
    std::vector<std::shared_ptr<IDetector>> m_Detectors;
    std::shared_ptr<ActiveDetectors> m_ActiveDetectors;
    bool m_TipUpdating = false;
    bool m_InteractDisabled = false;
    int m_LootSeen = 0;
};

} // namespace HotfixGamePlay::World
