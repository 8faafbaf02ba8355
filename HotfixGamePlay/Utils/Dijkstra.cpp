// The path finder: matrix build, the quadratic settle loop and path reading.
#include "HotfixGamePlay/Utils/Dijkstra.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Utils {

namespace {
constexpr float kUnreached = std::numeric_limits<float>::max();
// The id recorded for a null place of the node list.
constexpr int64_t kNoPlace = std::numeric_limits<int64_t>::min();
} // namespace

bool Dijkstra::sameGraph(const std::vector<cfg::GamePlaceRoad>& edges, const std::vector<PlacePtr>& nodes) const
{
    if (!_built || nodes.size() != _builtIds.size() || edges.size() != _edges.size()) {
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if ((nodes[i] ? int64_t{nodes[i]->Id} : kNoPlace) != _builtIds[i]) {
            return false;
        }
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto& a = edges[i];
        const auto& b = _edges[i];
        // Lengths by their bits: a length that is not a number never matches, and the matrix is built.
        if (a.fromId != b.fromId || a.toId != b.toId ||
            std::bit_cast<uint32_t>(a.length) != std::bit_cast<uint32_t>(b.length)) {
            return false;
        }
    }
    return true;
}

void Dijkstra::Initialize(const std::vector<cfg::GamePlaceRoad>& edges, const std::vector<PlacePtr>& nodes)
{
    if (sameGraph(edges, nodes)) {
        // The matrix and the node map stand; the paths are forgotten, but kept aside for a settle
        // from the same source.
        if (_updated) {
            _settledItems = _nodeItems;
            _settledRoadCounts = _roadCounts;
            _settledSource = _pathsFrom;
            _settledValid = true;
        }
        _nodes = nodes;
        for (auto& item : _nodeItems) {
            item.Used = false;
            item.Weight = kUnreached;
            item.PrevNodeId = -1;
        }
        _updated = false;
        return;
    }
    _settledValid = false;
    _edges = edges;
    _nodes = nodes;
    buildMatrix();
}

void Dijkstra::buildMatrix()
{
    _nodeItems.clear();
    _nodeIndex.clear();
    _size = _nodes.size();
    _graph.assign(_size * _size, kUnreached);
    _updated = false;

    // Row index of each id; place ids are table keys, so an id repeated in the list keeps its
    // first row (the node map accepts each id once).
    std::unordered_map<int32_t, int32_t> rowOf;
    for (size_t i = 0; i < _size; ++i) {
        if (_nodes[i]) {
            rowOf.emplace(_nodes[i]->Id, static_cast<int32_t>(i));
        }
    }
    // One pass over the roads instead of one per matrix entry: a pair takes the first road that
    // joins it, exactly as scanning the list for each entry would, in O(n^2 + roads).
    std::vector<char> set(_size * _size, 0);
    for (const auto& road : _edges) {
        const auto a = rowOf.find(road.fromId);
        const auto b = rowOf.find(road.toId);
        if (a == rowOf.end() || b == rowOf.end() || a->second == b->second) {
            continue;
        }
        const size_t ab = static_cast<size_t>(a->second) * _size + static_cast<size_t>(b->second);
        const size_t ba = static_cast<size_t>(b->second) * _size + static_cast<size_t>(a->second);
        if (!set[ab]) {
            set[ab] = set[ba] = 1;
            _graph[ab] = _graph[ba] = road.length;
        }
    }
    _nodeItems.reserve(_size);
    _builtIds.clear();
    _builtIds.reserve(_size);
    for (size_t i = 0; i < _size; ++i) {
        at(static_cast<int32_t>(i), static_cast<int32_t>(i)) = 0.0f;
        _builtIds.push_back(_nodes[i] ? int64_t{_nodes[i]->Id} : kNoPlace);
        if (!_nodes[i] || _nodeIndex.contains(_nodes[i]->Id)) {
            continue;
        }
        NodeItem item;
        item.NodeId = _nodes[i]->Id;
        item.Index = static_cast<int32_t>(i);
        _nodeIndex.emplace(item.NodeId, _nodeItems.size());
        _nodeItems.push_back(item);
    }
    _built = true;
}

