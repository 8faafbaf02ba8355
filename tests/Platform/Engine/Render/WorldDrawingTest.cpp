// The world scene's ground: grid conversions, the camera's point spaces, tile maps with their
// cell bounds, and tile maps drawn through a camera by the software renderer.
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Render/WorldRenderer.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"

#include <gtest/gtest.h>

using namespace Platform::Engine;

namespace {

// Every test gets its own engine run on a 200 x 100 screen, and the camera figures below rest on
// that size: its aspect of 2 sets the visible width, and its height of 100 sets the pixels per
// world unit. Objects, tags and the main camera are reached through static calls, so the engine is
// shut down on both sides of a test to keep one test's objects out of the next.
class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears whatever an earlier test in this process left running, so that Start begins from
        // nothing.
        Engine::Shutdown();
        Engine::Start();
        Screen::SetSize(200, 100);
    }
    void TearDown() override { Engine::Shutdown(); }

    // The tolerance is absolute and applies to each component, since values such as -9.7 have no
    // exact float form. All calls fail on the same three lines, so the label tells which check it
    // was.
    static void expectNear(Vector3 actual, Vector3 expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }
};

TEST(WorldBounds, ContainsIntersectsAndEncapsulates)
{
    // Bounds are given as centre and full size, not as corners: this box spans x -2 to 2 and y -1
    // to 1, with no depth.
    Bounds a{{0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}};
    EXPECT_TRUE(a.Contains({2.0f, 1.0f, 0.0f})) << "faces are inside";
    EXPECT_FALSE(a.Contains({2.0f, 1.0f, 0.1f})) << "a flat box holds only z 0";
    EXPECT_FALSE(a.Contains({2.1f, 0.0f, 0.0f}));
    // Spans x 2 to 4, so it shares just the face x = 2 with the first box, and that counts as an
    // intersection. The next box starts at x 4.5 and leaves a gap.
    const Bounds touching{{3.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}};
    const Bounds apart{{5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    EXPECT_TRUE(a.Intersects(touching));
    EXPECT_FALSE(a.Intersects(apart));
    // Grows the box in place to hold both: x now ends at 5.5, while y stays at -1 to 1 because
    // -0.5 to 0.5 already lies inside.
    a.Encapsulate(apart);
    EXPECT_EQ(a.min(), (Vector3{-2.0f, -1.0f, 0.0f}));
    EXPECT_EQ(a.max(), (Vector3{5.5f, 1.0f, 0.0f}));
    EXPECT_EQ(Bounds{}.size, (Vector3{})) << "the zero box";
}

TEST_F(WorldTest, GridConvertsCellsAndWorldPoints)
{
    auto object = GameObject::Create("ground");
    // The object's position is the corner of cell (0, 0), so it has to be subtracted before
    // dividing by the cell size.
    object->transform()->SetPosition({10.0f, -4.0f, 0.0f});
    auto grid = object->AddComponent<Grid>();
    grid->SetCellSize({0.5f, 0.5f, 0.0f});
    struct Case
    {
        Vector3 World;
        Vector3Int Cell;
    };
    // Cells round down, not toward zero, and own their lower edge. For x 7.25: (7.25 - 10) / 0.5 =
    // -5.5, which is cell -6; truncation would give -5 and make the cells on both sides of the
    // origin share an index.
    for (const Case c : {Case{{10.0f, -4.0f, 0.0f}, {0, 0, 0}}, Case{{10.49f, -3.51f, 0.0f}, {0, 0, 0}},
                         Case{{10.5f, -3.5f, 0.0f}, {1, 1, 0}}, Case{{9.99f, -4.01f, 0.0f}, {-1, -1, 0}},
                         Case{{7.25f, 0.0f, 0.0f}, {-6, 8, 0}}}) {
        EXPECT_EQ(grid->WorldToCell(c.World), c.Cell) << c.World.x << "," << c.World.y;
    }
    // A cell's world point is its lower corner: 10 - 6 * 0.5 = 7 and -4 + 8 * 0.5 = 0. The centre
    // adds half a cell, 0.25, on each axis.
    expectNear(grid->CellToWorld({-6, 8, 0}), {7.0f, 0.0f, 0.0f}, "cell corner");
    expectNear(grid->GetCellCenterWorld({-6, 8, 0}), {7.25f, 0.25f, 0.0f}, "cell centre");
    // The gap adds to the step between cells, 0.5 + 0.5 = 1, so x 11.1 lies 1.1 steps from the
    // origin, in cell 1. By the cell size alone it would be cell 2.
    grid->SetCellGap({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(grid->WorldToCell({11.1f, -4.0f, 0.0f}), (Vector3Int{1, 0, 0})) << "pitch 1 with the gap";
    EXPECT_THROW(grid->SetCellSize({0.0f, 1.0f, 0.0f}), std::invalid_argument);
}

TEST_F(WorldTest, CameraTurnsPointsBetweenWorldViewportAndScreen)
{
    auto object = GameObject::Create("camera");
    object->SetTag(Camera::kMainCameraTag);
    object->transform()->SetPosition({3.0f, 1.0f, -10.0f});
    auto camera = object->AddComponent<Camera>();
    // The orthographic size is half the visible height; the width follows from the aspect.
    camera->SetOrthographicSize(2.0f); // 4 high, 8 wide on a 200 x 100 screen
    EXPECT_EQ(Camera::main(), camera.get());
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Viewport (0, 0) is the lower left corner: 3 - 4 = -1 and 1 - 2 = -1. The z given is the
    // distance in front of the camera, so z 1 ends at -10 + 1 = -9.
    expectNear(camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}), {-1.0f, -1.0f, -10.0f}, "viewport 0");
    expectNear(camera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f}), {7.0f, 3.0f, -9.0f}, "viewport 1");
    expectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f}), {3.0f, 1.0f, -9.5f}, "viewport centre");
    // At 25 pixels per unit, x is -1 + 50 / 25 = 1 and y is -1 + 75 / 25 = 2: screen y counts up
    // from the bottom, unlike the rows of a rendered frame.
    expectNear(camera->ScreenToWorldPoint({50.0f, 75.0f, camera->nearClipPlane()}), {1.0f, 2.0f, -9.7f}, "screen");
    expectNear(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {50.0f, 75.0f, 10.0f}, "back to the screen");
    const Rect view = camera->worldRect();
    EXPECT_FLOAT_EQ(view.width, 8.0f);
    EXPECT_FLOAT_EQ(view.height, 4.0f);

    // A camera on part of the screen maps its own rectangle.
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f}); // 100 x 100: 4 x 4 world units
    // The view now begins at pixel x 100 and is 4 units wide, so that pixel is its left edge, 3 -
    // 2 = 1.
    expectNear(camera->ScreenToWorldPoint({100.0f, 0.0f, 0.0f}), {1.0f, -1.0f, -10.0f}, "its corner");
    object->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag is put back first, so that the last check depends on the enabled flag alone.
    object->SetTag(Camera::kMainCameraTag);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(WorldTest, TilemapBoundsAndCellSizeThroughItsGrid)
{
    auto root = GameObject::Create("grid");
    root->AddComponent<Grid>()->SetCellSize({0.5f, 0.25f, 0.0f});
    auto place = GameObject::Create("place", root);
    place->transform()->SetLocalPosition({4.0f, 2.0f, 0.0f});
    auto map = place->AddComponent<Tilemap>();
    EXPECT_EQ(map->cellBounds(), BoundsInt{}) << "an empty map";
    // A tile without a sprite still occupies its cell and counts toward the bounds.
    map->SetTile({-2, 1, 0}, Tile{nullptr, Color::White()});
    map->SetTile({3, 5, 0}, Tile{nullptr, Color::White()});
    // Position and size, with both end cells counted: x -2 to 3 is 6 cells, y 1 to 5 is 5, and a
    // flat map is 1 deep.
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-2, 1, 0}, {6, 5, 1}}));
    map->RemoveTile({3, 5, 0});
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-2, 1, 0}, {1, 1, 1}})) << "bounds follow removals";
    expectNear(map->cellSize(), {0.5f, 0.25f, 0.0f}, "cell size in world units");
    // The grid sits on the parent, the offset on the map's own object: 4 + 2 * 0.5 = 5 and 2 + 4 *
    // 0.25 = 3.
    expectNear(map->CellToWorld({2, 4, 0}), {5.0f, 3.0f, 0.0f}, "through the place's offset");
    EXPECT_EQ(map->WorldToCell({5.1f, 3.1f, 0.0f}), (Vector3Int{2, 4, 0}));
    place->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    expectNear(map->cellSize(), {1.0f, 0.5f, 0.0f}, "scaled");
    EXPECT_EQ(map->layoutGrid(), root->GetComponent<Grid>());
    // A depth of 0 is still walked as one layer, giving 2 * 2 cells.
    BoundsInt box{{1, 2, 0}, {2, 2, 0}};
    int cells = 0;
    box.ForEachCell([&](Vector3Int) { ++cells; });
    EXPECT_EQ(cells, 4);
}

