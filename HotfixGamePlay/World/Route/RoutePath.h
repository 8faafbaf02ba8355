// RoutePath: one node of a grid route. During a search ParentRoute is the node a cell was reached
// from; in a returned route (reversed) it is the next node toward the goal, so a caller walks the
// route from its head. Weights are in tenths of a cell: a straight step costs 10, a diagonal 14.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Engine/World/Bounds.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::World {

class RoutePath : public Platform::Core::RefObject
{
public:
    RoutePath() = default;
    RoutePath(Platform::Engine::Vector3Int point, std::shared_ptr<RoutePath> parent, uint64_t identity)
        : Point(point), m_Parent(std::move(parent)), m_Identity(identity)
    {
    }
    RoutePath(const RoutePath&) = delete;
    RoutePath& operator=(const RoutePath&) = delete;
    // Long routes unlink iteratively (no deep recursion of destructors).
    ~RoutePath();

    Platform::Engine::Vector3Int Point;
    int32_t gWeight = 0;
    int32_t hWeight = 0;
    int32_t fWeight = 0;

    const std::shared_ptr<RoutePath>& ParentRoute() const { return m_Parent; }
    void SetParent(std::shared_ptr<RoutePath> node) { m_Parent = std::move(node); }
    // A fixed per-node value that orders equal weights (no further meaning).
    uint64_t identity() const { return m_Identity; }

    // h = 10 * (|dx| + |dy|) to the target (z ignored), an estimate that can exceed the true cost,
    // so the route found is not always the shortest. g = the parent's g + the integer part of the
    // step's length in tenths (10 straight, 14 diagonal); without a parent g is left as it is.
    void UpdateWeight(Platform::Engine::Vector3Int target);
    // Resets the parent chain first, then this node's link and weights.
    void Clear();
    // The chain's last node, with every link turned around.
    static std::shared_ptr<RoutePath> Reverse(std::shared_ptr<RoutePath> head);
    // Nodes from this one along the links.
    size_t Length() const;

private:
    std::shared_ptr<RoutePath> m_Parent;
    uint64_t m_Identity = 0;
};

} // namespace HotfixGamePlay::World
