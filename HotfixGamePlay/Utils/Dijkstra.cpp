// The path finder: matrix build, the quadratic settle loop and path reading.
#include "HotfixGamePlay/Utils/Dijkstra.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Utils {

namespace {
constexpr float kUnreached = std::numeric_limits<float>::max();
}

void Dijkstra::Initialize(const std::vector<cfg::GamePlaceRoad>& edges, const std::vector<PlacePtr>& nodes)
{
    _edges = edges;
    _nodes = nodes;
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
    for (size_t i = 0; i < _size; ++i) {
        at(static_cast<int32_t>(i), static_cast<int32_t>(i)) = 0.0f;
        if (!_nodes[i] || _nodeIndex.contains(_nodes[i]->Id)) {
            continue;
        }
        NodeItem item;
        item.NodeId = _nodes[i]->Id;
        item.Index = static_cast<int32_t>(i);
        _nodeIndex.emplace(item.NodeId, _nodeItems.size());
        _nodeItems.push_back(item);
    }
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
    _updated = true;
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
}

const NodeItem* Dijkstra::FindNode(int32_t id) const
{
    const auto it = _nodeIndex.find(id);
    return it == _nodeIndex.end() ? nullptr : &_nodeItems[it->second];
}

} // namespace HotfixGamePlay::Utils
