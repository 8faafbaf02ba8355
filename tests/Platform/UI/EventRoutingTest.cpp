// Pointer routing: the top-most graphic by sorting order, click on release inside, drags that
// take a press over, canvas groups that let hits through.
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Events/EventSystem.h"
#include "UITestSupport.h"

#include <cmath>
#include <limits>

namespace UITests {

namespace {

struct Clicks
{
    int Low = 0;
    int High = 0;
};

class EventRoutingTest : public UITest
{
protected:
    // Two buttons over the same spot (100..300, 100..200): "Low" on a canvas at order 0, "High"
    // on a canvas at `highOrder`; the second canvas is created first, so only the sorting order
    // can put it on top.
    void Build(int highOrder)
    {
        auto highCanvas = MakeCanvas("HighCanvas", highOrder);
        auto lowCanvas = MakeCanvas("LowCanvas", 0);
        auto high = MakeImage(highCanvas, "High", 100, 100, 200, 100, Color::White());
        auto low = MakeImage(lowCanvas, "Low", 100, 100, 200, 100, Color::White());
        m_High = high->gameObject()->AddComponent<Button>();
        m_Low = low->gameObject()->AddComponent<Button>();
        m_High->onClick().AddListener([this] { ++m_Clicks.High; });
        m_Low->onClick().AddListener([this] { ++m_Clicks.Low; });
        m_HighCanvas = highCanvas;
    }

    std::shared_ptr<Button> m_High, m_Low;
    std::shared_ptr<GameObject> m_HighCanvas;
    Clicks m_Clicks;
};

TEST_F(EventRoutingTest, TheClickGoesToTheTopMostBySortingOrder)
{
    Build(5);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 1);
    EXPECT_EQ(m_Clicks.Low, 0);
    m_HighCanvas->GetComponent<Canvas>()->SetSortingOrder(-5);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 1);
    EXPECT_EQ(m_Clicks.Low, 1);
    // Outside both: nothing.
    Click(500, 500);
    EXPECT_EQ(m_Clicks.High + m_Clicks.Low, 2);
}

// Non-finite pointer positions move no pointer: a held click stays a click, and a touch that
// starts at one presses nothing.
TEST_F(EventRoutingTest, NonFinitePositionsMoveNoPointer)
{
    Build(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto [x, y] : {std::pair{nan, 150.0f}, {150.0f, inf}, {-inf, nan}}) {
        QueueMouse(InputEventType::MouseMove, 150, 150);
        QueueMouse(InputEventType::MouseButtonDown, 150, 150);
        QueueMouse(InputEventType::MouseMove, x, y);
        QueueMouse(InputEventType::MouseButtonUp, x, y);
        Engine::StepFrame();
    }
    EXPECT_EQ(m_Clicks.High, 3);
    InputEvent touch;
    touch.Type = InputEventType::TouchDown;
    touch.FingerId = 7;
    touch.Position = {nan, nan};
    Input::QueueEvent(touch);
    touch.Type = InputEventType::TouchUp;
    Input::QueueEvent(touch);
    Engine::StepFrame();
    EXPECT_EQ(m_Clicks.High, 3);
    EXPECT_EQ(m_Clicks.Low, 0);
}

TEST_F(EventRoutingTest, ReleaseOutsideIsNoClickAndDisabledButtonsStayQuiet)
{
    Build(5);
    QueueMouse(InputEventType::MouseMove, 150, 150);
    QueueMouse(InputEventType::MouseButtonDown, 150, 150);
    Engine::StepFrame();
    EXPECT_TRUE(m_High->isPointerDown());
    QueueMouse(InputEventType::MouseButtonUp, 600, 600);
    Engine::StepFrame();
    EXPECT_FALSE(m_High->isPointerDown());
    EXPECT_EQ(m_Clicks.High, 0);
    m_High->SetInteractable(false);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 0);
    // A disabled button still takes the hit: the one below gets nothing either.
    EXPECT_EQ(m_Clicks.Low, 0);
}

TEST_F(EventRoutingTest, CanvasGroupsThatDoNotBlockLetHitsThroughAndNonInteractableGroupsDisable)
{
    Build(5);
    auto group = m_HighCanvas->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 0);
    EXPECT_EQ(m_Clicks.Low, 1);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_FALSE(m_High->IsInteractable());
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 0);
    EXPECT_EQ(m_Clicks.Low, 1);
    // Inactive objects take no hits.
    m_HighCanvas->SetActive(false);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.Low, 2);
}

