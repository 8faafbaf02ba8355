// An animal's behaviour tree.
#include "HotfixGamePlay/World/AI/SimpleAI.h"

#include "HotfixGamePlay/World/AI/AnimalTasks.h"
#include "HotfixGamePlay/World/AI/WorldMapLookup.h"
#include "HotfixGamePlay/World/Character/AnimationController.h"
#include "HotfixGamePlay/World/Character/NPCMoveTask.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/BehaviourTree/BlackboardCondition.h"
#include "Platform/BehaviourTree/OrderedComposite.h"
#include "Platform/BehaviourTree/Service.h"
#include "Platform/BehaviourTree/SharedClock.h"
#include "Platform/BehaviourTree/Wait.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/LayerMask.h"
#include "Platform/Physics2D/Rigidbody2D.h"

#include <limits>

namespace HotfixGamePlay::World {

namespace BT = Platform::BehaviourTree;
using Platform::Core::Object;

// Builds and runs an animal's behaviour tree and feeds it with what the animal sees. Start
// prepares the blackboard, finders, tree and move task; StartAI and StopAI then switch the tree on
// and off, and a StartAI that comes before Start is remembered. While the tree runs, its service
// writes the enemy and its distance to the blackboard, and conditions on those two keys choose
// between wandering, attacking and approaching. The chosen tasks act through the move task, which
// Update advances every frame.
SimpleAI::~SimpleAI() = default;

void SimpleAI::Start()
{
    // A map given before the start is on the blackboard already.
    if (!m_Blackboard) {
        m_Blackboard = BT::Blackboard::Create(BT::SharedClock::Instance());
    }
    // Must exist before buildTree, which hands this same finder to the wander branch. The position
    // at this moment stays the centre of all wandering.
    m_DestinationFinder = std::make_shared<FindDestRD>(kMaxGridDistance, transform()->position());
    m_EnemyFinder = FindEnemy(kSightRadius, Platform::Physics2D::LayerMask::GetMask({"Player", "NPC"}), "");
    buildTree();
    m_Blackboard->Set(AIKeys::kSelfTransform, Object(transform()));
    m_MoveTask = std::make_shared<NPCMoveTask>();
    m_Blackboard->Set(AIKeys::kMoveTask, Object(m_MoveTask));
    m_MoveTask->rigidbody = GetComponent<Platform::Physics2D::Rigidbody2D>();
    if (auto animator = GetComponentInChildren<AnimationController>(true)) {
        m_MoveTask->animator = std::shared_ptr<IMoveAnimator>(animator);
    }
    // Honours a StartAI made before the tree existed. It comes last, so the tasks find their
    // transform and move task on the blackboard.
    if (m_MarkStart) {
        StartAI();
    }
}

void SimpleAI::buildTree()
{
    // The approach tasks vary their speeds with draws from this source as they are built.
    auto& random = BT::SharedClock::Instance().RandomSource();
    auto animation = GetComponentInChildren<AnimationController>(true);
    std::weak_ptr<IMoveAnimator> mover;
    std::weak_ptr<IAttackAnimator> attacker;
    // One AnimationController serves both as mover and as attacker. Without one both pointers stay
    // empty, and the tasks skip their animator calls.
    if (animation) {
        mover = std::shared_ptr<IMoveAnimator>(animation);
        attacker = std::shared_ptr<IAttackAnimator>(animation);
    }
    // One round of wandering: find a route, walk it, then rest. PathMove reads what FindPathTask
    // wrote, so their order matters.
    auto wander = std::make_shared<BT::Sequence>(
        std::vector<std::shared_ptr<BT::Node>>{std::make_shared<FindPathTask>(m_DestinationFinder),
                                               std::make_shared<PathMove>(), std::make_shared<BT::Wait>(2.0, 1.0)});
    // Tested against the distance the service writes: at 0.7 the animal attacks, at 1.2 the
    // condition fails and the approach branch gets its turn.
    auto attack = std::make_shared<BT::BlackboardCondition>(AIKeys::kEnemyDistance, BT::Operator::IS_SMALLER,
                                                            Object(kAttackDistance), BT::Stops::IMMEDIATE_RESTART,
                                                            std::make_shared<AnimalNormalAttack>(attacker));
    auto approach = std::make_shared<BT::RandomSelector>(std::vector<std::shared_ptr<BT::Node>>{
        std::make_shared<MoveForSurround>(random, mover), std::make_shared<MoveForAttack>(random)});
    // Attack stands first, so it is preferred whenever its distance condition holds.
    auto fight = std::make_shared<BT::Selector>(std::vector<std::shared_ptr<BT::Node>>{attack, approach});
    // The two conditions are opposites on one key, so either wandering or fighting is open, and
    // setting or clearing the target switches between them.
    auto branches = std::make_shared<BT::Selector>(std::vector<std::shared_ptr<BT::Node>>{
        std::make_shared<BT::BlackboardCondition>(AIKeys::kEnemyTarget, BT::Operator::IS_NOT_SET,
                                                  BT::Stops::IMMEDIATE_RESTART, wander),
        std::make_shared<BT::BlackboardCondition>(AIKeys::kEnemyTarget, BT::Operator::IS_SET,
                                                  BT::Stops::IMMEDIATE_RESTART, fight)});
    // Plain pointer: the tree belongs to this component and is stopped before it goes.
    auto service = std::make_shared<BT::Service>(
        kServiceInterval, kServiceVariance, [this] { updateBlackBoard(); }, branches);
    m_Tree = std::make_shared<BT::Root>(m_Blackboard, service);
}

// May be called before Start, so it creates the blackboard if needed. A null map clears the key,
// and the next StartAI looks for one itself.
void SimpleAI::SetWorldMap(std::shared_ptr<WorldMapController> map)
{
    if (!m_Blackboard) {
        m_Blackboard = BT::Blackboard::Create(BT::SharedClock::Instance());
    }
    if (map) {
        m_Blackboard->Set(AIKeys::kWorldMap, Object(map));
    } else {
        m_Blackboard->Unset(AIKeys::kWorldMap);
    }
}

// Keeps a living map already on the blackboard, so one given through SetWorldMap wins over the
// search. If the search finds nothing the key is left as it was.
void SimpleAI::ensureMap()
{
    auto current = m_Blackboard->GetAs<WorldMapController>(AIKeys::kWorldMap);
    if (current && Platform::Engine::IsAlive(current)) {
        return;
    }
    if (auto map = FindWorldMapFor(*gameObject())) {
        m_Blackboard->Set(AIKeys::kWorldMap, Object(map));
    }
}

void SimpleAI::StartAI()
{
    if (m_Tree && !m_Tree->IsActive()) {
        // The map is looked up before the tree starts, since the path tasks read it from the
        // blackboard as they begin.
        ensureMap();
        m_Blackboard->SetClock(BT::SharedClock::Instance());
        m_Tree->SetClock(BT::SharedClock::Instance());
        m_Tree->Start();
    } else {
        // Before Start there is no tree yet, so the wish is only noted and Start carries it out.
        m_MarkStart = true;
    }
}

void SimpleAI::StopAI()
{
    if (m_Tree && m_Tree->IsActive()) {
        m_Tree->Stop();
        // Cleared once the tree has stopped, so the next start does not take the old enemy as its
        // previous target.
        m_Blackboard->Unset(AIKeys::kEnemyTarget);
        m_Blackboard->Unset(AIKeys::kEnemyDistance);
    } else {
        // Withdraws a StartAI that is still waiting for Start.
        m_MarkStart = false;
    }
}

void SimpleAI::updateBlackBoard()
{
    if (!gameObject()) {
        return;
    }
    const auto own = transform()->position();
    auto previous = m_Blackboard->GetAs<Platform::Physics2D::Collider2D>(AIKeys::kEnemyTarget);
    // Passing the previous target in keeps the animal on one enemy instead of drawing a new one at
    // each service step.
    auto enemy = m_EnemyFinder.GetResult(own, previous, m_Blackboard->clock().RandomSource());
    if (enemy) {
        m_Blackboard->Set(AIKeys::kEnemyTarget, Object(enemy));
        m_Blackboard->Set(AIKeys::kEnemyDistance, Object(Distance(own, enemy->transform()->position())));
    } else {
        m_Blackboard->Unset(AIKeys::kEnemyTarget);
        // The largest float keeps the attack condition false while no enemy is in sight.
        m_Blackboard->Set(AIKeys::kEnemyDistance, Object(std::numeric_limits<float>::max()));
    }
}

void SimpleAI::Update()
{
    if (m_MoveTask) {
        m_MoveTask->Update();
    }
}

void SimpleAI::OnDestroy()
{
    // The service calls back through a plain pointer to this component, so the tree has to stop
    // before the component goes.
    if (m_Tree && m_Tree->IsActive()) {
        m_Tree->Stop();
    }
    if (m_MoveTask) {
        // Ends a move that the tree did not cancel itself.
        m_MoveTask->Cancel();
    }
}

} // namespace HotfixGamePlay::World
