// SimpleAI: an animal's behaviour tree. Without an enemy in sight it wanders to random points near
// where it started and rests; with an enemy (a collider on the "Player" or "NPC" layer within 10
// units) it attacks when closer than 0.8, or else chases or circles it, re-planning every 0.125
// seconds with the grid search. The tree runs on the behaviour trees' shared clock between
// StartAI and StopAI; its moves run through the animal's NPCMoveTask, updated each frame.
//
// The tree needs the map it walks on ("word_map"): the AI takes the map among its parents, or the
// only one loaded, before the tree starts; without one the path tasks fail and the animal stands.
#pragma once

#include "HotfixGamePlay/World/AI/AIFinders.h"
#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/BehaviourTree/Root.h"
#include "Platform/Engine/Component.h"

#include <memory>

namespace HotfixGamePlay::World {

class NPCMoveTask;
class WorldMapController;

class SimpleAI final : public Platform::Engine::Component
{
public:
    static constexpr double kServiceInterval = 0.125;
    static constexpr double kServiceVariance = 0.5;
    static constexpr float kAttackDistance = 0.8f;
    static constexpr int32_t kMaxGridDistance = 10;
    static constexpr float kSightRadius = 10.0f;

    SimpleAI() = default;
    // A copy builds its own tree when it starts.
    SimpleAI(const SimpleAI& other) : Component(other) {}
    ~SimpleAI() override;

    void StartAI();
    void StopAI();
    bool isRunning() const { return m_Tree && m_Tree->IsActive(); }
    bool markStart() const { return m_MarkStart; }

    // The map to walk on (else found when the tree starts).
    void SetWorldMap(std::shared_ptr<WorldMapController> map);

    const std::shared_ptr<Platform::BehaviourTree::Blackboard>& ownBlackBoard() const { return m_Blackboard; }
    const std::shared_ptr<Platform::BehaviourTree::Root>& behaviorTree() const { return m_Tree; }
    const std::shared_ptr<NPCMoveTask>& moveTask() const { return m_MoveTask; }
    const std::shared_ptr<FindDestRD>& destinationFinder() const { return m_DestinationFinder; }

    // The service's step: the enemy in sight (kept while in sight) and its distance.
    void updateBlackBoard();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void buildTree();
    void ensureMap();

    std::shared_ptr<Platform::BehaviourTree::Blackboard> m_Blackboard;
    std::shared_ptr<Platform::BehaviourTree::Root> m_Tree;
    std::shared_ptr<FindDestRD> m_DestinationFinder;
    FindEnemy m_EnemyFinder;
    std::shared_ptr<NPCMoveTask> m_MoveTask;
    bool m_MarkStart = false;
};

} // namespace HotfixGamePlay::World
