// The animal behaviour tree's task nodes.
#include "HotfixGamePlay/World/AI/AnimalTasks.h"

#include "HotfixGamePlay/World/Character/IMoveAnimator.h"
#include "HotfixGamePlay/World/Character/NPCMoveTask.h"
#include "HotfixGamePlay/World/Route/AstarRoute.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Grid.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Tasks/TaskState.h"

#include <cmath>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;
using Platform::Engine::Vector3Int;

// Runs an animal's wandering, chasing, circling and attacking as tree nodes that exchange data
// through the blackboard. FindPathTask leaves a route and a destination there, and PathMove must
// run after it to walk them in a coroutine. Chasing and circling instead plan again on timer ticks
// and head for the first step of the new route. The moving nodes steer one NPCMoveTask, so each
// cancels the move under way before it starts its own.
Vector3 CellTarget(const WorldMapController& map, Vector3Int cell)
{
    auto ground = map.Ground();
    Vector3 point = ground ? ground->GetCellCenterWorld(cell) : Vector3{cell.x + 0.5f, cell.y + 0.5f, 0.0f};
    point.z = 0.0f;
    return point;
}

Vector3Int CellOf(const WorldMapController& map, Vector3 position)
{
    auto ground = map.Ground();
    // Without a ground grid, cells are unit squares. Floor keeps negative positions in the right
    // one: x = -0.5 is cell -1, where a plain cast would give 0.
    return ground ? ground->WorldToCell(position)
                  : Vector3Int{static_cast<int32_t>(std::floor(position.x)),
                               static_cast<int32_t>(std::floor(position.y)), 0};
}

namespace {

// A move started and left to run: its end (or cancellation) is heard through the move task.
void startMove(NPCMoveTask& task, Vector3 target, Vector3 speed)
{
    task.Cancel();
    auto move = task.DoMove(target, speed, -1);
    (void)move;
}

// A destroyed map counts as no map, so callers need only a null test.
std::shared_ptr<WorldMapController> mapOf(const Platform::BehaviourTree::Blackboard& blackboard)
{
    auto map = blackboard.GetAs<WorldMapController>(AIKeys::kWorldMap);
    return map && Platform::Engine::IsAlive(map) ? map : nullptr;
}

} // namespace

// --- FindPathTask ---

void FindPathTask::DoStart()
{
    auto& bb = blackboard();
    auto map = mapOf(bb);
    auto self = bb.GetAs<Platform::Engine::Transform>(AIKeys::kSelfTransform);
    if (!map || !self || !m_DestFinder) {
        Stopped(false);
        return;
    }
    const Vector3 destination = m_DestFinder->GetResult(clock().RandomSource());
    AstarRoute search;
    auto route = search.FindPath(*map, CellOf(*map, self->position()), CellOf(*map, destination));
    if (!route) {
        Stopped(false);
        return;
    }
    // Both keys are written before success is reported, because PathMove fails when either is
    // absent as it starts.
    bb.Set(AIKeys::kPathRoute, Platform::Core::Object(route));
    bb.Set(AIKeys::kDestination, Platform::Core::Object(std::make_shared<WorldPoint>(destination)));
    Stopped(true);
}

// --- PathMove ---

Vector3 PathMove::DefaultSpeed()
{
    // Three equal parts of about 0.577 give a vector of length 1.
    const float unit = 1.0f / std::sqrt(3.0f);
    return {unit, unit, unit};
}

void PathMove::DoStart()
{
    auto& bb = blackboard();
    m_Map = mapOf(bb);
    m_MoveTask = bb.GetAs<NPCMoveTask>(AIKeys::kMoveTask);
    m_Path = bb.GetAs<RoutePath>(AIKeys::kPathRoute);
    auto destination = bb.GetAs<WorldPoint>(AIKeys::kDestination);
    if (!m_Map || !m_MoveTask || !m_Path || !destination) {
        m_Path.reset();
        Stopped(false);
        return;
    }
    m_Destination = destination->Value;
    // Each start takes a new run number, by which a walk left over from an earlier start knows it
    // is out of date.
    const uint64_t run = ++m_Run;
    walk(std::static_pointer_cast<PathMove>(shared_from_this()), run).Forget();
}

