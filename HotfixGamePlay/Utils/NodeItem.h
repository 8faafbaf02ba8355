// The search state of one place while the path finder settles the best paths from its source.
#pragma once

#include <cstdint>
#include <limits>

namespace HotfixGamePlay::Utils {

struct NodeItem
{
    // The place is settled: its best distance is final.
    bool Used = false;
    // The place before this one on the best path found; -1 for none.
    int32_t PrevNodeId = -1;
    int32_t NodeId = 0;
    // Row and column of the place in the weight matrix (its position in the node list).
    int32_t Index = 0;
    // Best distance from the source so far, in world-map units; the float maximum means "not reached".
    float Weight = std::numeric_limits<float>::max();
};

} // namespace HotfixGamePlay::Utils
