// The pointer on world objects: where no UI graphic is hit, a 2D raycaster on the camera names the
// collider under the pointer and its object (or a parent) gets the press, moves, release and click;
// a graphic on top still takes them. Scripts drag world objects and check where they are; world
// component templates read their properties.
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/UI/Events/EventSystem.h"
#include "Platform/UI/Events/Physics2DRaycaster.h"
#include "Platform/UI/Script/ScriptRunner.h"
#include "Platform/UI/WorldComponentTypes.h"
#include "UITestSupport.h"

namespace UITests {

namespace {

// Notes each pointer call as "<call>@x,y".
class WorldProbe final : public Component,
                         public IPointerDownHandler,
                         public IPointerMoveHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler
{
public:
    // In order of arrival. Tests compare the whole list, so a missing, extra or reordered call
    // fails them; they clear it between steps.
    std::vector<std::string> Calls;
    void OnPointerDown(PointerEventData& d) override { note("down", d); }
    void OnPointerMove(PointerEventData& d) override { note("move", d); }
    void OnPointerUp(PointerEventData& d) override { note("up", d); }
    void OnPointerClick(PointerEventData& d) override { note("click", d); }

private:
    // The cast drops the fraction of a pixel, so the notes hold whole numbers, as in
    // "down@784,360".
    void note(const char* what, const PointerEventData& d)
    {
        Calls.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(d.position.x)) + "," +
                        std::to_string(static_cast<int>(d.position.y)));
    }
};

} // namespace

class WorldPointerTest : public UITest
{
protected:
    void SetUp() override
    {
        // Has to come first: the base set-up shuts the engine down and starts it again, and the
        // objects below belong to the fresh engine.
        UITest::SetUp();
        WorldComponentTypes::Register();
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::kMainCameraTag);
        cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        m_Camera = cameraObject->AddComponent<Camera>();
        // The size is half the view height, so the view is 10 units high; at 72 pixels a unit that
        // is 720 pixels. World (0, 0) is at the screen centre, pixel (640, 360), so the box's
        // centre at x = 2 lies at 640 + 2 * 72 = 784, the point most tests press.
        m_Camera->SetOrthographicSize(5.0f);
        // A 2 x 2 box at (2, 0): screen pixels 712..856 across, 288..432 up (72 pixels a unit).
        m_World = GameObject::Create("World");
        // The probe sits on the parent while the collider is on the child, so it hears a call only
        // when a hit on the box is passed up to "World".
        m_Probe = m_World->AddComponent<WorldProbe>();
        auto box = GameObject::Create("Box", m_World);
        box->transform()->SetPosition({2.0f, 0.0f, 0.0f});
        box->AddComponent<Platform::Physics2D::BoxCollider2D>()->SetSize({2.0f, 2.0f});
    }
    // The move is queued before the button, and one frame handles both, so a press on the box is
    // noted as a move followed by a down.
    void Press(float x, float y)
    {
        QueueMouse(InputEventType::MouseMove, x, y);
        QueueMouse(InputEventType::MouseButtonDown, x, y);
        Engine::StepFrame();
    }
    // Queues no move of its own; a test that releases elsewhere sends the move first.
    void Release(float x, float y)
    {
        QueueMouse(InputEventType::MouseButtonUp, x, y);
        Engine::StepFrame();
    }

    // Set-up adds no raycaster. A test that wants world objects hit adds one to this camera's
    // object.
    std::shared_ptr<Camera> m_Camera;
    std::shared_ptr<GameObject> m_World;
    std::shared_ptr<WorldProbe> m_Probe;
};

TEST_F(WorldPointerTest, WithoutARaycasterTheWorldHearsNothing)
{
    // Starts the UI runtime by hand, since no raycaster is there to do it. The empty list then
    // shows that the world was not hit, not that pointer events went nowhere.
    UIRuntime::Ensure();
    Press(784, 360);
    Release(784, 360);
    EXPECT_TRUE(m_Probe->Calls.empty());
}

