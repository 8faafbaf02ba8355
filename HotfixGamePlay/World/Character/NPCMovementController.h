// NPCMovementController: how a world character moves. The player's character follows the input
// axes (its velocity set at every physics step); every other character moves by timed moves
// (MoveTo), whose task runs each frame. It is also the character's route responder: entering and
// leaving places reaches its place listeners.
#pragma once

#include "HotfixGamePlay/World/Character/NPCMoveTask.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform::Physics2D {
class Rigidbody2D;
}

namespace HotfixGamePlay::World {

class NPCController;

class NPCMovementController final : public Platform::Engine::Component, public IRouteResponder
{
public:
    // World units per second of the player's figure at full input.
    static constexpr float kPlayerSpeed = 4.0f;

    using PlaceListener = std::function<void(int64_t placeID)>;

    NPCMovementController();
    // A copy starts with a move task of its own and no listeners.
    NPCMovementController(const NPCMovementController& other);

    // Cancels the move under way, then starts a new one (see NPCMoveTask::DoMove; `expectTime`
    // in milliseconds, -1 for none). The task gives true when the move ended and is cancelled when
    // a later move (or Cancel) stopped it.
    Platform::Tasks::Task<bool> MoveTo(Platform::Engine::Vector3 target, Platform::Engine::Vector3 moveSpeed,
                                       int64_t expectTime = -1);
    void SetAsPlayer(bool isPlayer) { m_IsPlayer = isPlayer; }
    bool isPlayer() const { return m_IsPlayer; }
    void SetSpeed(Platform::Engine::Vector3 speed) { m_Speed = speed; }
    Platform::Engine::Vector3 speed() const { return m_Speed; }
    bool fromJoystick = false;

    Platform::Engine::CallbackId AddEnterPlaceListener(PlaceListener listener);
    bool OffEnterPlaceListener(Platform::Engine::CallbackId id);
    Platform::Engine::CallbackId AddLeavePlaceListener(PlaceListener listener);
    bool OffLeavePlaceListener(Platform::Engine::CallbackId id);
    // The map id is not passed on.
    void OnEnter(int64_t mapID, int64_t placeID) override;
    void OnLeave(int64_t mapID, int64_t placeID) override;

    const std::shared_ptr<NPCMoveTask>& moveTask() const { return m_MoveTask; }
    std::shared_ptr<Platform::Physics2D::Rigidbody2D> rgBody() const { return m_RgBody.lock(); }
    NPCController* mainController() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void bind();
    void onPhysicsStep();

    Platform::Engine::Vector3 m_Speed;
    bool m_IsPlayer = false;
    std::weak_ptr<Platform::Physics2D::Rigidbody2D> m_RgBody;
    std::shared_ptr<NPCMoveTask> m_MoveTask;
    Platform::Engine::CallbackList<int64_t> m_OnEnterPlace;
    Platform::Engine::CallbackList<int64_t> m_OnLeavePlace;
    Platform::Engine::CallbackId m_PhysicsStep = 0;
};

} // namespace HotfixGamePlay::World
