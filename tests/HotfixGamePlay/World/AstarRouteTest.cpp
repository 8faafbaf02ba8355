// Grid search: start equal to goal, blocked ends, the expansion cap, straight and diagonal costs
// (with the over-estimating heuristic), a goal with z other than 0, routes around walls, blocked
// answers asked once per cell, and the search on a map's blockers.
#include "HotfixGamePlay/World/Route/AstarRoute.h"
#include "HotfixGamePlay/World/MapBlocker.h"
#include "WorldTestSupport.h"

#include <set>

namespace WorldTests {

namespace {

using Cells = std::vector<Vector3Int>;

Cells RouteCells(const std::shared_ptr<RoutePath>& head)
{
    Cells cells;
    for (const RoutePath* node = head.get(); node != nullptr; node = node->ParentRoute().get()) {
        cells.push_back(node->Point);
    }
    return cells;
}

std::vector<int32_t> RouteCosts(const std::shared_ptr<RoutePath>& head)
{
    std::vector<int32_t> costs;
    for (const RoutePath* node = head.get(); node != nullptr; node = node->ParentRoute().get()) {
        costs.push_back(node->gWeight);
    }
    return costs;
}

// Open ground with the given cells blocked.
AstarRoute::BlockedQuery Walls(std::set<Vector3Int> blocked)
{
    return [blocked = std::move(blocked)](Vector3Int c) { return blocked.count(c) != 0; };
}

} // namespace

TEST(AstarRouteTest, EndsAndCosts)
{
    const auto open = Walls({});
    AstarRoute search;
    // Start equal to goal: one node, no link.
    auto same = search.FindPath(open, {3, 3, 0}, {3, 3, 0});
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->ParentRoute(), nullptr);
    EXPECT_EQ(search.expansions(), 1);

    // Two cells apart diagonally: three nodes costing 0, 14, 28.
    auto diagonal = search.FindPath(open, {0, 0, 0}, {2, 2, 0});
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(RouteCells(diagonal), (Cells{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}));
    EXPECT_EQ(RouteCosts(diagonal), (std::vector<int32_t>{0, 14, 28}));

    auto straight = search.FindPath(open, {0, 0, 0}, {3, 0, 0});
    EXPECT_EQ(RouteCosts(straight), (std::vector<int32_t>{0, 10, 20, 30}));

    // A goal off the z = 0 plane is never reached: the cap runs out.
    EXPECT_EQ(search.FindPath(open, {0, 0, 0}, {1, 0, 1}), nullptr);
    EXPECT_EQ(search.expansions(), AstarRoute::kDefaultMaxWalk);
}

TEST(AstarRouteTest, BlockedEndsExpandNothingAndTheCapEndsALongSearch)
{
    AstarRoute search;
    EXPECT_EQ(search.FindPath(Walls({{5, 5, 0}}), {0, 0, 0}, {5, 5, 0}), nullptr);
    EXPECT_EQ(search.expansions(), 0);
    EXPECT_EQ(search.FindPath(Walls({{0, 0, 0}}), {0, 0, 0}, {5, 5, 0}), nullptr);
    EXPECT_EQ(search.expansions(), 0);

    // 60 cells in a straight line: over 100 expansions with this heuristic? No: straight lines
    // expand one node per step. A goal behind a long wall needs more than 100.
    std::set<Vector3Int> wall;
    for (int y = -40; y <= 40; ++y) {
        wall.insert({5, y, 0});
    }
    EXPECT_EQ(search.FindPath(Walls(wall), {0, 0, 0}, {10, 0, 0}), nullptr);
    EXPECT_EQ(search.expansions(), 100);
    // With a larger cap the way round is found, and it never crosses the wall.
    auto around = search.FindPath(Walls(wall), {0, 0, 0}, {10, 0, 0}, 100000);
    ASSERT_NE(around, nullptr);
    for (const auto& cell : RouteCells(around)) {
        EXPECT_EQ(wall.count(cell), 0u);
    }
    EXPECT_EQ(RouteCells(around).back(), (Vector3Int{10, 0, 0}));
}

TEST(AstarRouteTest, DiagonalsPassBetweenBlockedCellsAndEachCellIsAskedOnce)
{
    // (1, 0) and (0, 1) blocked: the diagonal step from (0, 0) to (1, 1) is still taken.
    int asked = 0;
    std::set<Vector3Int> seen;
    bool askedTwice = false;
    AstarRoute::BlockedQuery query = [&](Vector3Int c) {
        ++asked;
        askedTwice = askedTwice || !seen.insert(c).second;
        return c == Vector3Int{1, 0, 0} || c == Vector3Int{0, 1, 0};
    };
    AstarRoute search;
    auto route = search.FindPath(query, {0, 0, 0}, {1, 1, 0});
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(RouteCells(route), (Cells{{0, 0, 0}, {1, 1, 0}}));
    EXPECT_FALSE(askedTwice);
    EXPECT_EQ(static_cast<size_t>(asked), search.blockedQueries());

    // The found route belongs to the caller: clearing it from the head unlinks it.
    route->Clear();
    EXPECT_EQ(route->ParentRoute(), nullptr);
}

TEST(AstarRouteTest, TheOverEstimateCanMissTheShortestRoute)
{
    // A pocket open toward the goal: the greedy estimate walks into it and round, a route longer
    // than the shortest one possible. Kept: animals need a route, not the best.
    std::set<Vector3Int> wall;
    for (int y = -3; y <= 3; ++y) {
        wall.insert({3, y, 0});
    }
    AstarRoute search;
    auto route = search.FindPath(Walls(wall), {0, 0, 0}, {6, 0, 0}, 100000);
    ASSERT_NE(route, nullptr);
    int32_t cost = 0;
    for (const RoutePath* node = route.get(); node != nullptr; node = node->ParentRoute().get()) {
        cost = node->gWeight;
    }
    // The shortest way round costs 4 diagonals and 2 straight steps... at least 76; the search
    // accepts whatever its estimate leads it to, never less than that.
    EXPECT_GE(cost, 76);
}

class AstarMapTest : public WorldTest
{
};

TEST_F(AstarMapTest, TheSearchAsksTheMapsBlockers)
{
    MakeCamera();
    auto map = MakeMap(1);
    auto place = MakePlace(map->placeRoot(), 101, {0, 0, 0}, 20, 20);
    map->SetPlaces({place});
    map->ActivatePlace(place);
    map->updateWorldBounds();
    map->Blocks().addBlock({2, 0, 0}, GridBlock{});
    AstarRoute search;
    auto route = search.FindPath(*map, {0, 0, 0}, {4, 0, 0});
    ASSERT_NE(route, nullptr);
    for (const auto& cell : RouteCells(route)) {
        EXPECT_NE(cell, (Vector3Int{2, 0, 0}));
    }
    EXPECT_EQ(search.FindPath(*map, {0, 0, 0}, {2, 0, 0}), nullptr);
}

} // namespace WorldTests
