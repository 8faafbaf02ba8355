// The world camera rig (steps of 0.2 toward the clamped target, the clamp box with a negative size,
// following on and off) and map dragging (the 10 ms delay, the drag in world units, and the
// pointer's real route to a world object through the 2D raycaster, under the UI).
#include "HotfixGamePlay/World/DraggableWorldMap.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Events/Physics2DRaycaster.h"
#include "Platform/UI/Image.h"
#include "WorldTestSupport.h"

#include <limits>

namespace WorldTests {

class WorldCameraTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_Camera = MakeCamera();
        m_Rig = m_Camera->gameObject()->AddComponent<WorldCameraController>();
        m_Target = GameObject::Create("Target");
    }

    void Place(Vector3 at) { m_Target->transform()->SetPosition(at); }
    Vector3 CameraAt() const { return m_Camera->transform()->position(); }

    std::shared_ptr<Camera> m_Camera;
    std::shared_ptr<WorldCameraController> m_Rig;
    std::shared_ptr<GameObject> m_Target;
};

TEST_F(WorldCameraTest, TheLastRigMadeIsTheInstance)
{
    EXPECT_EQ(WorldCameraController::Instance(), m_Rig.get());
    auto second = GameObject::Create("Rig2")->AddComponent<WorldCameraController>();
    EXPECT_EQ(WorldCameraController::Instance(), second.get());
    GameObject::DestroyImmediate(second->gameObject());
    EXPECT_EQ(WorldCameraController::Instance(), nullptr);
}

TEST_F(WorldCameraTest, FollowingMovesAtMostPointTwoPerStepAndThenLands)
{
    Place({1.1f, 0.0f, 3.0f});
    m_Rig->SetFollowTarget(m_Target);
    m_Rig->SetFollowing(true);
    for (int i = 1; i <= 5; ++i) {
        m_Rig->FollowStep();
        ExpectNear(CameraAt(), {0.2f * static_cast<float>(i), 0.0f, -10.0f}); // the camera keeps its depth
        EXPECT_EQ(m_Rig->isNearFollowTarget(), i == 5) << i;
    }
    m_Rig->FollowStep();
    ExpectNear(CameraAt(), {1.1f, 0.0f, -10.0f});
    // Within one step: straight onto the target.
    Place({1.15f, 0.05f, 0.0f});
    m_Rig->FollowStep();
    EXPECT_EQ(CameraAt().x, 1.15f);
    EXPECT_EQ(CameraAt().y, 0.05f);
    // Not following: nothing moves.
    m_Rig->SetFollowing(false);
    Place({5.0f, 5.0f, 0.0f});
    m_Rig->FollowStep();
    ExpectNear(CameraAt(), {1.15f, 0.05f, -10.0f});
    m_Rig->SetFollowing(true);
    m_Rig->JumpToFollowPos();
    ExpectNear(CameraAt(), {5.0f, 5.0f, -10.0f});
}

TEST_F(WorldCameraTest, ThePhysicsStepDrivesTheFollow)
{
    // A collider puts the physics world into the frame.
    GameObject::Create("Ground")->AddComponent<Platform::Physics2D::BoxCollider2D>();
    Place({3.0f, 4.0f, 0.0f});
    m_Rig->SetFollowTarget(m_Target);
    m_Rig->SetFollowing(true);
    Engine::StepFrame(); // one headless frame is one physics step
    ExpectNear(CameraAt(), {0.12f, 0.16f, -10.0f});
}

