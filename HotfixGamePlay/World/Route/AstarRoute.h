// AstarRoute: an A* search over a map's ground grid, from a start cell to a goal cell, asking the
// map which cells are blocked (each cell once per search). Every step goes to one of the 8 cells
// around (diagonals allowed even between two blocked cells); the search gives up after `maxWalk`
// expansions (100 at every call site). Nodes are made per search, and the found route belongs to
// the caller; a search object can be used again after FindPath (it resets itself).
#pragma once

#include "HotfixGamePlay/World/Route/RoutePath.h"

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::World {

class WorldMapController;

struct RoutePathComparer
{
    // By fWeight; equal weights by the nodes' identities (so distinct nodes never compare equal).
    bool operator()(const RoutePath* a, const RoutePath* b) const
    {
        return a->fWeight != b->fWeight ? a->fWeight < b->fWeight : a->identity() < b->identity();
    }
};

class AstarRoute
{
public:
    // The search cap of every caller.
    static constexpr int kDefaultMaxWalk = 100;
    using BlockedQuery = std::function<bool(Platform::Engine::Vector3Int)>;

    AstarRoute() { m_NearbyPositions.reserve(8); }
    AstarRoute(const AstarRoute&) = delete;
    AstarRoute& operator=(const AstarRoute&) = delete;

    // The route's head (the start cell), each node's ParentRoute the next toward the goal; null
    // when the start or the goal is blocked or the goal is not reached within `maxWalk`
    // expansions. A goal with z other than 0 is never reached (neighbours lie at z 0).
    std::shared_ptr<RoutePath> FindPath(const WorldMapController& map, Platform::Engine::Vector3Int source,
                                        Platform::Engine::Vector3Int target, int maxWalk = kDefaultMaxWalk);
    std::shared_ptr<RoutePath> FindPath(const BlockedQuery& isBlocked, Platform::Engine::Vector3Int source,
                                        Platform::Engine::Vector3Int target, int maxWalk = kDefaultMaxWalk);
    void Clear();

    // Nodes taken from the open list in the last search (diagnostics and tests).
    int expansions() const { return m_Expansions; }
    // Distinct cells whose blocked state was asked in the last search.
    size_t blockedQueries() const { return m_QueryCount; }

private:
    bool blocked(const BlockedQuery& isBlocked, Platform::Engine::Vector3Int cell);
    std::shared_ptr<RoutePath> makeNode(Platform::Engine::Vector3Int cell, std::shared_ptr<RoutePath> parent);

    std::set<RoutePath*, RoutePathComparer> m_OpenList;
    // Every node made in this search, by identity.
    std::unordered_map<uint64_t, std::shared_ptr<RoutePath>> m_Used;
    std::vector<Platform::Engine::Vector3Int> m_NearbyPositions;
    std::unordered_map<Platform::Engine::Vector3Int, RoutePath*, Platform::Engine::Vector3IntHash> m_Opened;
    std::unordered_map<Platform::Engine::Vector3Int, bool, Platform::Engine::Vector3IntHash> m_Closed;
    std::unordered_map<Platform::Engine::Vector3Int, bool, Platform::Engine::Vector3IntHash> m_Blocked;
    uint64_t m_NextIdentity = 1;
    int m_Expansions = 0;
    size_t m_QueryCount = 0;
};

} // namespace HotfixGamePlay::World
