// The road graph of the world map as a dense matrix and the best paths from one source place.
// Each city's commission store owns one finder (taken from the reference pool) whose source is
// that city; routes, destination counts and road distances are read from it. A store rebuilds its
// finder at every roll from roads that rarely change: a build from the same roads and places keeps
// the matrix, and settling it again from the same source takes the paths found last time.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixGamePlay/Utils/NodeItem.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::Utils {

class Dijkstra : public Platform::Framework::IReference
{
public:
    using PlacePtr = std::shared_ptr<cfg::GamePlace>;

    // Builds the matrix from the roads (both directions; for a pair joined by several roads the
    // first one listed counts, whatever the lengths) and the node map in node order. The paths of
    // an earlier source are forgotten.
    void Initialize(const std::vector<cfg::GamePlaceRoad>& edges, const std::vector<PlacePtr>& nodes);
    // Settles the best paths from the source. Does nothing when paths were already computed since
    // the last Initialize, or when the source is not a node.
    void ShortestPath(int32_t sourceID);
    // The place ids from the source up to the place before the destination (so its size is the
    // number of roads); empty for the source itself; none when the destination is not a node or
    // cannot be reached.
    std::optional<std::vector<int32_t>> GetShortestPath(int32_t destID) const;
    // The size of GetShortestPath(destID) (the number of roads of the best path), without making
    // the path; none where it gives none.
    std::optional<size_t> RoadCount(int32_t destID) const;
    // A new road between two nodes with the matrix length (the float maximum when no road joins
    // them). Throws std::out_of_range when either id is not a node.
    cfg::GamePlaceRoad GetRoad(int32_t fromId, int32_t toID) const;
    // Back to empty; the matrix keeps its size with every entry 0. Run by the pool on release.
    void Clear() override;

    // Read access for the store and for tests.
    const std::vector<cfg::GamePlaceRoad>& Edges() const { return _edges; }
    const std::vector<PlacePtr>& Nodes() const { return _nodes; }
    const NodeItem* FindNode(int32_t id) const;
    bool Updated() const { return _updated; }

private:
    float& at(int32_t i, int32_t j) { return _graph[static_cast<size_t>(i) * _size + static_cast<size_t>(j)]; }
    float at(int32_t i, int32_t j) const { return _graph[static_cast<size_t>(i) * _size + static_cast<size_t>(j)]; }
    // Whether `edges` and `nodes` make the graph built last (the same roads in the same order, the
    // same place ids at the same positions).
    bool sameGraph(const std::vector<cfg::GamePlaceRoad>& edges, const std::vector<PlacePtr>& nodes) const;
    void buildMatrix();
    // The road count of every settled node, from the final predecessors.
    void countRoads();

    std::vector<cfg::GamePlaceRoad> _edges;
    std::vector<PlacePtr> _nodes;
    // The node map: items in node order (every scan runs in this order) and their position by id.
    std::vector<NodeItem> _nodeItems;
    std::unordered_map<int32_t, size_t> _nodeIndex;
    // n x n direct distances, row-major.
    std::vector<float> _graph;
    size_t _size = 0;
    bool _updated = false;
    // The matrix and the node map were built from _edges and these ids (kNoPlace for a null place).
    std::vector<int64_t> _builtIds;
    bool _built = false;
    // The source the current paths were settled from.
    int32_t _pathsFrom = 0;
    // Per node item: the size of its best path, -1 where GetShortestPath gives none.
    std::vector<int64_t> _roadCounts;
    // The last settled state of this graph and the source it was settled from; valid until the
    // graph changes.
    std::vector<NodeItem> _settledItems;
    std::vector<int64_t> _settledRoadCounts;
    int32_t _settledSource = 0;
    bool _settledValid = false;
};

} // namespace HotfixGamePlay::Utils
