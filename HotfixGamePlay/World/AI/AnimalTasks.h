// The task nodes of an animal's behaviour tree: finding a wander route and walking it, chasing an
// enemy into attack range, circling it, and attacking on a timer. They read the animal's
// blackboard ("self_transform", "move_task", "word_map", "enemy_target", "path_route",
// "destination") and move through the animal's NPCMoveTask. Without a map the path tasks fail.
// Units: world units, seconds.
#pragma once

#include "HotfixGamePlay/World/AI/AIFinders.h"
#include "Platform/BehaviourTree/Clock.h"
#include "Platform/BehaviourTree/Task.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/World/Bounds.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace Platform::Engine {
class Transform;
}

namespace HotfixGamePlay::World {

class IAttackAnimator;
class IMoveAnimator;
class NPCMoveTask;
class RoutePath;
class WorldMapController;

namespace AIKeys {
inline constexpr const char* kSelfTransform = "self_transform";
inline constexpr const char* kMoveTask = "move_task";
inline constexpr const char* kEnemyTarget = "enemy_target";
inline constexpr const char* kEnemyDistance = "enemy_distance";
inline constexpr const char* kPathRoute = "path_route";
inline constexpr const char* kDestination = "destination";
// Spelled so: scenes and trees name the key this way.
inline constexpr const char* kWorldMap = "word_map";
} // namespace AIKeys

// A point held by a blackboard.
class WorldPoint final : public Platform::Core::RefObject
{
public:
    explicit WorldPoint(Platform::Engine::Vector3 value) : Value(value) {}
    Platform::Engine::Vector3 Value;
};

// The world point a move aims at for a cell of the map's ground (its centre, z 0).
Platform::Engine::Vector3 CellTarget(const WorldMapController& map, Platform::Engine::Vector3Int cell);
Platform::Engine::Vector3Int CellOf(const WorldMapController& map, Platform::Engine::Vector3 position);

class FindPathTask final : public Platform::BehaviourTree::Task
{
public:
    explicit FindPathTask(std::shared_ptr<FindDestRD> destFinder)
        : Task("FindPathTask"), m_DestFinder(std::move(destFinder))
    {
    }

protected:
    void DoStart() override;

private:
    std::shared_ptr<FindDestRD> m_DestFinder;
};

class PathMove final : public Platform::BehaviourTree::Task
{
public:
    // One unit per second: the unit vector along (1, 1, 1).
    static Platform::Engine::Vector3 DefaultSpeed();
    PathMove() : Task("PathMove"), speed(DefaultSpeed()) {}
    Platform::Engine::Vector3 speed;

protected:
    void DoStart() override;
    void DoStop() override;

private:
    static Platform::Tasks::Task<void> walk(std::shared_ptr<PathMove> self, uint64_t run);
    void finish(uint64_t run, bool success);

    std::shared_ptr<NPCMoveTask> m_MoveTask;
    std::shared_ptr<WorldMapController> m_Map;
    std::shared_ptr<RoutePath> m_Path;
    Platform::Engine::Vector3 m_Destination;
    uint64_t m_Run = 0;
};

// What chasing and circling share: the enemy, the move, a re-planning timer every 0.125 seconds.
class EnemyMoveTask : public Platform::BehaviourTree::Task
{
public:
    static constexpr double kPlanInterval = 0.125;
    // (1, 1, 1) with 0.05 - r added to x and y, r drawn in [0, 0.1] for each.
    EnemyMoveTask(std::string name, float range, Platform::Core::IRandom& random);
    float range;
    Platform::Engine::Vector3 speed;

protected:
    void DoStart() override;
    void DoStop() override;
    virtual void step() = 0;
    virtual void onStop() {}
    // Cancels the move under way and starts one to `target`.
    void moveTo(Platform::Engine::Vector3 target);

    std::shared_ptr<Platform::Engine::Transform> m_Self;
    std::shared_ptr<Platform::Physics2D::Collider2D> m_Enemy;
    std::shared_ptr<WorldMapController> m_Map;
    std::shared_ptr<NPCMoveTask> m_MoveTask;
    bool m_Moved = false;

private:
    Platform::BehaviourTree::TimerId m_Timer = 0;
};

class MoveForAttack final : public EnemyMoveTask
{
public:
    static constexpr float kAttackRange = 0.8f;
    explicit MoveForAttack(Platform::Core::IRandom& random, float attackRange = kAttackRange)
        : EnemyMoveTask("MoveForAttack", attackRange, random)
    {
    }

protected:
    void step() override;
};

class MoveForSurround final : public EnemyMoveTask
{
public:
    static constexpr float kSurroundRange = 1.5f;
    MoveForSurround(Platform::Core::IRandom& random, std::weak_ptr<IMoveAnimator> animator,
                    float surroundRange = kSurroundRange)
        : EnemyMoveTask("MoveForSurround", surroundRange, random), m_Animator(std::move(animator))
    {
    }

protected:
    void step() override;
    void onStop() override;

private:
    std::weak_ptr<IMoveAnimator> m_Animator;
};

class AnimalNormalAttack final : public Platform::BehaviourTree::Task
{
public:
    static constexpr double kInterval = 0.8;
    static constexpr double kVariance = 0.05;
    explicit AnimalNormalAttack(std::weak_ptr<IAttackAnimator> animator)
        : Task("AnimalNormalAttack"), m_Animator(std::move(animator))
    {
    }

protected:
    void DoStart() override;
    void DoStop() override;

private:
    std::weak_ptr<IAttackAnimator> m_Animator;
    Platform::BehaviourTree::TimerId m_Timer = 0;
};

} // namespace HotfixGamePlay::World
