// A character's reach: its detectors and what they detect now.
#include "HotfixGamePlay/World/Interact/NPCInteractController.h"

#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"

namespace HotfixGamePlay::World {

using Platform::Physics2D::Collider2D;

void NPCInteractController::Awake()
{
    m_CollisionDetector = GetComponent<CollisionDetector>();
    // Plain pointer in the callbacks: the detectors live in this component and go with it.
    for (const auto& asset : detectors) {
        if (!asset) {
            continue;
        }
        auto detector = asset->GetDetector();
        detector->onDetect([this](IDetector& d, const std::shared_ptr<Collider2D>& c) { onDetect(d, c); });
        detector->onEndDetect([this](IDetector& d, const std::shared_ptr<Collider2D>& c) { onEndDetect(d, c); });
        m_Detectors.push_back(std::move(detector));
    }
    if (lootDetector) {
        auto detector = lootDetector->GetDetector();
        detector->onDetect([this](IDetector& d, const std::shared_ptr<Collider2D>& c) { onLootItem(d, c); });
        m_Detectors.push_back(std::move(detector));
    }
}

void NPCInteractController::OnEnable()
{
    if (auto collision = m_CollisionDetector.lock()) {
        for (const auto& detector : m_Detectors) {
            collision->AddDetector(detector);
        }
    }
}

void NPCInteractController::OnDisable()
{
    if (auto collision = m_CollisionDetector.lock()) {
        for (const auto& detector : m_Detectors) {
            collision->RemoveDetector(detector);
        }
    }
}

std::shared_ptr<IDetector> NPCInteractController::find(IDetector& detector) const
{
    for (const auto& made : m_Detectors) {
        if (made.get() == &detector) {
            return made;
        }
    }
    // A detector this component did not make (held by no one here): kept without owning it.
    return std::shared_ptr<IDetector>(std::shared_ptr<IDetector>(), &detector);
}

void NPCInteractController::onDetect(IDetector& detector, const std::shared_ptr<Collider2D>& collider)
{
    m_ActiveDetectors->Add({find(detector), collider});
    if (m_ActiveDetectors->Count() > 0) {
        refreshMenu();
    }
}

void NPCInteractController::onEndDetect(IDetector& detector, const std::shared_ptr<Collider2D>& collider)
{
    m_ActiveDetectors->Remove({find(detector), collider});
}

void NPCInteractController::refreshMenu()
{
    m_ActiveDetectors->DropDestroyed();
    m_TipUpdating = false;
}

void NPCInteractController::onLootItem(IDetector& /*detector*/, const std::shared_ptr<Collider2D>& collider)
{
    auto object = collider ? collider->gameObject() : nullptr;
    if (!object) {
        return;
    }
    auto* loot = FindTargetInterface<ILootItem>(*object);
    if (!loot) {
        return;
    }
    auto stack = loot->GetLootItemStack();
    if (stack && !stack->Empty()) {
        // Picking up is not built: the flag is read and nothing else happens.
        (void)loot->IsAutoLoot();
        ++m_LootSeen;
    }
}

} // namespace HotfixGamePlay::World