TEST_F(WorldPointerTest, APressMoveAndReleaseReachTheObjectUnderThePointer)
{
    m_Camera->gameObject()->AddComponent<Physics2DRaycaster>();
    ASSERT_NE(UIRuntime::Current(), nullptr); // the raycaster starts the routing
    Press(784, 360);
    // Pixel (790, 370) is still inside the box, so the release there ends in a click on the same
    // object.
    QueueMouse(InputEventType::MouseMove, 790, 370);
    Engine::StepFrame();
    Release(790, 370);
    EXPECT_EQ(m_Probe->Calls, (std::vector<std::string>{"move@784,360", "down@784,360", "move@790,370", "up@790,370",
                                                        "click@790,370"}));
    // The pointer is over the box here, yet the answer is false: a hit on a world object does not
    // count as being over a UI object. The next test sees true over a graphic.
    EXPECT_FALSE(UIRuntime::Current()->eventSystem().IsPointerOverGameObject());
    // A press somewhere new without a move event is a move there first.
    m_Probe->Calls.clear();
    // Down and up are queued before a single frame, so a whole click has to get through one step
    // with its order kept.
    QueueMouse(InputEventType::MouseButtonDown, 800, 380);
    QueueMouse(InputEventType::MouseButtonUp, 800, 380);
    Engine::StepFrame();
    EXPECT_EQ(m_Probe->Calls,
              (std::vector<std::string>{"move@800,380", "down@800,380", "up@800,380", "click@800,380"}));
    // Beside the box: nothing.
    m_Probe->Calls.clear();
    Press(300, 360);
    Release(300, 360);
    EXPECT_TRUE(m_Probe->Calls.empty());
    // A layer outside the raycaster's mask is not hit.
    m_Camera->gameObject()->GetComponent<Physics2DRaycaster>()->SetEventMask(0);
    // The same point was heard above, so the silence now comes from the mask: zero selects no
    // layer.
    Press(784, 360);
    Release(784, 360);
    EXPECT_TRUE(m_Probe->Calls.empty());
}

TEST_F(WorldPointerTest, AGraphicOnTopTakesThePointer)
{
    m_Camera->gameObject()->AddComponent<Physics2DRaycaster>();
    auto canvas = MakeCanvas("Canvas");
    // Covers pixels 700..800 across and 300..400 up. The box starts at 712, so (750, 350) lies on
    // both, while (840, 350) lies on the box alone, which ends at 856.
    MakeImage(canvas, "Cover", 700, 300, 100, 100, Color::White());
    Engine::StepFrame();
    Press(750, 350);
    Release(750, 350);
    EXPECT_TRUE(m_Probe->Calls.empty());
    EXPECT_TRUE(UIRuntime::Current()->eventSystem().IsPointerOverGameObject());
    // Where the cover ends the box is reached.
    Press(840, 350);
    Release(840, 350);
    // Move, down, up and click, one of each; the earlier press on the cover added none.
    EXPECT_EQ(m_Probe->Calls.size(), 4u);
}

// Moves the object it is on by the pointer's movement while pressed (a plain drag, in pixels).
class Follower final : public Component,
                       public IPointerDownHandler,
                       public IPointerMoveHandler,
                       public IPointerUpHandler
{
public:
    // Set by the press and cleared by the release, so moves outside a press leave the object where
    // it is.
    bool Held = false;
    // The pointer position already accounted for, in screen pixels. It has a meaning only while
    // Held is true, because the press sets it.
    Vector2 Last;
    void OnPointerDown(PointerEventData& d) override
    {
        Held = true;
        Last = d.position;
    }
    void OnPointerMove(PointerEventData& d) override
    {
        if (Held) {
            const Vector3 p = transform()->position();
            // Divides by the 72 pixels a unit of this fixture's camera; a camera of another size
            // would need another divisor. A move of 144 pixels right and 72 down shifts the object
            // by (2, -1). The depth is kept.
            transform()->SetPosition(
                {p.x + (d.position.x - Last.x) / 72.0f, p.y + (d.position.y - Last.y) / 72.0f, p.z});
            // Each move adds just the step since the last one. Without this line the earlier part
            // of the drag would be added again on every move.
            Last = d.position;
        }
    }
    void OnPointerUp(PointerEventData&) override { Held = false; }
};