// Pointer events test against the list the last frame drew, not a list collected afresh for each
// event; a change to the tree (even by a handler between two events of one frame) makes a new one.
TEST_F(EventRoutingTest, HitsUseTheLastDrawnListUntilTheTreeChanges)
{
    Build(5);
    UIRuntime& ui = *UIRuntime::Current();
    Engine::StepFrame();
    const uint64_t lists = ui.drawListsCollected();
    // The top hit is the first of all hits.
    const auto all = ui.RaycastAll({150, 150});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, m_High->gameObject());
    EXPECT_EQ(ui.RaycastTop({150, 150})->gameObject, m_High->gameObject());
    EXPECT_FALSE(ui.RaycastTop({500, 500}));
    for (int i = 0; i < 10; ++i) {
        QueueMouse(InputEventType::MouseMove, 120.0f + 10 * i, 150);
    }
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 1);
    EXPECT_EQ(ui.drawListsCollected(), lists);
    // The top button hides itself on its click: the second click of the same frame goes below.
    m_High->onClick().AddListener([this] { m_High->gameObject()->SetActive(false); });
    QueueMouse(InputEventType::MouseButtonDown, 150, 150);
    QueueMouse(InputEventType::MouseButtonUp, 150, 150);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.High, 2);
    EXPECT_EQ(m_Clicks.Low, 1);
    EXPECT_GT(ui.drawListsCollected(), lists);
    // An immediate destroy asked for by a handler takes effect at the end of that frame: the
    // frame's later events still reach the graphic, the next frame's find nothing there.
    auto low = m_Low->gameObject();
    m_Low->onClick().AddListener([low] { GameObject::DestroyImmediate(low); });
    QueueMouse(InputEventType::MouseButtonDown, 150, 150);
    QueueMouse(InputEventType::MouseButtonUp, 150, 150);
    QueueMouse(InputEventType::MouseMove, 160, 150);
    Click(150, 150);
    EXPECT_EQ(m_Clicks.Low, 3);
    EXPECT_FALSE(IsAlive(low.get()));
    Click(150, 150);
    EXPECT_EQ(m_Clicks.Low, 3);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

// Masks clip hits where they are now: moving a mask (or what it clips) needs no new list.
TEST_F(UITest, MasksClipHitsWhereTheyAreNow)
{
    auto canvas = MakeCanvas("C");
    auto mask = MakeRect(canvas, "Mask", 0, 0, 100, 100);
    mask->AddComponent<RectMask2D>();
    auto inside = MakeImage(mask, "Inside", 0, 0, 400, 100, Color::White());
    auto button = inside->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Click(50, 50);
    Click(150, 50); // outside the mask
    EXPECT_EQ(clicks, 1);
    // The mask moves right by 100; the image stays where it was on screen.
    std::static_pointer_cast<RectTransform>(mask->transform())->SetAnchoredPosition({100, 0});
    std::static_pointer_cast<RectTransform>(inside->transform())->SetAnchoredPosition({-100, 0});
    const uint64_t lists = UIRuntime::Current()->drawListsCollected();
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    Click(150, 50);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(UIRuntime::Current()->drawListsCollected(), lists);
}

TEST_F(UITest, DraggingAScrollRectMovesItsContentAndCancelsTheButtonPress)
{
    auto canvas = MakeCanvas("C");
    auto list = MakeImage(canvas, "List", 0, 0, 300, 300, Color::Black());
    auto scroll = list->gameObject()->AddComponent<ScrollRect>();
    auto content = MakeRect(list->gameObject(), "Content", 0, -700, 300, 1000);
    scroll->SetContent(std::static_pointer_cast<RectTransform>(content->transform()));
    auto rowImage = MakeImage(content, "Row", 0, 900, 300, 100, Color::White());
    auto button = rowImage->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Engine::StepFrame();
    const float before = scroll->verticalNormalizedPosition();
    EXPECT_FLOAT_EQ(before, 1.0f); // at the top
    // Press on the row, drag 120 px up, release.
    QueueMouse(InputEventType::MouseMove, 150, 250);
    QueueMouse(InputEventType::MouseButtonDown, 150, 250);
    for (int i = 1; i <= 6; ++i) {
        QueueMouse(InputEventType::MouseMove, 150, 250 + 20.0f * i);
    }
    QueueMouse(InputEventType::MouseButtonUp, 150, 370);
    Engine::StepFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());
    auto crt = std::static_pointer_cast<RectTransform>(content->transform());
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, -700 + 120);
    // The wheel: a notch towards the user scrolls down (the content moves up), clamped at the end.
    QueueMouse(InputEventType::MouseMove, 150, 150);
    InputEvent wheel;
    wheel.Type = InputEventType::MouseWheel;
    wheel.Delta = {0, -100};
    Input::QueueEvent(wheel);
    Engine::StepFrame();
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, -700.0f);
}