TEST_F(WorldTest, TilesAreDrawnOverTheirCellsThroughTheCamera)
{
    // A 200 x 100 screen showing 8 x 4 world units around (0, 0): 25 pixels per unit.
    auto cameraObject = GameObject::Create("camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(2.0f);
    auto ground = GameObject::Create("ground");
    ground->AddComponent<Grid>();
    auto floor = GameObject::Create("floor", ground);
    auto map = floor->AddComponent<Tilemap>();
    floor->AddComponent<TilemapRenderer>();
    auto texture = Texture::Create(4, 4, Color(0, 0, 1, 1));
    map->SetTile({0, 0, 0}, Sprite::Create(texture));            // blue over world (0..1, 0..1)
    map->SetTile({-1, -1, 0}, Tile{nullptr, Color(1, 0, 0, 1)}); // red over (-1..0, -1..0)
    map->SetTile({100, 0, 0}, Tile{nullptr, Color(0, 1, 0, 1)}); // far outside the view
    auto top = GameObject::Create("top", ground);
    auto overlay = top->AddComponent<Tilemap>();
    top->AddComponent<TilemapRenderer>()->SetSortingOrder(1);
    overlay->SetTile({1, -1, 0}, Tile{nullptr, Color(1, 1, 0, 1)}); // yellow over (1..2, -1..0)

    SoftwareRenderer renderer(200, 100);
    // Matches the screen size, so one screen pixel is one frame pixel.
    renderer.SetLogicalSize(200, 100);
    renderer.BeginFrame(Color::Black());
    WorldRenderer::DrawCameras(renderer);
    renderer.EndFrame();
    auto frame = renderer.ReadFrame();
    // World (x, y) is pixel (100 + 25x, 50 - 25y), y down.
    EXPECT_EQ(frame->GetPixel(112, 37).ToHex(), "#0000FFFF") << "blue tile";
    EXPECT_EQ(frame->GetPixel(87, 62).ToHex(), "#FF0000FF") << "red cell";
    EXPECT_EQ(frame->GetPixel(137, 62).ToHex(), "#FFFF00FF") << "yellow cell of the second map";
    EXPECT_EQ(frame->GetPixel(10, 10).ToHex(), "#000000FF") << "no tile";
    EXPECT_EQ(frame->GetPixel(126, 37).ToHex(), "#000000FF") << "just right of the blue tile";
    const uint64_t calls = renderer.stats().DrawCalls;
    // An upper bound, since only the three visible cells may cost a call each and drawing them
    // together would be fine too.
    EXPECT_LE(calls, 3u) << "the cell out of view is not drawn";
}

} // namespace
