// The per-frame input state: edges last one frame, axes move at their speed, positions turn y up.
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Screen.h"

#include <gtest/gtest.h>

using namespace Platform::Engine;

namespace {

// Each test gets a newly started engine, so keys held or events queued by one test cannot reach
// the next. Shutdown goes first because Start throws on a running engine.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Engine::Start();
    }
    void TearDown() override { Engine::Shutdown(); }
    // Queues the event without applying it; a test has to step a frame before it can see the
    // effect.
    static void Send(InputEventType type, int key = 0)
    {
        InputEvent e;
        e.Type = type;
        e.Key = key;
        Input::QueueEvent(e);
    }
};

TEST_F(InputTest, KeyEdgesHoldForExactlyOneFrame)
{
    Send(InputEventType::KeyDown, KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(27)); // applies at the next frame's start
    Engine::StepFrame();
    EXPECT_TRUE(Input::GetKeyDown(27));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    Engine::StepFrame();
    EXPECT_FALSE(Input::GetKeyDown(27));
    // The edge is gone after one frame, but the key counts as held until its release arrives.
    EXPECT_TRUE(Input::GetKey(27));
    // A repeated press while held is not a new edge; a press and release in one frame is both.
    Send(InputEventType::KeyDown, KeyCode::Escape);
    Send(InputEventType::KeyUp, KeyCode::Escape);
    Send(InputEventType::KeyDown, 'a');
    Send(InputEventType::KeyUp, 'a');
    Engine::StepFrame();
    EXPECT_FALSE(Input::GetKeyDown(27));
    // Escape was held since the first frame, so its second press gives no edge while the release
    // in the same batch does.
    EXPECT_TRUE(Input::GetKeyUp(27));
    EXPECT_TRUE(Input::GetKeyDown('a'));
    EXPECT_TRUE(Input::GetKeyUp('a'));
    EXPECT_FALSE(Input::GetKey('a'));
}

TEST_F(InputTest, AxesRampAtThreeUnitsPerSecondAndSnapThroughZero)
{
    Send(InputEventType::KeyDown, 'd');
    for (int i = 0; i < 10; ++i) {
        Engine::StepFrame();
    }
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f); // 10 frames of 1/60 s at 3/s
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    for (int i = 0; i < 30; ++i) {
        Engine::StepFrame();
    }
    // Each frame adds 3/60 = 0.05, so 40 frames would make 2.0; the axis stops at its limit of 1.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Send(InputEventType::KeyUp, 'd');
    Send(InputEventType::KeyDown, KeyCode::LeftArrow);
    Engine::StepFrame();
    // Reversing drops the old value of 1 to zero first and then takes one step of 0.05 the other
    // way. Without the snap the axis would still read 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_THROW(Input::GetAxis("Jump"), std::invalid_argument);
}

TEST_F(InputTest, MousePositionsAreYUpAndMouseAxesFollowTheMovement)
{
    InputEvent move;
    move.Type = InputEventType::MouseMove;
    move.Position = {100, 20}; // 20 px below the top
    Input::QueueEvent(move);
    Engine::StepFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, static_cast<float>(Screen::height() - 20)}));
    move.Position = {130, 0};
    Input::QueueEvent(move);
    Engine::StepFrame();
    // The pointer moved 30 px to the right and 20 px up, so each pixel counts 0.1. Up is positive,
    // although the event's own y fell from 20 to 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    InputEvent down;
    down.Type = InputEventType::MouseButtonDown;
    down.Button = 1;
    // Repeats the last position so that the press adds no movement, and "Mouse X" falls back to 0
    // in that frame.
    down.Position = move.Position;
    Input::QueueEvent(down);
    InputEvent text;
    text.Type = InputEventType::TextInput;
    text.Text = "镖";
    Input::QueueEvent(text);
    Engine::StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // A button number that was not pressed, even a high one, gives false and no exception.
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
    EXPECT_EQ(Input::inputString(), "镖");
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    Engine::StepFrame();
    // Typed text lasts for one frame, like a key edge.
    EXPECT_EQ(Input::inputString(), "");
}

// Needs no fixture, as these look-ups are made without a started engine.
TEST(KeyCodes, NamesAndCodes)
{
    EXPECT_EQ(KeyCode::FromName("Escape"), 27);
    EXPECT_EQ(KeyCode::FromName("return"), 13);
    // Letter case does not matter in names, and a letter maps to its lower-case code: "A" gives
    // 97, the code of 'a'.
    EXPECT_EQ(KeyCode::FromName("A"), 97);
    EXPECT_EQ(KeyCode::FromName("7"), '7');
    // The function keys have consecutive codes, so F12 is F1 + 11. The names end there: F13 gives
    // an empty result, like any unknown name.
    EXPECT_EQ(KeyCode::FromName("F12"), KeyCode::F1 + 11);
    EXPECT_FALSE(KeyCode::FromName("F13"));
    EXPECT_FALSE(KeyCode::FromName("Hyper"));
    EXPECT_EQ(KeyCode::Name(KeyCode::UpArrow), "Up");
}

} // namespace