// Holds the node through self, so it stays alive while the coroutine is suspended in a move.
Platform::Tasks::Task<void> PathMove::walk(std::shared_ptr<PathMove> self, uint64_t run)
{
    std::shared_ptr<RoutePath> node = self->m_Path;
    while (node) {
        if (self->m_Run != run) {
            co_return;
        }
        const auto& next = node->ParentRoute();
        // ParentRoute is the next step of the way. A route of cells A, B, C gives three moves: to
        // the centre of B, to the centre of C, then to the exact destination.
        const Vector3 target = next ? CellTarget(*self->m_Map, next->Point) : self->m_Destination;
        self->m_MoveTask->Cancel();
        auto move = self->m_MoveTask->DoMove(target, self->speed, -1);
        try {
            co_await move;
        } catch (const Platform::Tasks::OperationCanceledException&) {
            // A move cancelled from elsewhere fails the task; after DoStop the run number no
            // longer matches and finish ignores the call.
            self->finish(run, false);
            co_return;
        }
        node = node->ParentRoute();
    }
    self->finish(run, true);
}

// Reports the end of a walk once: a stale run, or a node no longer active, changes nothing.
void PathMove::finish(uint64_t run, bool success)
{
    if (run != m_Run || !IsActive()) {
        return;
    }
    // The number moves on before the result is reported, so this run cannot finish a second time.
    ++m_Run;
    if (m_Path) {
        m_Path->Clear();
        m_Path.reset();
    }
    Stopped(success);
}

void PathMove::DoStop()
{
    // The walk is told first that it is over: cancelling its move resumes it.
    ++m_Run;
    if (m_MoveTask) {
        m_MoveTask->Cancel();
    }
    if (m_Path) {
        m_Path->Clear();
        m_Path.reset();
    }
    if (IsActive()) {
        Stopped(true);
    }
}

// --- chasing and circling ---

EnemyMoveTask::EnemyMoveTask(std::string name, float range, Platform::Core::IRandom& random)
    : Task(std::move(name)), range(range), speed(1.0f, 1.0f, 1.0f)
{
    // Each part changes by -0.05 to 0.05, so x and y end between 0.95 and 1.05 and animals differ
    // slightly in pace.
    speed.x += 0.05f - random.Range(0.0f, 0.1f);
    speed.y += 0.05f - random.Range(0.0f, 0.1f);
}

void EnemyMoveTask::DoStart()
{
    auto& bb = blackboard();
    m_Enemy = bb.GetAs<Platform::Physics2D::Collider2D>(AIKeys::kEnemyTarget);
    if (!m_Enemy) {
        // No enemy counts as success and starts no timer; a missing transform, map or move task is
        // a failure.
        Stopped(true);
        return;
    }
    m_Self = bb.GetAs<Platform::Engine::Transform>(AIKeys::kSelfTransform);
    m_Map = mapOf(bb);
    m_MoveTask = bb.GetAs<NPCMoveTask>(AIKeys::kMoveTask);
    if (!m_Self || !m_Map || !m_MoveTask) {
        m_Enemy.reset();
        Stopped(false);
        return;
    }
    m_Moved = false;
    m_MoveTask->Cancel();
    // The timer holds the node weakly, so it does not keep it alive, and a tick that finds it
    // inactive does nothing.
    std::weak_ptr<Node> weak = shared_from_this();
    m_Timer = clock().AddTimer(kPlanInterval, 0.0, -1, [weak] {
        if (auto node = std::static_pointer_cast<EnemyMoveTask>(weak.lock()); node && node->IsActive()) {
            node->step();
        }
    });
}

// Also the way a step ends the task itself, through Stop, and the result is success in both cases.
void EnemyMoveTask::DoStop()
{
    if (m_MoveTask) {
        m_MoveTask->Cancel();
    }
    onStop();
    if (m_Timer != 0) {
        clock().RemoveTimer(m_Timer);
        m_Timer = 0;
    }
    m_Enemy.reset();
    Stopped(true);
}