// A wheel or a drag by NaN or infinity (a script, input arithmetic) used to move the content to NaN,
// and drawing it crashed inside SDL. The scroll rect refuses such moves: the content stays put and
// the next good move works.
TEST_F(UITest, ScrollsAndDragsThatAreNotFiniteLeaveTheContentInPlace)
{
    UseSoftwareRenderer();
    auto canvas = MakeCanvas("C");
    auto list = MakeImage(canvas, "List", 0, 0, 300, 300, Color::Black());
    list->gameObject()->AddComponent<RectMask2D>();
    auto scroll = list->gameObject()->AddComponent<ScrollRect>();
    auto content = MakeRect(list->gameObject(), "Content", 0, -700, 300, 1000);
    auto crt = std::static_pointer_cast<RectTransform>(content->transform());
    scroll->SetContent(crt);
    for (int i = 0; i < 10; ++i) {
        MakeImage(content, "Row" + std::to_string(i), 0, 100.0f * i, 300, 90, Color::White());
    }
    Engine::StepFrame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto wheel = [](Vector2 delta) {
        InputEvent e;
        e.Type = InputEventType::MouseWheel;
        e.Delta = delta;
        Input::QueueEvent(e);
    };
    QueueMouse(InputEventType::MouseMove, 150, 150);
    for (Vector2 delta : {Vector2{0, nan}, Vector2{nan, 0}, Vector2{0, inf}, Vector2{0, -inf}, Vector2{0, 3e38f}}) {
        wheel(delta);
        Engine::StepFrame();
        EXPECT_EQ(crt->anchoredPosition(), (Vector2{0, -700})) << delta.x << ", " << delta.y;
    }
    // A drag whose pointer goes to NaN and back: the NaN steps move nothing.
    QueueMouse(InputEventType::MouseButtonDown, 150, 150);
    QueueMouse(InputEventType::MouseMove, 150, 170);
    QueueMouse(InputEventType::MouseMove, 150, nan);
    QueueMouse(InputEventType::MouseMove, 150, 190);
    QueueMouse(InputEventType::MouseMove, inf, 200);
    Engine::StepFrame();
    EXPECT_TRUE(std::isfinite(crt->anchoredPosition().y));
    EXPECT_EQ(crt->anchoredPosition().x, 0.0f);
    QueueMouse(InputEventType::MouseMove, 150, 220);
    QueueMouse(InputEventType::MouseMove, 150, 240);
    QueueMouse(InputEventType::MouseButtonUp, 150, 240);
    Engine::StepFrame();
    EXPECT_TRUE(std::isfinite(crt->anchoredPosition().y));
    EXPECT_GT(crt->anchoredPosition().y, -700.0f); // the good steps still scrolled
    const Vector2 at = crt->anchoredPosition();
    scroll->ScrollBy({0, inf});
    scroll->ScrollBy({nan, nan});
    scroll->SetNormalizedPosition({nan, 0.5f});
    scroll->SetVerticalNormalizedPosition(nan);
    EXPECT_EQ(crt->anchoredPosition(), at);
    Engine::StepFrame();
    EXPECT_EQ(crt->anchoredPosition(), at);
}

TEST_F(UITest, TouchesArePointersToo)
{
    auto canvas = MakeCanvas("C");
    auto button = MakeImage(canvas, "B", 0, 0, 100, 100, Color::White())->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    InputEvent down;
    down.Type = InputEventType::TouchDown;
    down.FingerId = 3;
    down.Position = {50, static_cast<float>(Screen::height()) - 50};
    Input::QueueEvent(down);
    Engine::StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 50}));
    InputEvent up = down;
    up.Type = InputEventType::TouchUp;
    Input::QueueEvent(up);
    Engine::StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    Engine::StepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace

} // namespace UITests