void Dijkstra::ShortestPath(int32_t sourceID)
{
    if (_updated) {
        return;
    }
    const auto source = _nodeIndex.find(sourceID);
    if (source == _nodeIndex.end()) {
        return;
    }
    if (_settledValid && _settledSource == sourceID) {
        // The same graph settled from the same source before: the same paths.
        _nodeItems = _settledItems;
        _roadCounts = _settledRoadCounts;
        _pathsFrom = sourceID;
        _updated = true;
        return;
    }
    for (auto& item : _nodeItems) {
        item.Used = false;
        item.Weight = kUnreached;
        item.PrevNodeId = -1;
    }
    _nodeItems[source->second].Weight = 0.0f;

    while (true) {
        // Strictly less than the best so far: unreached nodes are never chosen and of equal
        // weights the first in node order wins.
        NodeItem* chosen = nullptr;
        float best = kUnreached;
        for (auto& item : _nodeItems) {
            if (!item.Used && item.Weight < best) {
                best = item.Weight;
                chosen = &item;
            }
        }
        if (chosen == nullptr) {
            break;
        }
        chosen->Used = true;
        for (auto& item : _nodeItems) {
            // A sum through "no road" stays at or above the float maximum and never improves.
            const float candidate = chosen->Weight + at(chosen->Index, item.Index);
            if (item.Weight > candidate) {
                item.Weight = candidate;
                item.PrevNodeId = chosen->NodeId;
            }
        }
    }
    _pathsFrom = sourceID;
    countRoads();
    _updated = true;
}

void Dijkstra::countRoads()
{
    // GetShortestPath walks the predecessors and stops at -1, after a predecessor that is no node,
    // or once it holds n + 1 of them (a corrupted chain): a node's count is one more than its
    // predecessor's, within that bound. Memoised; a walk that meets itself goes on to the bound.
    const auto bound = static_cast<int64_t>(_nodeItems.size()) + 1;
    constexpr int64_t kUnknown = -1;
    constexpr int64_t kOnWalk = -2;
    _roadCounts.assign(_nodeItems.size(), kUnknown);
    std::vector<size_t> walk;
    for (size_t start = 0; start < _nodeItems.size(); ++start) {
        size_t at = start;
        int64_t count = 0; // the count of the node the walk ends on
        for (;;) {
            if (_roadCounts[at] >= 0) {
                count = _roadCounts[at];
                break;
            }
            if (_roadCounts[at] == kOnWalk) {
                count = bound;
                break;
            }
            const int32_t prev = _nodeItems[at].PrevNodeId;
            const auto next = prev == -1 ? _nodeIndex.end() : _nodeIndex.find(prev);
            if (next == _nodeIndex.end()) {
                count = prev == -1 ? 0 : 1;
                _roadCounts[at] = count;
                break;
            }
            _roadCounts[at] = kOnWalk;
            walk.push_back(at);
            at = next->second;
        }
        while (!walk.empty()) {
            count = std::min(count + 1, bound);
            _roadCounts[walk.back()] = count;
            walk.pop_back();
        }
    }
}

std::optional<std::vector<int32_t>> Dijkstra::GetShortestPath(int32_t destID) const
{
    const NodeItem* dest = FindNode(destID);
    if (dest == nullptr || !dest->Used || !(dest->Weight < kUnreached)) {
        return std::nullopt;
    }
    std::vector<int32_t> reversed;
    // Each settled node's predecessor was settled before it, so the walk ends at the source; the
    // bound guards against a corrupted state all the same.
    for (int32_t prev = dest->PrevNodeId; prev != -1 && reversed.size() <= _nodeItems.size();) {
        reversed.push_back(prev);
        const NodeItem* node = FindNode(prev);
        prev = node ? node->PrevNodeId : -1;
    }
    return std::vector<int32_t>(reversed.rbegin(), reversed.rend());
}

std::optional<size_t> Dijkstra::RoadCount(int32_t destID) const
{
    const NodeItem* dest = FindNode(destID);
    if (dest == nullptr || !dest->Used || !(dest->Weight < kUnreached)) {
        return std::nullopt;
    }
    return static_cast<size_t>(_roadCounts[static_cast<size_t>(dest - _nodeItems.data())]);
}

cfg::GamePlaceRoad Dijkstra::GetRoad(int32_t fromId, int32_t toID) const
{
    const NodeItem* from = FindNode(fromId);
    const NodeItem* to = FindNode(toID);
    if (from == nullptr || to == nullptr) {
        throw std::out_of_range("Dijkstra::GetRoad: place " + std::to_string(from == nullptr ? fromId : toID) +
                                " is not a node of the road graph");
    }
    return cfg::GamePlaceRoad{fromId, toID, at(from->Index, to->Index)};
}

void Dijkstra::Clear()
{
    _edges.clear();
    _nodes.clear();
    _nodeItems.clear();
    _nodeIndex.clear();
    std::fill(_graph.begin(), _graph.end(), 0.0f);
    _updated = false;
    _built = false;
    _builtIds.clear();
    _roadCounts.clear();
    _settledItems.clear();
    _settledRoadCounts.clear();
    _settledValid = false;
}

const NodeItem* Dijkstra::FindNode(int32_t id) const
{
    const auto it = _nodeIndex.find(id);
    return it == _nodeIndex.end() ? nullptr : &_nodeItems[it->second];
}

} // namespace HotfixGamePlay::Utils