TEST_F(WorldCameraTest, TheClampBoxBoundsTheTargetEvenWhenItsSizeIsNegative)
{
    // No box yet: no limits.
    Place({1e6f, -1e6f, 0.0f});
    m_Rig->SetFollowTarget(m_Target);
    ExpectNear(m_Rig->tarGetPosition(), {1e6f, -1e6f, -10.0f});

    struct Case
    {
        Vector3 size;
        float x;
        float expected;
    };
    // Size 4: [-2, 2]. Size -4 (a world narrower than the view): minimum 2 above maximum -2, so a
    // target left of 2 gets 2 and any other -2.
    const Case cases[] = {
        {{4, 2, 0}, 1.0f, 1.0f},    {{4, 2, 0}, 3.0f, 2.0f},   {{4, 2, 0}, -3.0f, -2.0f}, {{-4, 2, 0}, 1.0f, 2.0f},
        {{-4, 2, 0}, -10.0f, 2.0f}, {{-4, 2, 0}, 5.0f, -2.0f}, {{-4, 2, 0}, 2.0f, -2.0f}, {{-4, -2, 0}, 0.0f, 2.0f},
    };
    for (const auto& c : cases) {
        m_Rig->UpdateWorldBound({0.0f, 0.0f, 0.0f}, c.size);
        Place({c.x, 0.0f, 0.0f});
        EXPECT_EQ(m_Rig->tarGetPosition().x, c.expected) << "size " << c.size.x << ", x " << c.x;
    }
    // y the same way.
    m_Rig->UpdateWorldBound({0.0f, 10.0f, 0.0f}, {4.0f, -2.0f, 0.0f});
    Place({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(m_Rig->tarGetPosition().y, 11.0f);
    Place({0.0f, 20.0f, 0.0f});
    EXPECT_EQ(m_Rig->tarGetPosition().y, 9.0f);
}

TEST_F(WorldCameraTest, FollowToJumpsOrTweensAndFollowsOnlyWithATarget)
{
    m_Rig->SetFollowing(true);
    auto none = m_Rig->FollowTo(nullptr, false, 0.0f);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(m_Rig->isFollowing());
    EXPECT_EQ(m_Rig->GetFollowTarget(), nullptr);
    ExpectNear(CameraAt(), {0.0f, 0.0f, -10.0f});

    Place({2.0f, 1.0f, 0.0f});
    auto jump = m_Rig->FollowTo(m_Target, false, 0.0f);
    ASSERT_TRUE(jump.IsCompleted());
    EXPECT_TRUE(m_Rig->isFollowing());
    EXPECT_EQ(m_Rig->GetFollowTarget(), m_Target);
    ExpectNear(CameraAt(), {2.0f, 1.0f, -10.0f});

    Place({-4.0f, 1.0f, 0.0f});
    auto smooth = m_Rig->FollowTo(m_Target, true, 0.5f);
    EXPECT_FALSE(smooth.IsCompleted());
    EXPECT_FALSE(m_Rig->isFollowing());
    RunUntilDone(smooth, 60);
    ExpectNear(CameraAt(), {-4.0f, 1.0f, -10.0f});
    EXPECT_TRUE(m_Rig->isFollowing());
}

class DraggableWorldMapTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_Camera = MakeCamera();
        m_MapObject = GameObject::Create("Map");
        m_MapObject->AddComponent<Platform::Physics2D::BoxCollider2D>()->SetSize({40.0f, 40.0f});
        m_Drag = m_MapObject->AddComponent<DraggableWorldMap>();
    }

    Platform::UI::PointerEventData At(float x, float y)
    {
        Platform::UI::PointerEventData data;
        data.position = {x, y};
        return data;
    }
    Vector3 MapAt() const { return m_MapObject->transform()->position(); }

    std::shared_ptr<Camera> m_Camera;
    std::shared_ptr<GameObject> m_MapObject;
    std::shared_ptr<DraggableWorldMap> m_Drag;
};

