// The world map: its view, the world's bounds with the wall and the camera's clamp box, places
// switched by the view, blocked cells and their owners, the edge fog, and the map and place
// look-ups, on hand-built maps and on the shipped content.
#include "HotfixGamePlay/World/MapBlocker.h"
#include "HotfixGamePlay/World/WorldSceneLoader.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "WorldTestSupport.h"

#include <cmath>

namespace WorldTests {

namespace {

constexpr float kViewWidth = 10.0f * 1280.0f / 720.0f; // world units the test camera shows across
constexpr float kViewHeight = 10.0f;

std::vector<Vector2> wallPoints(const WorldMapController& map)
{
    return map.wall()->points();
}

} // namespace

class WorldMapControllerTest : public WorldTest
{
};

TEST_F(WorldMapControllerTest, TheViewIsTheBoxTheCameraShowsAtTheWorldPlane)
{
    auto camera = MakeCamera(3.0f, -2.0f);
    auto map = MakeMap();
    EXPECT_EQ(map->worldCamera(), camera.get());
    ExpectNear(map->visibleBounds().center, {3.0f, -2.0f, 0.0f});
    ExpectNear(map->visibleBounds().size, {kViewWidth, kViewHeight, 0.0f});
    EXPECT_EQ(map->Ground(), map->placeRoot()->GetComponent<Grid>());
    ASSERT_NE(map->edgeFog(), nullptr);
    EXPECT_EQ(map->edgeFog()->fogPs().size(), 4u);

    // Each frame follows the camera.
    camera->transform()->SetPosition({-1.0f, 4.0f, -10.0f});
    Engine::StepFrame();
    ExpectNear(map->visibleBounds().center, {-1.0f, 4.0f, 0.0f});
}

TEST_F(WorldMapControllerTest, AnEmptyWorldHasZeroBoundsAWallOfZeroPointsAndNoFog)
{
    MakeCamera();
    auto cameraController = GameObject::Create("Rig")->AddComponent<WorldCameraController>();
    auto map = MakeMap();
    map->updateWorldBounds();
    EXPECT_EQ(map->worldBounds(), Bounds());
    const auto points = wallPoints(*map);
    ASSERT_EQ(points.size(), 5u);
    for (const auto& p : points) {
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
    EXPECT_FALSE(map->wall()->hasShape());
    // The clamp box is the world less the view: all negative around nothing.
    ExpectNear(cameraController->worldBounds().center, {0.0f, 0.0f, 0.0f});
    ExpectNear(cameraController->worldBounds().size, {-kViewWidth, -kViewHeight, 0.0f});
    Engine::StepFrame();
    for (const auto& fog : map->edgeFog()->fogPs()) {
        EXPECT_FALSE(fog->isPlaying());
        EXPECT_FALSE(fog->gameObject()->activeSelf());
    }
}

TEST_F(WorldMapControllerTest, ActivePlacesGiveTheBoundsTheWallLoopAndTheClampBox)
{
    MakeCamera();
    auto cameraController = GameObject::Create("Rig")->AddComponent<WorldCameraController>();
    auto map = MakeMap();
    // A: 4 x 2 cells around (0, 0); B: 2 x 2 around (5, 0).
    auto a = MakePlace(map->placeRoot(), 1, {0.0f, 0.0f, 0.0f}, 4, 2);
    auto b = MakePlace(map->placeRoot(), 2, {5.0f, 0.0f, 0.0f}, 2, 2);
    ExpectNear(a->bounds().size, {4.0f, 2.0f, 0.0f});
    map->ActivatePlace(a);
    map->ActivatePlace(b);
    ExpectNear(map->worldBounds().center, {2.0f, 0.0f, 0.0f});
    ExpectNear(map->worldBounds().size, {8.0f, 2.0f, 0.0f});
    const auto points = wallPoints(*map);
    const std::vector<Vector2> loop{{-2, -1}, {6, -1}, {6, 1}, {-2, 1}, {-2, -1}};
    ASSERT_EQ(points.size(), loop.size());
    for (size_t i = 0; i < loop.size(); ++i) {
        EXPECT_NEAR(points[i].x, loop[i].x, 1e-4f) << i;
        EXPECT_NEAR(points[i].y, loop[i].y, 1e-4f) << i;
    }
    EXPECT_TRUE(map->wall()->hasShape());
    ExpectNear(cameraController->worldBounds().center, {2.0f, 0.0f, 0.0f});
    ExpectNear(cameraController->worldBounds().size, {8.0f - kViewWidth, 2.0f - kViewHeight, 0.0f});

    // Another object with an active place's id changes nothing.
    auto twin = MakePlace(map->placeRoot(), 2, {40.0f, 0.0f, 0.0f}, 2, 2);
    map->ActivatePlace(twin);
    EXPECT_EQ(map->ActivePlaces().size(), 2u);
    ExpectNear(map->worldBounds().size, {8.0f, 2.0f, 0.0f});

    map->DeActivatePlace(a);
    ExpectNear(map->worldBounds().center, {5.0f, 0.0f, 0.0f});
    ExpectNear(map->worldBounds().size, {2.0f, 2.0f, 0.0f});
}

TEST_F(WorldMapControllerTest, PlaceBoundsFollowTheCellsInWorldUnits)
{
    MakeCamera();
    auto map = MakeMap(1, 2.0f);
    auto place = MakePlace(map->placeRoot(), 1, {1.0f, 1.0f, 0.0f}, 3, 2);
    // Cells of 2 units: the box is twice the cell count, centred on the place.
    ExpectNear(place->bounds().center, {1.0f, 1.0f, 0.0f});
    ExpectNear(place->bounds().size, {6.0f, 4.0f, 0.0f});
    // A second tile map is merged in.
    auto extra = GameObject::Create("Roofs", place->gameObject())->AddComponent<Tilemap>();
    for (int x = 0; x < 5; ++x) {
        extra->SetTile({x, 0, 0}, Platform::Engine::Tile{});
    }
    place->UpdateBoundsFormEditor();
    ExpectNear(place->bounds().size, {10.0f, 4.0f, 0.0f});
    // A place without tile maps keeps its bounds.
    auto bare = GameObject::Create("Bare", map->placeRoot())->AddComponent<PlaceController>();
    bare->SetBounds(Bounds({7.0f, 7.0f, 0.0f}, {1.0f, 1.0f, 0.0f}));
    bare->UpdateBoundsFormEditor();
    EXPECT_EQ(bare->bounds(), Bounds({7.0f, 7.0f, 0.0f}, {1.0f, 1.0f, 0.0f}));
}

TEST_F(WorldMapControllerTest, PlacingTheMapSwitchesThePlacesTheViewReaches)
{
    MakeCamera();
    GameObject::Create("Rig")->AddComponent<WorldCameraController>();
    auto map = MakeMap();
    auto near = MakePlace(map->placeRoot(), 1, {0.0f, 0.0f, 0.0f}, 4, 4);
    auto touching = MakePlace(map->placeRoot(), 2, {kViewWidth / 2.0f + 1.0f, 0.0f, 0.0f}, 2, 2);
    auto far = MakePlace(map->placeRoot(), 3, {40.0f, 0.0f, 0.0f}, 4, 4);
    map->SetPlaces({near, touching, far});
    auto init = map->InitMapWithPosition({0.0f, 0.0f, 0.0f});
    RunUntilDone(init);
    EXPECT_FALSE(map->mapUpdating());
    EXPECT_TRUE(near->gameObject()->activeSelf());
    EXPECT_TRUE(touching->gameObject()->activeSelf()); // touching faces count
    EXPECT_FALSE(far->gameObject()->activeSelf());
    ASSERT_EQ(map->ActivePlaces().size(), 2u);
    EXPECT_EQ(map->ActivePlaces()[0], near);
    EXPECT_EQ(map->ActivePlaces()[1], touching);

    // Placed far away, the view reaches only the far place.
    auto moved = map->InitMapWithPosition({40.0f, 0.0f, 0.0f});
    RunUntilDone(moved);
    ExpectNear(map->transform()->position(), {40.0f, 0.0f, 0.0f});
    ExpectNear(map->visibleBounds().center, {40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(near->gameObject()->activeSelf());
    ASSERT_EQ(map->ActivePlaces().size(), 1u);
    EXPECT_EQ(map->ActivePlaces()[0], far);
}

TEST_F(WorldMapControllerTest, TheFogPlaysAlongTheBordersTheViewComesNear)
{
    MakeCamera();
    auto map = MakeMap();
    // A world 40 wide and 15 high whose bottom lies 0.2 below the view's bottom edge.
    auto place = MakePlace(map->placeRoot(), 1, {0.0f, 2.3f, 0.0f}, 40, 15);
    map->ActivatePlace(place);
    Engine::StepFrame();
    const auto& fog = map->edgeFog()->fogPs();
    const MapFogParticles& top = *fog[MapEdgeFog::Top];
    const MapFogParticles& bottom = *fog[MapEdgeFog::Bottom];
    EXPECT_TRUE(bottom.isPlaying());
    EXPECT_TRUE(bottom.gameObject()->activeSelf());
    ExpectNear(bottom.shapePosition(), {0.0f, -5.0f, 0.0f});
    ExpectNear(bottom.shapeScale(), {2.0f * kViewWidth, 0.01f, 0.0f});
    EXPECT_FALSE(top.isPlaying());
    EXPECT_FALSE(fog[MapEdgeFog::Left]->isPlaying());
    EXPECT_FALSE(fog[MapEdgeFog::Right]->isPlaying());

    // Near the right border (the view's right edge within 0.5 of it), the right band plays along
    // the view's right edge; the bottom band stops when the view leaves its border.
    map->worldCamera()->transform()->SetPosition({20.0f - kViewWidth / 2.0f - 0.3f, 3.0f, -10.0f});
    Engine::StepFrame();
    const MapFogParticles& right = *fog[MapEdgeFog::Right];
    EXPECT_TRUE(right.isPlaying());
    ExpectNear(right.shapePosition(), {20.0f - 0.3f, 3.0f, 0.0f});
    ExpectNear(right.shapeScale(), {0.01f, 2.0f * kViewHeight, 0.0f});
    EXPECT_FALSE(bottom.isPlaying());
    // The top border (9.8) is within 0.5 of the view's top (8.0)? No: 1.8 away.
    EXPECT_FALSE(top.isPlaying());

    // A direction without a band is ignored.
    map->edgeFog()->UpdateFogByDirection(7, {}, {}, true);
}

TEST_F(WorldMapControllerTest, CellsOutsideTheWorldAreBlockedByTheirCentres)
{
    MakeCamera();
    auto map = MakeMap();
    // A world from (0, 0) to (4, 2): a 4 x 2 place centred at (2, 1).
    auto place = MakePlace(map->placeRoot(), 1, {2.0f, 1.0f, 0.0f}, 4, 2);
    map->ActivatePlace(place);
    struct Case
    {
        Vector3Int cell;
        bool blocked;
    };
    // The last column (x 4) and row (y 2) lie outside although their corner points touch the
    // border; depth does not count.
    const Case cases[] = {
        {{0, 0, 0}, false}, {{3, 1, 0}, false}, {{4, 0, 0}, true},  {{0, 2, 0}, true},
        {{-1, 0, 0}, true}, {{0, -1, 0}, true}, {{2, 1, 5}, false}, {{4, 2, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map->isGridPositionBlocked(c.cell), c.blocked) << c.cell.x << "," << c.cell.y << "," << c.cell.z;
    }
    // An empty world blocks every cell.
    map->DeActivatePlace(place);
    EXPECT_TRUE(map->isGridPositionBlocked({0, 0, 0}));
}

TEST_F(WorldMapControllerTest, CellsConvertThroughTheGroundGrid)
{
    MakeCamera();
    auto map = MakeMap(1, 2.0f);
    // Cells of 2 units; the world spans (0, 0) to (4, 2): two columns of cells, one row.
    auto place = MakePlace(map->placeRoot(), 1, {2.0f, 1.0f, 0.0f}, 2, 1);
    map->ActivatePlace(place);
    EXPECT_FALSE(map->isGridPositionBlocked({0, 0, 0}));
    EXPECT_FALSE(map->isGridPositionBlocked({1, 0, 0}));
    EXPECT_TRUE(map->isGridPositionBlocked({2, 0, 0}));
    EXPECT_TRUE(map->isGridPositionBlocked({0, 1, 0}));
}

TEST_F(WorldMapControllerTest, TheFirstBlockerOwnsACell)
{
    MakeCamera();
    auto map = MakeMap(4);
    auto place = MakePlace(map->placeRoot(), 9, {3.0f, 2.0f, 0.0f}, 8, 8);
    map->ActivatePlace(place);
    auto makeBlocker = [&](const std::string& name, Vector3Int size) {
        auto object = GameObject::Create(name, place->gameObject());
        object->SetActive(false);
        auto blocker = object->AddComponent<MapBlocker>();
        blocker->SetBound({{0, 0, 0}, size});
        object->SetActive(true);
        return blocker;
    };
    auto first = makeBlocker("Well", {2, 1, 0});
    auto second = makeBlocker("Cart", {1, 1, 0});
    // The box starts at the ground cell of the place's position.
    EXPECT_EQ(first->bound().position, (Vector3Int{3, 2, 0}));
    ASSERT_TRUE(map->Blocks().isBlocked({3, 2, 0}));
    ASSERT_TRUE(map->Blocks().isBlocked({4, 2, 0}));
    const GridBlock* owner = map->Blocks().Find({3, 2, 0});
    EXPECT_EQ(owner->instanceID, first->gameObject()->instanceId());
    EXPECT_EQ(owner->mapID, 4);
    EXPECT_EQ(owner->placeID, 9);
    EXPECT_TRUE(map->isGridPositionBlocked({3, 2, 0}));

    second->disable();
    EXPECT_TRUE(map->Blocks().isBlocked({3, 2, 0}));
    second->enable();
    first->disable();
    // Freed although the second still covers it: the second never owned it.
    EXPECT_FALSE(map->Blocks().isBlocked({3, 2, 0}));
    EXPECT_FALSE(map->Blocks().isBlocked({4, 2, 0}));
    EXPECT_FALSE(map->isGridPositionBlocked({3, 2, 0}));
    // Enabled again, it claims what is free.
    first->enable();
    EXPECT_EQ(map->Blocks().Find({4, 2, 0})->instanceID, first->gameObject()->instanceId());
}

// Map and place templates in the test's data folder.
class WorldLookupTest : public WorldMapControllerTest
{
protected:
    void WriteMap(const std::string& folder, int64_t mapID)
    {
        WriteFile("Resources/Maps/" + folder + "/Map.prefab.json",
                  R"({"name": "Map)" + std::to_string(mapID) +
                      R"(", "components": [{"type": "HotfixGamePlay.World.WorldMapController",
                          "properties": {"mapID": )" +
                      std::to_string(mapID) + R"(}}],
                      "children": [{"name": "PlaceRoot", "components": [{"type": "Platform.Engine.Grid"}]},
                                   {"name": "Wall", "components": [{"type": "Platform.Physics2D.EdgeCollider2D"}]}]})");
    }
    void WritePlace(int64_t placeID, Vector3 offset)
    {
        WriteFile("Resources/Places/" + std::to_string(placeID) + ".prefab.json",
                  R"({"name": "Place", "components": [{"type": "HotfixGamePlay.World.PlaceController",
                      "properties": {"offset": [)" +
                      std::to_string(offset.x) + ", " + std::to_string(offset.y) + R"(, 0]}}],
                      "children": [{"name": "Ground", "components": [{"type": "Platform.Engine.Tilemap",
                          "properties": {"origin": [-1, -1], "rows": ["gg", "gg"], "palette": {"g": "#336633"}}}]},
                                   {"name": "Well", "components": [{"type": "HotfixGamePlay.World.MapBlocker",
                          "properties": {"size": [1, 1]}}]}]})");
    }
};

TEST_F(WorldLookupTest, LoadedMapsAreKeptByIdUntilUnloaded)
{
    MakeCamera();
    auto worldRoot = GameObject::Create(WorldMapController::kWorldRootName);
    WriteMap("07", 7);
    WriteMap("123", 123);
    auto load = WorldMapController::LoadMapAsync(7);
    RunUntilDone(load);
    auto map = load.Result();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->gameObject()->parent(), worldRoot);
    EXPECT_EQ(WorldMapController::GetWorldMapController(7), map);
    auto again = WorldMapController::LoadMapAsync(7);
    RunUntilDone(again);
    EXPECT_EQ(again.Result(), map);
    EXPECT_EQ(worldRoot->childCount(), 1u);

    // Three digits stay three.
    auto wide = WorldMapController::LoadMapAsync(123);
    RunUntilDone(wide);
    ASSERT_NE(wide.Result(), nullptr);
    EXPECT_EQ(wide.Result()->mapID(), 123);

    WorldMapController::UnloadMap(7);
    EXPECT_EQ(WorldMapController::GetWorldMapController(7), nullptr);
    Engine::StepFrame();
    EXPECT_EQ(worldRoot->childCount(), 1u);

    // A map destroyed some other way leaves the look-up too.
    GameObject::Destroy(wide.Result()->gameObject());
    Engine::StepFrame();
    EXPECT_EQ(WorldMapController::GetWorldMapController(123), nullptr);
}

TEST_F(WorldLookupTest, AMissingTemplateWarnsAndGivesNull)
{
    GameObject::Create(WorldMapController::kWorldRootName);
    Platform::Core::LogCapture log;
    auto load = WorldMapController::LoadMapAsync(9);
    RunUntilDone(load);
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Warning, "Load Map 9 Failed, Resource Not Found."));
}

TEST_F(WorldLookupTest, AMapAlreadyInTheSceneIsFoundButNotKept)
{
    MakeCamera();
    auto worldRoot = GameObject::Create(WorldMapController::kWorldRootName);
    auto placed = MakeMap(5);
    placed->gameObject()->SetParent(worldRoot);
    WriteMap("05", 5);
    auto load = WorldMapController::LoadMapAsync(5);
    RunUntilDone(load);
    EXPECT_EQ(load.Result(), placed);
    EXPECT_EQ(WorldMapController::GetWorldMapController(5), nullptr);
    WorldMapController::UnloadMap(5);
    Engine::StepFrame();
    EXPECT_TRUE(Platform::Engine::IsAlive(placed));
}

TEST_F(WorldLookupTest, PlacesLoadOnceAtTheirOffsetAndUnload)
{
    MakeCamera();
    auto map = MakeMap();
    WritePlace(101, {6.0f, -2.0f, 0.0f});
    auto load = PlaceController::LoadPlaceAsync(101, map->placeRoot());
    RunUntilDone(load);
    auto place = load.Result();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->placeID(), 101);
    ExpectNear(place->transform()->localPosition(), {6.0f, -2.0f, 0.0f});
    ExpectNear(place->bounds().center, {6.0f, -2.0f, 0.0f});
    ExpectNear(place->bounds().size, {2.0f, 2.0f, 0.0f});
    EXPECT_EQ(PlaceController::GetPlaceController(101), place);
    // Its blocker claims the cell where the place ended up, with the place's id.
    EXPECT_FALSE(map->Blocks().isBlocked({0, 0, 0}));
    ASSERT_TRUE(map->Blocks().isBlocked({6, -2, 0}));
    EXPECT_EQ(map->Blocks().Find({6, -2, 0})->placeID, 101);
    auto again = PlaceController::LoadPlaceAsync(101, nullptr);
    RunUntilDone(again);
    EXPECT_EQ(again.Result(), place);

    // A missing template: null, without a message.
    Platform::Core::LogCapture log;
    auto missing = PlaceController::LoadPlaceAsync(404, map->placeRoot());
    RunUntilDone(missing);
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    auto unload = PlaceController::UnloadPlaceAsync(101);
    RunUntilDone(unload);
    EXPECT_EQ(PlaceController::GetPlaceController(101), nullptr);
    Engine::StepFrame();
    EXPECT_FALSE(Platform::Engine::IsAlive(place));
}

#ifdef QUORVALE_CONTENT_DIR
// The shipped world scene: its map and places load, the view switches them, and the map's
// blockers and bounds answer for its cells.
TEST_F(WorldMapControllerTest, TheShippedWorldSceneLoads)
{
    Platform::Core::AppPaths::SetReadOnlyDataDir(QUORVALE_CONTENT_DIR);
    std::ifstream in(std::filesystem::path(QUORVALE_CONTENT_DIR) / "Resources/World/WorldScene.prefab.json");
    ASSERT_TRUE(in) << "the world scene template is missing";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto scene =
        Platform::Framework::ObjectTemplate::Parse("WorldScene", text, "WorldScene.prefab.json")->Instantiate();
    auto loader = scene->GetComponent<WorldSceneLoader>();
    ASSERT_NE(loader, nullptr);
    for (int i = 0; i < 30 && !loader->loaded(); ++i) {
        Engine::StepFrame();
    }
    ASSERT_TRUE(loader->loaded());
    auto map = loader->map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(WorldMapController::GetWorldMapController(map->mapID()), map);
    EXPECT_EQ(map->Places().size(), loader->placeIDs.size());
    EXPECT_FALSE(map->ActivePlaces().empty());
    EXPECT_LT(map->ActivePlaces().size(), map->Places().size()); // a place beyond the view stays off
    const Vector3 size = map->worldBounds().size;
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    EXPECT_GT(map->Blocks().size(), 0u);
    // The world's centre is open ground or a blocker; far outside is always blocked.
    EXPECT_TRUE(map->isGridPositionBlocked({1000, 1000, 0}));
    ASSERT_NE(WorldCameraController::Instance(), nullptr);
}
#endif

} // namespace WorldTests