TEST_F(WorldPointerTest, AScriptDragsAWorldObjectOverFramesAndChecksWhereItIs)
{
    m_Camera->gameObject()->AddComponent<Physics2DRaycaster>();
    // Placed on the box itself and not on "World", so the drag changes the position the script
    // asks about.
    auto follower = GameObject::Find("World/Box")->AddComponent<Follower>();
    // The box starts at (2, 0), and the drag of 144 and -72 pixels brings it to (4, -1). The
    // second line therefore holds, and the third is wrong on purpose, to show that a failed check
    // is reported.
    auto runner = ScriptRunner::Parse("drag World/Box 144 -72 4\n"
                                      "expect-position World/Box 4 -1\n"
                                      "expect-position World/Box 4 0\n",
                                      "world.play");
    runner.Start({});
    // Stops once a quit is requested; the limit of 100 frames keeps a script that never finishes
    // from hanging the test.
    for (int i = 0; i < 100 && !Application::quitRequested(); ++i) {
        Engine::StepFrame();
    }
    runner.CollectFailures();
    // The drag has to end with a release, or the follower would still be held.
    EXPECT_FALSE(follower->Held);
    ASSERT_TRUE(runner.failed());
    ASSERT_EQ(runner.failures().size(), 1u);
    // The message names the script, the line and the command, and gives the position found, not
    // the one expected.
    EXPECT_NE(runner.failures()[0].find("world.play:3: expect-position: 'World/Box' is at (4.0"), std::string::npos)
        << runner.failures()[0];
}

TEST_F(WorldPointerTest, WorldTemplatesReadTheirProperties)
{
    const std::string text = R"({"name": "Ground", "position": [1, 0, 0],
        "components": [
            {"type": "Platform.Engine.Grid", "properties": {"cellSize": [2, 2, 0]}},
            {"type": "Platform.Engine.Tilemap", "properties": {"origin": [-1, 0], "color": "#ff0000",
                "rows": ["ab", "a."], "palette": {"a": "#00ff00", "b": {"color": [0, 0, 1, 1]}}}},
            {"type": "Platform.Engine.TilemapRenderer", "properties": {"sortingOrder": 3}},
            {"type": "Platform.Physics2D.EdgeCollider2D", "properties": {"points": [[0, 0], [4, 0]], "isTrigger": true}}
        ]})";
    auto root = Platform::Framework::ObjectTemplate::Parse("Ground", text, "ground.prefab.json")->Instantiate();
    auto map = root->GetComponent<Tilemap>();
    ASSERT_NE(map, nullptr);
    // The origin puts the first column at x = -1 and the bottom row at y = 0. So "ab" fills (-1,
    // 1) and (0, 1), and "a." fills (-1, 0) and leaves (0, 0) empty, which makes three tiles.
    EXPECT_EQ(map->tileCount(), 3u);
    // The first row is the top one.
    ASSERT_NE(map->GetTile({0, 1, 0}), nullptr);
    // The palette takes a colour as text, as for "a", or an object with a colour list, as for "b".
    // The tile keeps its palette colour; the map's own red is not mixed in.
    EXPECT_EQ(map->GetTile({0, 1, 0})->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(map->GetTile({-1, 0, 0})->color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(map->HasTile({0, 0, 0}));
    EXPECT_EQ(root->GetComponent<Grid>()->cellSize().x, 2.0f);
    EXPECT_EQ(root->GetComponent<TilemapRenderer>()->sortingOrder(), 3);
    auto edge = root->GetComponent<Platform::Physics2D::EdgeCollider2D>();
    EXPECT_TRUE(edge->isTrigger());
    EXPECT_EQ(edge->points().size(), 2u);

    const struct
    {
        const char* Properties;
        const char* Fragment;
    } bad[] = {
        {R"({"rows": ["ax"], "palette": {"a": "#00ff00"}})", "uses 'x', which the palette lacks"},
        {R"({"rows": ["a"], "palette": {"ab": "#00ff00"}})", "must be one character"},
        {R"({"rows": ["a"], "palette": {"a": "not a colour"}})", "is not a colour"},
        {R"({"palette": {"a": "#00ff00"}})", "needs 'rows'"},
    };
    for (const auto& b : bad) {
        // A row supplies the properties alone; the name and the Tilemap component around them are
        // the same for each case.
        const std::string broken =
            std::string(R"({"name": "Bad", "components": [{"type": "Platform.Engine.Tilemap", "properties": )") +
            b.Properties + "}]}";
        try {
            Platform::Framework::ObjectTemplate::Parse("Bad", broken, "bad.prefab.json")->Instantiate();
            ADD_FAILURE() << "no error for " << b.Properties;
        } catch (const Platform::Framework::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(b.Fragment), std::string::npos) << e.what();
            // The message must also carry the source name given to Parse, so that the faulty
            // template can be found.
            EXPECT_NE(std::string(e.what()).find("bad.prefab.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace UITests
