// The set of what is in reach.
#include "HotfixGamePlay/World/Interact/ActiveDetectors.h"

#include "Platform/Engine/GameObject.h"

#include <algorithm>

namespace HotfixGamePlay::World {

// Pairs sit in a plain vector searched from the front, which keeps the order of detection. Two
// pairs are equal when both pointers are, so one collider seen by two detectors makes two members.
bool ActiveDetectors::Add(Pair pair)
{
    if (Contains(pair)) {
        return false;
    }
    m_Pairs.push_back(std::move(pair));
    return true;
}

bool ActiveDetectors::Remove(const Pair& pair)
{
    auto it = std::find(m_Pairs.begin(), m_Pairs.end(), pair);
    if (it == m_Pairs.end()) {
        return false;
    }
    m_Pairs.erase(it);
    return true;
}

bool ActiveDetectors::Contains(const Pair& pair) const
{
    return std::find(m_Pairs.begin(), m_Pairs.end(), pair) != m_Pairs.end();
}

void ActiveDetectors::DropDestroyed()
{
    // A shared pointer can outlast the engine's destruction of its collider, so a null test would
    // not be enough.
    std::erase_if(m_Pairs, [](const Pair& pair) { return !Platform::Engine::IsAlive(pair.second); });
}

} // namespace HotfixGamePlay::World
