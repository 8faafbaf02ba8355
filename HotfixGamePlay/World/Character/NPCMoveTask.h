// NPCMoveTask: one timed move of a character's 2D body toward a target at a speed, the way the NPC
// commands and the animal AI move characters. A move runs from DoMove until Complete (its task
// gives true) or Cancel (its task is cancelled); Update, called each frame, keeps the body's
// velocity until the move's time is up.
//
// Move times run on the game's scaled clock (milliseconds of Time::time), not the wall clock: a
// paused game (time scale 0) freezes the physics, and a wall-clock move would run out while its
// character stands still; headless runs stay deterministic too.
#pragma once

#include "HotfixGamePlay/World/Character/IMoveAnimator.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform::Physics2D {
class Rigidbody2D;
}

namespace HotfixGamePlay::World {

class NPCMoveTask : public Platform::Core::RefObject
{
public:
    // Speeds at or below this length do not move anything.
    static constexpr float kMinSpeed = 0.001f;
    // Distances below this are reached already.
    static constexpr float kMinDistance = 0.001f;

    NPCMoveTask() = default;
    NPCMoveTask(const NPCMoveTask&) = delete;
    NPCMoveTask& operator=(const NPCMoveTask&) = delete;

    // The move's body and animator (either may be none; a move without a body starts at the origin
    // and moves nothing).
    std::weak_ptr<Platform::Physics2D::Rigidbody2D> rigidbody;
    std::weak_ptr<IMoveAnimator> animator;

    // Starts a move toward `target` at the length of `speed` (world units per second), lasting
    // distance / speed, or `expectTime` milliseconds when that is shorter (-1 or 0: none). A target
    // closer than 0.001 finishes at once (true) without touching velocity or animator; so does a
    // speed of length 0.001 or less, which could never arrive. Does not cancel a move under way
    // (MoveTo of the movement does).
    Platform::Tasks::Task<bool> DoMove(Platform::Engine::Vector3 target, Platform::Engine::Vector3 speed,
                                       int64_t expectTime);
    void Update();
    // Ends the move: its task gives true, the animator's speed and the velocity become zero.
    void Complete();
    // The same, but the move's task is cancelled.
    void Cancel();
    bool IsRunning() const { return m_Tcs != nullptr && !isComplete; }

    Platform::Engine::Vector3 targetPos;
    Platform::Engine::Vector3 startPos;
    int64_t startTime = 0; // milliseconds of game time
    int64_t moveTime = 0;  // milliseconds
    Platform::Engine::Vector3 moveSpeed;
    bool isComplete = false;

    // The clock in milliseconds; the game's scaled time by default (tests may set another).
    std::function<int64_t()> now;

private:
    int64_t currentTime() const;
    void stop(bool cancelled);

    std::unique_ptr<Platform::Tasks::TaskCompletionSource<bool>> m_Tcs;
};

} // namespace HotfixGamePlay::World
