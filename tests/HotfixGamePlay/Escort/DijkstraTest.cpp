// The path finder over hand-made graphs: path shapes, first-road-wins, ties, unreached places,
// the ignored second source and the pool's Clear.
#include "HotfixGamePlay/Utils/Dijkstra.h"

#include <gtest/gtest.h>

#include <limits>

namespace EscortTests {
namespace {

using HotfixGamePlay::Utils::Dijkstra;
using Path = std::vector<int32_t>;

// Each call makes new place objects, so two calls with the same ids give equal ids behind
// different pointers. The rebuild test needs that for its "same ids as other objects" step. The
// order of the ids is kept and becomes the node order that settles ties.
std::vector<std::shared_ptr<cfg::GamePlace>> Places(std::initializer_list<int32_t> ids)
{
    std::vector<std::shared_ptr<cfg::GamePlace>> places;
    for (int32_t id : ids) {
        auto place = std::make_shared<cfg::GamePlace>();
        place->Id = id;
        places.push_back(place);
    }
    return places;
}

struct PathCase
{
    const char* name;
    std::vector<cfg::GamePlaceRoad> roads;
    std::vector<int32_t> places;
    int32_t source;
    int32_t dest;
    // The places passed on the way, source first and destination left out: going 1-2-3 gives {1,
    // 2}. An empty path means the destination is the source, while nullopt means that no path can
    // be given, so the two must not be mixed up.
    std::optional<Path> expected;
};

TEST(DijkstraTest, ShortestPathsFollowTheRules)
{
    // In the first duplicate case 1-2 keeps its length of 10, so the way through 3 (4 + 4 = 8)
    // wins; were the later 1.0 used, the answer would be {1}. The second duplicate case turns this
    // round: the kept 1 beats the detour of 2, which would win if 100 replaced it. The two tie
    // cases share their roads and differ in node order alone, {1, 2, 3, 4} against {1, 3, 2, 4},
    // and that moves the answer from via 2 to via 3.
    const std::vector<PathCase> cases = {
        {"destination is the source", {{1, 2, 1.0f}}, {1, 2}, 1, 1, Path{}},
        {"one road, reversed direction", {{2, 1, 3.0f}}, {1, 2}, 1, 2, Path{1}},
        {"shorter detour wins", {{1, 3, 10.0f}, {1, 2, 2.0f}, {2, 3, 2.0f}}, {1, 2, 3}, 1, 3, Path{1, 2}},
        // The first road listed for a pair counts even when a later one is shorter.
        {"duplicate road: first wins",
         {{1, 2, 10.0f}, {2, 1, 1.0f}, {1, 3, 4.0f}, {3, 2, 4.0f}},
         {1, 2, 3},
         1,
         2,
         Path{1, 3}},
        {"duplicate road: first short one wins",
         {{1, 2, 1.0f}, {1, 2, 100.0f}, {1, 3, 1.0f}, {3, 2, 1.0f}},
         {1, 2, 3},
         1,
         2,
         Path{1}},
        // Two routes of 4 to place 4: via 2 (settled first, earlier in node order) and via 3.
        {"equal length: first found keeps it",
         {{1, 2, 2.0f}, {1, 3, 2.0f}, {2, 4, 2.0f}, {3, 4, 2.0f}},
         {1, 2, 3, 4},
         1,
         4,
         Path{1, 2}},
        {"equal length: node order decides",
         {{1, 2, 2.0f}, {1, 3, 2.0f}, {2, 4, 2.0f}, {3, 4, 2.0f}},
         {1, 3, 2, 4},
         1,
         4,
         Path{1, 3}},
        {"unreachable place", {{1, 2, 1.0f}}, {1, 2, 3}, 1, 3, std::nullopt},
        {"destination not a node", {{1, 2, 1.0f}, {2, 9, 1.0f}}, {1, 2}, 1, 9, std::nullopt},
        {"source not a node", {{1, 2, 1.0f}}, {1, 2}, 7, 2, std::nullopt},
        {"no places", {{1, 2, 1.0f}}, {}, 1, 2, std::nullopt},
        {"long chain",
         {{1, 2, 1.0f}, {2, 3, 1.0f}, {3, 4, 1.0f}, {4, 5, 1.0f}},
         {5, 4, 3, 2, 1},
         1,
         5,
         Path{1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new finder for each case, so that no result can come from the case before.
        Dijkstra finder;
        std::vector<std::shared_ptr<cfg::GamePlace>> places;
        for (int32_t id : c.places) {
            // The helper takes an initializer list, which a vector can't be turned into, so the
            // places are made one by one. The copied pointer keeps the place alive after the
            // temporary vector is gone.
            places.push_back(Places({id})[0]);
        }
        finder.Initialize(c.roads, places);
        finder.ShortestPath(c.source);
        EXPECT_EQ(finder.GetShortestPath(c.dest), c.expected);
        // The road count is the path's size, for every place of the case.
        for (int32_t id : c.places) {
            const auto path = finder.GetShortestPath(id);
            // Since the destination is left out, the path has one entry for each road: {1, 2} on
            // the way to 3 is two roads. The source itself counts 0 roads, an unreached place
            // gives nullopt.
            EXPECT_EQ(finder.RoadCount(id), path ? std::optional<size_t>(path->size()) : std::nullopt) << id;
        }
        // Asked again for the destination because it need not be among the places of the case, as
        // with 9 in "destination not a node".
        EXPECT_EQ(finder.RoadCount(c.dest), c.expected ? std::optional<size_t>(c.expected->size()) : std::nullopt);
    }
}

// A store rebuilds its finder at every roll, mostly from the same roads: what a rebuild and a settle
// give must not depend on what the finder held before.
TEST(DijkstraTest, ARebuildGivesWhatAFreshFinderGives)
{
    // From 1, place 3 costs 2 by way of 2 and 5.5 by way of 4, so the first way wins until the
    // road 2-3 gets longer.
    const std::vector<cfg::GamePlaceRoad> roads = {{1, 2, 1.0f}, {2, 3, 1.0f}, {1, 4, 5.0f}, {4, 3, 0.5f}};
    auto places = Places({1, 2, 3, 4});
    // Builds the reference answer: a finder with no past, taken through the same two calls as the
    // reused one.
    auto fresh = [&](const std::vector<cfg::GamePlaceRoad>& r, const std::vector<std::shared_ptr<cfg::GamePlace>>& p,
                     int32_t source) {
        Dijkstra finder;
        finder.Initialize(r, p);
        finder.ShortestPath(source);
        return finder;
    };
    // Built and settled before the loop, so that even the first step is a rebuild over old
    // results.
    Dijkstra reused;
    reused.Initialize(roads, places);
    reused.ShortestPath(1);
    struct Step
    {
        const char* name;
        std::vector<cfg::GamePlaceRoad> roads;
        // Copying the vector copies pointers, not places. Steps given `places` therefore pass the
        // very same objects, and those calling Places() pass others.
        std::vector<std::shared_ptr<cfg::GamePlace>> places;
        int32_t source;
    };
    auto longer = roads;
    longer[1].length = 9.0f; // 1-2-3 now costs 10: the way through 4 wins
    // The order counts, as each step runs on what the one before left behind. The step after the
    // changed length goes back to the old roads, where a leftover 9.0 would send the path through
    // 4, and the last step brings back a place that had just been taken out.
    const std::vector<Step> steps = {
        {"same roads, same source", roads, places, 1},  {"same roads, other source", roads, places, 3},
        {"back to the first source", roads, places, 1}, {"same ids as other objects", roads, Places({1, 2, 3, 4}), 1},
        {"a road's length changed", longer, places, 1}, {"places in another order", roads, Places({4, 3, 2, 1}), 1},
        {"a place gone", roads, Places({1, 2, 3}), 1},  {"the first roads again", roads, places, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        reused.Initialize(step.roads, step.places);
        EXPECT_EQ(reused.GetShortestPath(3), std::nullopt); // nothing settled before the settle
        reused.ShortestPath(step.source);
        const Dijkstra expected = fresh(step.roads, step.places, step.source);
        // 9 is in no step and 4 is missing from "a place gone", so the answers for unknown places
        // are compared too.
        for (int32_t id : {1, 2, 3, 4, 9}) {
            EXPECT_EQ(reused.GetShortestPath(id), expected.GetShortestPath(id)) << id;
            EXPECT_EQ(reused.RoadCount(id), expected.RoadCount(id)) << id;
        }
        // Shared pointers compare by object, so this fails if the finder holds on to earlier
        // places that merely have the same ids.
        EXPECT_EQ(reused.Nodes(), step.places);
        // Places 1 and 2 are in every step, which matters because GetRoad throws for an id it
        // doesn't know.
        EXPECT_EQ(reused.GetRoad(1, 2).length, expected.GetRoad(1, 2).length);
    }
}

TEST(DijkstraTest, ASecondSourceIsIgnoredUntilTheNextBuild)
{
    Dijkstra finder;
    const std::vector<cfg::GamePlaceRoad> roads = {{1, 2, 1.0f}, {2, 3, 1.0f}};
    finder.Initialize(roads, Places({1, 2, 3}));
    finder.ShortestPath(1);
    finder.ShortestPath(3);
    // Still the answer from source 1. Had the second call taken over, the path to 3 would be empty
    // and the path to 1 would be {3, 2}.
    EXPECT_EQ(finder.GetShortestPath(3), (Path{1, 2}));
    EXPECT_EQ(finder.GetShortestPath(1), Path{});

    finder.Initialize(roads, Places({1, 2, 3}));
    // Initialize drops the settled state even when the roads and ids are the same, and after it a
    // different source is accepted.
    EXPECT_FALSE(finder.Updated());
    EXPECT_EQ(finder.GetShortestPath(3), std::nullopt); // nothing settled yet
    finder.ShortestPath(3);
    EXPECT_EQ(finder.GetShortestPath(1), (Path{3, 2}));
}

TEST(DijkstraTest, RoadsCarryTheMatrixLengthAndClearEmpties)
{
    Dijkstra finder;
    finder.Initialize({{1, 2, 2.5f}, {2, 1, 9.0f}}, Places({1, 2, 3}));
    finder.ShortestPath(1);
    // Asked for against the listed direction: the ids come back in the order of the question, and
    // the length is that of the first row, 2.5, not the 9.0 written for 2-1.
    const auto road = finder.GetRoad(2, 1);
    EXPECT_EQ(road.fromId, 2);
    EXPECT_EQ(road.toId, 1);
    EXPECT_FLOAT_EQ(road.length, 2.5f);
    // Two known places without a road are the largest float apart and a place is 0 from itself;
    // only an id outside the graph throws.
    EXPECT_EQ(finder.GetRoad(1, 3).length, std::numeric_limits<float>::max());
    EXPECT_EQ(finder.GetRoad(3, 3).length, 0.0f);
    EXPECT_THROW(finder.GetRoad(1, 42), std::out_of_range);

    finder.Clear();
    EXPECT_TRUE(finder.Edges().empty());
    EXPECT_TRUE(finder.Nodes().empty());
    EXPECT_EQ(finder.FindNode(1), nullptr);
    EXPECT_FALSE(finder.Updated());
    // After Clear a path query answers nullopt, as for an unreached place, and doesn't throw.
    EXPECT_EQ(finder.GetShortestPath(2), std::nullopt);
    // Rebuilt after a clear, the finder works as new.
    finder.Initialize({{1, 3, 1.0f}}, Places({1, 3}));
    finder.ShortestPath(1);
    // The graph before Clear had no road 1-3, so this path can come only from the new roads.
    EXPECT_EQ(finder.GetShortestPath(3), Path{1});
}

} // namespace
} // namespace EscortTests