void EnemyMoveTask::moveTo(Vector3 target)
{
    startMove(*m_MoveTask, target, speed);
    m_Moved = true;
}

// Ends the task once the enemy is closer than range; until then each tick aims at the next cell
// towards the enemy's current position.
void MoveForAttack::step()
{
    if (!Platform::Engine::IsAlive(m_Enemy) || !Platform::Engine::IsAlive(m_Self)) {
        Stop();
        return;
    }
    const Vector3 own = m_Self->position();
    const Vector3 enemy = m_Enemy->transform()->position();
    if (Distance(own, enemy) < range) {
        Stop();
        return;
    }
    AstarRoute search;
    auto route = search.FindPath(*m_Map, CellOf(*m_Map, own), CellOf(*m_Map, enemy));
    if (!route) {
        // With no route this tick, the move under way goes on and the next tick searches again.
        return;
    }
    // A route with no next step means both stand in the same cell, so the move goes straight to
    // the enemy.
    const Vector3 target = route->ParentRoute() ? CellTarget(*m_Map, route->ParentRoute()->Point) : enemy;
    route->Clear();
    moveTo(target);
}

// Unlike the chase, this does not end by getting close: it goes on until it is stopped or one of
// the two is gone.
void MoveForSurround::step()
{
    if (!Platform::Engine::IsAlive(m_Enemy) || !Platform::Engine::IsAlive(m_Self)) {
        Stop();
        return;
    }
    const Vector3 w = m_Self->position();
    const Vector3 e = m_Enemy->transform()->position();
    const float c = Length(e - w);
    auto& random = clock().RandomSource();
    const float u = random.Range(-1.0f, 1.0f);
    const float v = random.Range(-1.0f, 1.0f);
    Vector3 r = Normalized({u, v, 0.0f});
    if (c < range) {
        // Inside range the direction is mostly from the animal through the enemy, with a random
        // part of 0.2, so the target lies on the enemy's far side, 1.2 to 1.8 units from it.
        // Outside range it is a random point 1.5 units from the enemy.
        r = r * 0.2f + Normalized(e - w);
    }
    Vector3 target = e + r * kSurroundRange;
    AstarRoute search;
    auto route = search.FindPath(*m_Map, CellOf(*m_Map, w), CellOf(*m_Map, target));
    if (!route) {
        return;
    }
    if (route->ParentRoute()) {
        // Only the first cell of the route is aimed at, since a later tick plans the rest afresh.
        target = CellTarget(*m_Map, route->ParentRoute()->Point);
    }
    route->Clear();
    // Near the enemy a running move is left to complete. The target is drawn anew every tick, so
    // restarting each time would keep changing the animal's direction.
    if (c > kSurroundRange || !m_Moved || m_MoveTask->isComplete) {
        moveTo(target);
        if (auto animator = m_Animator.lock()) {
            animator->SetAim(m_Enemy->transform());
        }
    }
}

// Releases the aim set while circling, so the animator does not keep facing an enemy the task has
// left.
void MoveForSurround::onStop()
{
    if (auto animator = m_Animator.lock()) {
        animator->SetAim(nullptr);
    }
}

// --- attacking ---

void AnimalNormalAttack::DoStart()
{
    // The callback needs only the animator, held weakly: once that is gone, ticks do nothing.
    std::weak_ptr<IAttackAnimator> animator = m_Animator;
    m_Timer = clock().AddTimer(kInterval, kVariance, -1, [animator] {
        if (auto target = animator.lock()) {
            target->AttackNormal();
        }
    });
}

// The attack has no end of its own; it repeats until the tree stops it here, which counts as
// success.
void AnimalNormalAttack::DoStop()
{
    if (m_Timer != 0) {
        clock().RemoveTimer(m_Timer);
        m_Timer = 0;
    }
    Stopped(true);
}

} // namespace HotfixGamePlay::World