TEST_F(DraggableWorldMapTest, ADragStartsOnlyAfterTenMillisecondsAndMovesByWorldUnits)
{
    int64_t now = 1000;
    m_Drag->SetClock([&now] { return now; });
    // Moves before any press do nothing.
    auto early = At(640, 360);
    m_Drag->OnPointerMove(early);
    EXPECT_FALSE(m_Drag->dragging());

    auto down = At(640, 360);
    m_Drag->OnPointerDown(down);
    EXPECT_EQ(m_Drag->touchStartAt(), 1000);
    for (int64_t later : {0, 5, 10}) {
        now = 1000 + later;
        auto move = At(700, 360);
        m_Drag->OnPointerMove(move);
        EXPECT_FALSE(m_Drag->dragging()) << later << " ms";
    }
    now = 1011;
    auto start = At(640, 360);
    m_Drag->OnPointerMove(start);
    EXPECT_TRUE(m_Drag->dragging());
    ExpectNear(MapAt(), {0.0f, 0.0f, 0.0f}); // the starting move only takes the point
    // 72 pixels are one world unit at this camera.
    auto move = At(640 + 144, 360 - 72);
    m_Drag->OnPointerMove(move);
    ExpectNear(MapAt(), {2.0f, -1.0f, 0.0f});
    auto back = At(640, 360);
    m_Drag->OnPointerMove(back);
    ExpectNear(MapAt(), {0.0f, 0.0f, 0.0f});

    auto up = At(640, 360);
    m_Drag->OnPointerUp(up);
    EXPECT_FALSE(m_Drag->dragging());
    EXPECT_EQ(m_Drag->touchStartAt(), -1);
    now = 5000;
    auto after = At(100, 100);
    m_Drag->OnPointerMove(after);
    EXPECT_FALSE(m_Drag->dragging());
    ExpectNear(MapAt(), {0.0f, 0.0f, 0.0f});
}

// The pointer's real route: queued mouse events, the UI's routing, the 2D raycaster on the camera.
class WorldPointerRouteTest : public DraggableWorldMapTest
{
protected:
    void SetUp() override
    {
        DraggableWorldMapTest::SetUp();
        m_Camera->gameObject()->AddComponent<Platform::UI::Physics2DRaycaster>();
    }

    // Screen pixels, y up.
    static void Mouse(Platform::Engine::InputEventType type, float x, float y)
    {
        Platform::Engine::InputEvent e;
        e.Type = type;
        e.Position = {x, static_cast<float>(Platform::Engine::Screen::height()) - y};
        Platform::Engine::Input::QueueEvent(e);
    }
    // Press at (x, y), hold a frame, move by (dx, dy) over `frames` frames, release.
    static void Drag(float x, float y, float dx, float dy, int frames)
    {
        using Platform::Engine::InputEventType;
        Mouse(InputEventType::MouseMove, x, y);
        Mouse(InputEventType::MouseButtonDown, x, y);
        Engine::StepFrame();
        Mouse(InputEventType::MouseMove, x, y); // held still: the drag starts here
        Engine::StepFrame();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Mouse(InputEventType::MouseMove, x + dx * t, y + dy * t);
            Engine::StepFrame();
        }
        Mouse(InputEventType::MouseButtonUp, x + dx, y + dy);
        Engine::StepFrame();
    }
};

TEST_F(WorldPointerRouteTest, APressOnTheWorldDragsTheMap)
{
    Drag(640, 360, -144, 72, 4);
    ExpectNear(MapAt(), {-2.0f, 1.0f, 0.0f}, 1e-3f);
    EXPECT_FALSE(m_Drag->dragging());
    EXPECT_EQ(m_Drag->touchStartAt(), -1);
    // Outside every collider nothing is pressed.
    GameObject::DestroyImmediate(m_MapObject->GetComponent<Platform::Physics2D::BoxCollider2D>());
    Drag(640, 360, 144, 0, 4);
    ExpectNear(MapAt(), {-2.0f, 1.0f, 0.0f}, 1e-3f);
}

TEST_F(WorldPointerRouteTest, AGraphicOverTheWorldTakesThePress)
{
    auto canvas = GameObject::Create("Canvas", nullptr, Platform::Engine::TransformKind::Rect);
    canvas->AddComponent<Platform::UI::Canvas>();
    auto panel = GameObject::Create("Panel", canvas, Platform::Engine::TransformKind::Rect);
    auto rect = std::static_pointer_cast<Platform::Engine::RectTransform>(panel->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({400, 720});
    panel->AddComponent<Platform::UI::Image>();
    Engine::StepFrame();
    Drag(200, 360, 144, 0, 4);
    ExpectNear(MapAt(), {0.0f, 0.0f, 0.0f});
    // Beside the panel the world is reached.
    Drag(800, 360, 144, 0, 4);
    ExpectNear(MapAt(), {2.0f, 0.0f, 0.0f}, 1e-3f);
}

} // namespace WorldTests
