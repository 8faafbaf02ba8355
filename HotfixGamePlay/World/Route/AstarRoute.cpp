// The grid search of the animals' paths.
#include "HotfixGamePlay/World/Route/AstarRoute.h"

#include "HotfixGamePlay/World/WorldMapController.h"

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3Int;

// Finds routes with an A* search; the map version only wraps the map's blocked test and hands over
// to the general one. That one repeatedly takes the open node with the lowest fWeight, closes its
// cell and adds nodes for the free cells around it, until the goal itself is taken. m_Used owns
// the nodes, while the open list and m_Opened hold raw pointers to them. The tables are members,
// so Clear runs before each return of the search to leave them empty for the next one.
std::shared_ptr<RoutePath> AstarRoute::FindPath(const WorldMapController& map, Vector3Int source, Vector3Int target,
                                                int maxWalk)
{
    const BlockedQuery query = [&map](Vector3Int cell) { return map.isGridPositionBlocked(cell); };
    return FindPath(query, source, target, maxWalk);
}

bool AstarRoute::blocked(const BlockedQuery& isBlocked, Vector3Int cell)
{
    auto it = m_Blocked.find(cell);
    if (it != m_Blocked.end()) {
        return it->second;
    }
    const bool answer = isBlocked(cell);
    m_Blocked.emplace(cell, answer);
    ++m_QueryCount;
    return answer;
}

std::shared_ptr<RoutePath> AstarRoute::makeNode(Vector3Int cell, std::shared_ptr<RoutePath> parent)
{
    // Identities run on from one search to the next; among equal weights the older node is taken
    // first.
    auto node = std::make_shared<RoutePath>(cell, std::move(parent), m_NextIdentity++);
    m_Used.emplace(node->identity(), node);
    return node;
}

std::shared_ptr<RoutePath> AstarRoute::FindPath(const BlockedQuery& isBlocked, Vector3Int source, Vector3Int target,
                                                int maxWalk)
{
    m_Expansions = 0;
    m_QueryCount = 0;
    auto start = makeNode(source, nullptr);
    // The open list sorts by fWeight, so a node gets its weights before it goes in and must keep
    // them while it is there.
    start->UpdateWeight(target);
    m_OpenList.insert(start.get());
    if (blocked(isBlocked, target) || blocked(isBlocked, source)) {
        Clear();
        return nullptr;
    }
    // With maxWalk 1 only the start is taken, so a route is found only if source equals target; a
    // goal one step away needs at least 2.
    while (maxWalk > 0 && !m_OpenList.empty()) {
        --maxWalk;
        RoutePath* current = *m_OpenList.begin();
        m_OpenList.erase(m_OpenList.begin());
        ++m_Expansions;
        if (current->Point == target) {
            // The goal's node, held while the search forgets its nodes.
            auto goal = m_Used.at(current->identity());
            auto head = RoutePath::Reverse(goal);
            // The route's nodes leave m_Used before Clear, which would otherwise cut their links
            // and zero their weights. From here head keeps them alive.
            for (const RoutePath* node = head.get(); node != nullptr; node = node->ParentRoute().get()) {
                m_Used.erase(node->identity());
            }
            Clear();
            return head;
        }
        m_Opened.erase(current->Point);
        m_Closed[current->Point] = true;

        m_NearbyPositions.clear();
        for (int i = current->Point.x - 1; i <= current->Point.x + 1; ++i) {
            for (int j = current->Point.y - 1; j <= current->Point.y + 1; ++j) {
                const Vector3Int cell{i, j, 0};
                if (!blocked(isBlocked, cell)) {
                    m_NearbyPositions.push_back(cell);
                }
            }
        }
        const auto parent = m_Used.at(current->identity());
        for (const Vector3Int cell : m_NearbyPositions) {
            // The 3 by 3 block includes the current cell itself (at z 0), which was closed above
            // and is dropped here.
            if (m_Closed.contains(cell)) {
                continue;
            }
            auto node = makeNode(cell, parent);
            node->UpdateWeight(target);
            auto seen = m_Opened.find(cell);
            // Both nodes stand on the same cell and share h, so this compares g; a tie keeps the
            // earlier node.
            if (seen != m_Opened.end() && seen->second->fWeight <= node->fWeight) {
                continue;
            }
            m_Opened[cell] = node.get();
            // An older, worse node for the cell stays in the open list and may be taken later.
            m_OpenList.insert(node.get());
        }
    }
    Clear();
    return nullptr;
}

void AstarRoute::Clear()
{
    // Links first, so no node keeps another alive once the records go.
    for (auto& [identity, node] : m_Used) {
        node->SetParent(nullptr);
        node->gWeight = node->hWeight = node->fWeight = 0;
    }
    m_OpenList.clear();
    m_Opened.clear();
    m_Closed.clear();
    m_Blocked.clear();
    m_Used.clear();
}

} // namespace HotfixGamePlay::World
