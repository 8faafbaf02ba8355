// Grid route nodes.
#include "HotfixGamePlay/World/Route/RoutePath.h"

#include <cmath>
#include <cstdlib>

namespace HotfixGamePlay::World {

// Keeps route nodes as a chain of owning links that is weighed, reversed, counted and released in
// loops, so its length costs no stack depth. The destructor frees successors only while nobody
// else holds them; from the first shared node on, the chain stays whole for its other owners.
RoutePath::~RoutePath()
{
    auto next = std::move(m_Parent);
    while (next && next.use_count() == 1) {
        next = std::move(next->m_Parent);
    }
}

// The parent's g must be final first. For target (3,4), this cell (1,1) and a parent at (0,0) with
// g 0, h is 50, g is 14 and f is 64.
void RoutePath::UpdateWeight(Platform::Engine::Vector3Int target)
{
    hWeight = 10 * (std::abs(target.x - Point.x) + std::abs(target.y - Point.y));
    if (m_Parent) {
        const int dx = 10 * std::abs(m_Parent->Point.x - Point.x);
        const int dy = 10 * std::abs(m_Parent->Point.y - Point.y);
        gWeight = m_Parent->gWeight + static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    }
    fWeight = hWeight + gWeight;
}

// Resets every node down the chain, even those that others still hold.
void RoutePath::Clear()
{
    auto node = std::move(m_Parent);
    while (node) {
        auto next = std::move(node->m_Parent);
        node->gWeight = node->hWeight = node->fWeight = 0;
        node = std::move(next);
    }
    m_Parent.reset();
    gWeight = hWeight = fWeight = 0;
}

std::shared_ptr<RoutePath> RoutePath::Reverse(std::shared_ptr<RoutePath> head)
{
    // With links A to B to C, the result is C to B to A; a null head gives null.
    std::shared_ptr<RoutePath> previous;
    while (head) {
        auto next = std::move(head->m_Parent);
        head->m_Parent = std::move(previous);
        previous = std::move(head);
        head = std::move(next);
    }
    return previous;
}

size_t RoutePath::Length() const
{
    size_t count = 1;
    for (const RoutePath* node = m_Parent.get(); node != nullptr; node = node->m_Parent.get()) {
        ++count;
    }
    return count;
}

} // namespace HotfixGamePlay::World
