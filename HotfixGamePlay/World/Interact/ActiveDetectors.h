// ActiveDetectors: what an interacting character has in reach now, as (detector, collider) pairs
// in the order they were detected; a pair detected again stays one member. The interaction
// commands get the live set through their environment ("activeDetectors").
#pragma once

#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace HotfixGamePlay::World {

class ActiveDetectors final : public Platform::Core::RefObject
{
public:
    using Pair = std::pair<std::shared_ptr<IDetector>, std::shared_ptr<Platform::Physics2D::Collider2D>>;

    // False when the pair is a member already.
    bool Add(Pair pair);
    bool Remove(const Pair& pair);
    bool Contains(const Pair& pair) const;
    // Drops the pairs whose collider has been destroyed.
    void DropDestroyed();
    size_t Count() const { return m_Pairs.size(); }
    const std::vector<Pair>& Pairs() const { return m_Pairs; }

private:
    std::vector<Pair> m_Pairs;
};

} // namespace HotfixGamePlay::World
