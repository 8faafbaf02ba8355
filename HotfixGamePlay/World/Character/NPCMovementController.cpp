// A world character's movement: input steering for the player, timed moves for everyone else.
#include "HotfixGamePlay/World/Character/NPCMovementController.h"

#include "HotfixGamePlay/World/Character/AnimationController.h"
#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Physics2D/Rigidbody2D.h"

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

NPCMovementController::NPCMovementController() : m_MoveTask(std::make_shared<NPCMoveTask>())
{
}

// The copy gets a move task of its own; with a shared one, a move of either character would cancel
// the other's.
NPCMovementController::NPCMovementController(const NPCMovementController& other)
    : Component(other), fromJoystick(other.fromJoystick), m_Speed(other.m_Speed), m_IsPlayer(other.m_IsPlayer),
      m_MoveTask(std::make_shared<NPCMoveTask>())
{
}

void NPCMovementController::Awake()
{
    bind();
}

// Hands the body and animator to the move task, which does the actual moving. Without an
// AnimationController the task keeps the animator it had, if any.
void NPCMovementController::bind()
{
    auto body = GetComponent<Platform::Physics2D::Rigidbody2D>();
    m_RgBody = body;
    m_MoveTask->rigidbody = body;
    if (auto animator = GetComponentInChildren<AnimationController>(true)) {
        m_MoveTask->animator = std::shared_ptr<IMoveAnimator>(animator);
    }
}

NPCController* NPCMovementController::mainController() const
{
    return gameObject() ? GetComponent<NPCController>().get() : nullptr;
}

Platform::Tasks::Task<bool> NPCMovementController::MoveTo(Vector3 target, Vector3 moveSpeed, int64_t expectTime)
{
    // A move may be asked for before Awake has bound the body, or after that body is gone, so the
    // parts are looked up again.
    if (m_MoveTask->rigidbody.expired() && gameObject()) {
        bind();
    }
    // DoMove replaces the task's completion source without ending the old move, so the earlier
    // awaiter must be cancelled first. For the new move, 3 units at speed 2 take 1500
    // milliseconds, or 1000 if expectTime is 1000.
    m_MoveTask->Cancel();
    return m_MoveTask->DoMove(target, moveSpeed, expectTime);
}

void NPCMovementController::OnEnable()
{
    // Weak: a step that comes after this component is gone does nothing.
    std::weak_ptr<NPCMovementController> weak = std::static_pointer_cast<NPCMovementController>(shared_from_this());
    // The id is kept so that OnDisable can remove this callback; 0 means none is registered.
    m_PhysicsStep = Platform::Physics2D::Physics2D::AddFixedUpdate([weak] {
        if (auto self = weak.lock()) {
            self->onPhysicsStep();
        }
    });
}

void NPCMovementController::OnDisable()
{
    if (m_PhysicsStep != 0) {
        Platform::Physics2D::Physics2D::RemoveFixedUpdate(m_PhysicsStep);
        m_PhysicsStep = 0;
    }
}

// Reads the player's input each frame and leaves applying it to onPhysicsStep; other characters
// advance their timed move here.
void NPCMovementController::Update()
{
    if (m_IsPlayer) {
        const Vector3 axes{Platform::Engine::Input::GetAxisRaw("Horizontal"),
                           Platform::Engine::Input::GetAxisRaw("Vertical"), 0.0f};
        // Normalizing keeps diagonals from being faster: axes (1, 1) become about (0.71, 0.71)
        // before scaling by kPlayerSpeed.
        m_Speed = Normalized(axes) * kPlayerSpeed;
    } else {
        m_MoveTask->Update();
    }
}

void NPCMovementController::onPhysicsStep()
{
    // The move task sets the velocity of other characters, and writing m_Speed here would
    // overwrite it.
    if (!m_IsPlayer || !isActiveAndEnabled()) {
        return;
    }
    if (auto body = m_RgBody.lock()) {
        // A speed of 0.001 or less is written as exactly zero, so the body stops instead of
        // keeping its last velocity.
        body->SetVelocity(Length(m_Speed) <= NPCMoveTask::kMinSpeed ? Platform::Engine::Vector2{} : m_Speed.xy());
    }
}

// The returned id is the only handle for removing the listener, through OffEnterPlaceListener;
// enter and leave listeners are kept in separate lists.
Platform::Engine::CallbackId NPCMovementController::AddEnterPlaceListener(PlaceListener listener)
{
    return m_OnEnterPlace.Add(std::move(listener));
}

bool NPCMovementController::OffEnterPlaceListener(Platform::Engine::CallbackId id)
{
    return m_OnEnterPlace.Remove(id);
}

Platform::Engine::CallbackId NPCMovementController::AddLeavePlaceListener(PlaceListener listener)
{
    return m_OnLeavePlace.Add(std::move(listener));
}

bool NPCMovementController::OffLeavePlaceListener(Platform::Engine::CallbackId id)
{
    return m_OnLeavePlace.Remove(id);
}

// Listeners are given the place id only; the map id is dropped, here and in OnLeave.
void NPCMovementController::OnEnter(int64_t /*mapID*/, int64_t placeID)
{
    m_OnEnterPlace.Invoke("enter place", placeID);
}

void NPCMovementController::OnLeave(int64_t /*mapID*/, int64_t placeID)
{
    m_OnLeavePlace.Invoke("leave place", placeID);
}

} // namespace HotfixGamePlay::World
