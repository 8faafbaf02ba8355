// NPCController: a character of the world scene (the player's figure or an NPC). When created it
// adds the character's movement, collision detector (off unless it is the player) and hit
// component, and takes its interaction component. Characters with an id are found through the
// look-up by id, which is how the NPC commands reach them: a character registers itself when it
// wakes with an id (or is given one), and leaves the look-up when destroyed.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Life {
class LifeProperty;
}

namespace HotfixGamePlay::World {

class CollisionDetector;
class NPCInteractController;
class NPCMovementController;

class NPCController final : public Platform::Engine::Component
{
public:
    // Seconds between a death and the character's object going.
    static constexpr float kDeathDestroyDelay = 1.0f;

    NPCController() = default;
    NPCController(const NPCController& other) : Component(other), m_CharacterID(other.m_CharacterID) {}

    // The character registered under the id, or null.
    static std::shared_ptr<NPCController> GetCharacterController(int64_t characterID);
    // The registered character, at once; null for an id without one (nothing loads characters
    // from their ids: they are placed in the scene).
    static Platform::Tasks::Task<std::shared_ptr<NPCController>> LoadCharacterAsync(int64_t characterID);
    // Every registered character that is still alive (the look-up's order: by id).
    static std::vector<std::shared_ptr<NPCController>> RegisteredCharacters();

    int64_t characterID() const { return m_CharacterID; }
    // Moves the character's entry in the look-up to the new id (0: none).
    void SetCharacterID(int64_t id);

    void SetAsPlayer(bool isPlayer);
    bool isPlayer() const;
    void disableAllShortCuts();
    void enableAllShortCuts();
    void removeAllShortCuts() {}
    void disableMove();
    void enableMove();
    void SetBodyScale(Platform::Engine::Vector2 /*scale*/) {}
    void onDeath();

    std::shared_ptr<CollisionDetector> Detector() const { return m_Detector.lock(); }
    std::shared_ptr<NPCMovementController> Movement() const { return m_Movement.lock(); }
    std::shared_ptr<NPCInteractController> Interact() const { return m_Interact.lock(); }
    const std::shared_ptr<Life::LifeProperty>& Property() const { return m_Property; }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::map<int64_t, std::weak_ptr<NPCController>>& lookup();
    void registerSelf();
    void unregisterSelf();

    int64_t m_CharacterID = 0;
    bool m_Awoken = false;
    std::weak_ptr<CollisionDetector> m_Detector;
    std::weak_ptr<NPCMovementController> m_Movement;
    std::weak_ptr<NPCInteractController> m_Interact;
    std::shared_ptr<Life::LifeProperty> m_Property;
};

} // namespace HotfixGamePlay::World
