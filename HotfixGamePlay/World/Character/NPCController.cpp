// A world character and the look-up of characters by id.
#include "HotfixGamePlay/World/Character/NPCController.h"

#include "HotfixGamePlay/Life/LifePropertyFactory.h"
#include "HotfixGamePlay/World/Character/NPCHitController.h"
#include "HotfixGamePlay/World/Character/NPCMovementController.h"
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Interact/NPCInteractController.h"
#include "Platform/Engine/GameObject.h"

namespace HotfixGamePlay::World {

namespace {
// Property points of a world character's random properties.
constexpr int32_t kPropertyTotal = 40;
} // namespace

// The map holds weak pointers, so being registered does not keep a character alive.
std::map<int64_t, std::weak_ptr<NPCController>>& NPCController::lookup()
{
    static std::map<int64_t, std::weak_ptr<NPCController>> characters;
    return characters;
}

std::shared_ptr<NPCController> NPCController::GetCharacterController(int64_t characterID)
{
    auto& characters = lookup();
    auto it = characters.find(characterID);
    if (it == characters.end()) {
        return nullptr;
    }
    auto found = it->second.lock();
    // An entry whose character is gone is removed as it is found, so later look-ups of that id
    // miss directly.
    if (!found || !Platform::Engine::IsAlive(found)) {
        characters.erase(it);
        return nullptr;
    }
    return found;
}

// Wraps the plain look-up in a task that is already finished, so callers can await it without a
// delay.
Platform::Tasks::Task<std::shared_ptr<NPCController>> NPCController::LoadCharacterAsync(int64_t characterID)
{
    return Platform::Tasks::Task<std::shared_ptr<NPCController>>::FromResult(GetCharacterController(characterID));
}

std::vector<std::shared_ptr<NPCController>> NPCController::RegisteredCharacters()
{
    std::vector<std::shared_ptr<NPCController>> found;
    for (const auto& [id, weak] : lookup()) {
        auto character = weak.lock();
        // Dead entries are only skipped here; GetCharacterController and unregisterSelf are what
        // erase them.
        if (character && Platform::Engine::IsAlive(character)) {
            found.push_back(std::move(character));
        }
    }
    return found;
}

// The old entry must go before the id changes, because unregisterSelf searches by the current
// m_CharacterID. Before Awake only the id is stored, and Awake then registers it.
void NPCController::SetCharacterID(int64_t id)
{
    if (m_Awoken) {
        unregisterSelf();
    }
    m_CharacterID = id;
    if (m_Awoken) {
        registerSelf();
    }
}

void NPCController::registerSelf()
{
    // Id 0 means no id and is not registered. A second character with the same id replaces the
    // first in the look-up.
    if (m_CharacterID != 0) {
        lookup()[m_CharacterID] = std::static_pointer_cast<NPCController>(shared_from_this());
    }
}

void NPCController::unregisterSelf()
{
    auto& characters = lookup();
    auto it = characters.find(m_CharacterID);
    if (it != characters.end()) {
        auto held = it->second.lock();
        // Erases the entry only if it is expired or its own. If A and then B register under id 7,
        // destroying A leaves B's entry in place.
        if (!held || held.get() == this) {
            characters.erase(it);
        }
    }
}

void NPCController::Awake()
{
    // A copy of a character carries the parts of the original already.
    auto movement = GetComponent<NPCMovementController>();
    if (!movement) {
        movement = AddComponent<NPCMovementController>();
    }
    m_Movement = movement;
    // Unlike the other parts, this one is not added when absent; the shortcut methods then do
    // nothing.
    m_Interact = GetComponent<NPCInteractController>();
    auto detector = GetComponent<CollisionDetector>();
    if (!detector) {
        detector = AddComponent<CollisionDetector>();
    }
    detector->SetEnabled(false);
    m_Detector = detector;
    // The hit component is what a detector's search for an IHitResponder can find on this object.
    if (!GetComponent<NPCHitController>()) {
        AddComponent<NPCHitController>();
    }
    // Each character draws its own property on waking, since the copy constructor carries over
    // only the id.
    m_Property = Life::LifePropertyFactory::Random(kPropertyTotal);
    // From here on SetCharacterID keeps the look-up up to date itself; an id set earlier is
    // registered by the next call.
    m_Awoken = true;
    registerSelf();
}

void NPCController::OnDestroy()
{
    unregisterSelf();
}

// Switches input steering and hit detection together, so that only a player's detector is on.
// Parts that are missing are passed over.
void NPCController::SetAsPlayer(bool isPlayer)
{
    if (auto movement = Movement()) {
        movement->SetAsPlayer(isPlayer);
    }
    if (auto detector = Detector()) {
        detector->SetEnabled(isPlayer);
    }
}

// The movement component holds the flag, so a character without one is never the player.
bool NPCController::isPlayer() const
{
    auto movement = Movement();
    return movement && movement->isPlayer();
}

void NPCController::disableAllShortCuts()
{
    if (auto interact = Interact()) {
        interact->disableInteract();
    }
}

void NPCController::enableAllShortCuts()
{
    if (auto interact = Interact()) {
        interact->enableInteract();
    }
}

void NPCController::disableMove()
{
    if (auto movement = Movement()) {
        movement->SetEnabled(false);
    }
}

void NPCController::enableMove()
{
    if (auto movement = Movement()) {
        movement->SetEnabled(true);
    }
}

// Movement stops at once while the object stays for kDeathDestroyDelay seconds. The character can
// still be found by its id until it is destroyed.
void NPCController::onDeath()
{
    disableMove();
    Platform::Engine::GameObject::Destroy(gameObject(), kDeathDestroyDelay);
}

} // namespace HotfixGamePlay::World
