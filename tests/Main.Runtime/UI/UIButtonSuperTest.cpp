// The forms' button, frame by frame: a table of pointer timelines (click, secondary button,
// double click, long press repeating and once, a second finger, disabling) against the events
// each frame raises; the click sound; the multi-graphic tint.
#include "FormTestSupport.h"

#include "Main.Runtime/UI/MultiImageTargetGraphics.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"

#include <cstdint>
#include <map>
#include <vector>

using namespace Main::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::UI::PointerButton;
using Platform::UI::PointerEventData;

namespace {

// Down, Up, Click and Exit reach the button as pointer events carrying the step's pointer id and
// mouse button; Disable and Enable switch the component itself and ignore both.
enum class Ev
{
    Down,
    Up,
    Click,
    Exit,
    Disable,
    Enable,
};

// Steps are applied just before the engine runs their frame, and steps of one frame in the order
// they are listed, so {0, Down}, {0, Up}, {0, Click} makes a whole click inside frame 0.
struct Step
{
    int Frame;
    Ev Kind;
    // The table leaves -1 for the left mouse button, gives -2 to the right one, and numbers
    // fingers from 0.
    int64_t Pointer = -1;
    PointerButton Button = PointerButton::Left;
};

// The table fills this by position, so the field order matters: {1, 1, 0, 0, 0} reads as one click
// that was also a left click, with no right click, double click or press. The counts run from the
// start of a timeline and are not per frame.
struct Counts
{
    int Click = 0, ClickLeft = 0, ClickRight = 0, Double = 0, Press = 0;
};

struct Timeline
{
    const char* Name;
    bool LongPress = false;
    bool Once = false;
    bool DoubleClick = false;
    std::vector<Step> Steps;
    // How many frames are run, numbered from 0. An Expected key has to be below this number or it
    // is never looked up: with 12 frames the last one that can be checked is 11.
    int Frames = 0;
    // Counts expected after the frame given (frames not listed are not checked).
    std::map<int, Counts> Expected;
};

class UIButtonSuperTest : public FormTests::FormTest
{
protected:
    // The listeners add to Got, so a test reads off what the button has raised without caring
    // which call raised it. FormTest::SetUp comes first, since the framework is started on top of
    // what it prepares.
    void SetUp() override
    {
        FormTest::SetUp();
        StartFramework();
        auto go = GameObject::Create("Button", nullptr, Platform::Engine::TransformKind::Rect);
        go->AddComponent<Platform::UI::Image>();
        Button = go->AddComponent<UIButtonSuper>();
        Button->onClick().AddListener([this] { ++Got.Click; });
        Button->onClickLeft().AddListener([this] { ++Got.ClickLeft; });
        Button->onClickRight().AddListener([this] { ++Got.ClickRight; });
        Button->onDoubleClick().AddListener([this] { ++Got.Double; });
        Button->onPress().AddListener([this] { ++Got.Press; });
    }
    // The event data is built afresh for each step with just its id and mouse button set. What
    // links a Down to a later Up is therefore the button's own state, not anything carried over in
    // the data.
    void apply(const Step& s)
    {
        PointerEventData data;
        data.pointerId = s.Pointer;
        data.button = s.Button;
        switch (s.Kind) {
        case Ev::Down:
            Button->OnPointerDown(data);
            break;
        case Ev::Up:
            Button->OnPointerUp(data);
            break;
        case Ev::Click:
            Button->OnPointerClick(data);
            break;
        case Ev::Exit:
            Button->OnPointerExit(data);
            break;
        case Ev::Disable:
            Button->SetEnabled(false);
            break;
        case Ev::Enable:
            Button->SetEnabled(true);
            break;
        }
    }
    std::shared_ptr<UIButtonSuper> Button;
    Counts Got;
};

TEST_F(UIButtonSuperTest, PointerTimelinesRaiseTheirEventsInTheFrameStep)
{
    // Entries read: name, long press, once, double click, steps, frames, expected counts. Three
    // frames are 0.05 s here, so a frame is 1/60 s and one second is 60 frames. As counts add up,
    // finding {1, 1, 0, 0, 0} after frame 0 and again after frame 2 shows that the click was not
    // raised twice.
    const std::vector<Timeline> timelines = {
        {"a click is raised in the next frame step, not in the pointer event",
         false,
         false,
         false,
         {{0, Ev::Down}, {0, Ev::Up}, {0, Ev::Click}},
         3,
         {{0, {1, 1, 0, 0, 0}}, {2, {1, 1, 0, 0, 0}}}},
        {"the secondary button holds nothing but clicks, raising the right-button event",
         false,
         false,
         false,
         {{0, Ev::Down, -2, PointerButton::Right},
          {0, Ev::Up, -2, PointerButton::Right},
          {0, Ev::Click, -2, PointerButton::Right}},
         2,
         {{1, {1, 0, 1, 0, 0}}}},
        {"two clicks 0.05 s apart with double click on: one double click, no click",
         false,
         false,
         true,
         {{0, Ev::Click}, {3, Ev::Click}},
         12,
         {{2, {0, 0, 0, 0, 0}}, {11, {0, 0, 0, 1, 0}}}},
        {"one click with double click on waits for the interval",
         false,
         false,
         true,
         {{0, Ev::Click}},
         12,
         {{3, {0, 0, 0, 0, 0}}, {11, {1, 1, 0, 0, 0}}}},
        {"a long press repeats every frame past one second; the release click still counts",
         true,
         false,
         false,
         {{0, Ev::Down}, {90, Ev::Up}, {90, Ev::Click}},
         100,
         {{58, {0, 0, 0, 0, 0}}}},
        {"a long press once per hold",
         true,
         true,
         false,
         {{0, Ev::Down}, {90, Ev::Up}, {90, Ev::Click}},
         100,
         {{89, {0, 0, 0, 0, 1}}, {99, {1, 1, 0, 0, 1}}}},
        {"a second finger is ignored while the first holds the button",
         false,
         false,
         false,
         {{0, Ev::Down, 0}, {2, Ev::Down, 1}, {3, Ev::Up, 1}, {3, Ev::Click, 1}, {10, Ev::Up, 0}, {10, Ev::Click, 0}},
         12,
         {{9, {0, 0, 0, 0, 0}}, {11, {1, 1, 0, 0, 0}}}},
        {"disabling a held button forgets the hold and the clicks",
         true,
         false,
         false,
         {{0, Ev::Down}, {1, Ev::Click}, {2, Ev::Disable}, {3, Ev::Enable}},
         80,
         {{79, {0, 0, 0, 0, 0}}}},
    };
    for (const auto& t : timelines) {
        SCOPED_TRACE(t.Name);
        Got = {};
        // One button serves the whole table. Switching it off and on drops a hold or counted
        // clicks left by the timeline before, which would otherwise leak into this one; the last
        // timeline checks that very behaviour.
        Button->SetEnabled(false);
        Button->SetEnabled(true);
        Button->m_CanLongPress = t.LongPress;
        Button->m_ResponseOnceByPress = t.Once;
        Button->m_CanDoubleClick = t.DoubleClick;
        for (int frame = 0; frame < t.Frames; ++frame) {
            // Taken before the steps, so a difference right after them can come from the pointer
            // handlers alone and not from the frame step further down.
            const Counts before = Got;
            for (const auto& s : t.Steps) {
                if (s.Frame == frame) {
                    apply(s);
                }
            }
            // Pointer events only count: every event is raised by the frame step.
            EXPECT_EQ(Got.Click, before.Click) << "raised inside a pointer event, frame " << frame;
            EXPECT_EQ(Got.Double, before.Double) << "raised inside a pointer event, frame " << frame;
            // Runs one frame, in which the button turns the noted pointer events into its own
            // events. The expected counts are compared after it, so the key 0 means "once frame 0
            // has run".
            Engine::Run(1);
            if (auto it = t.Expected.find(frame); it != t.Expected.end()) {
                EXPECT_EQ(Got.Click, it->second.Click) << "frame " << frame;
                EXPECT_EQ(Got.ClickLeft, it->second.ClickLeft) << "frame " << frame;
                EXPECT_EQ(Got.ClickRight, it->second.ClickRight) << "frame " << frame;
                EXPECT_EQ(Got.Double, it->second.Double) << "frame " << frame;
                EXPECT_EQ(Got.Press, it->second.Press) << "frame " << frame;
            }
        }
        // Picks out the repeating long press. The disabling timeline has the same flags but four
        // steps, so the step count tells the two apart.
        if (t.LongPress && !t.Once && t.Steps.size() == 3) {
            // Held 90 frames: pressed in each frame past the first second (about 30 of them).
            EXPECT_GE(Got.Press, 29);
            // 90 held frames less the 60 of the first second leave 30; one frame either way is
            // allowed for where the one-second mark falls.
            EXPECT_LE(Got.Press, 31);
            EXPECT_EQ(Got.Click, 1);
        }
        // Frames run on to 79 after the button is enabled again in frame 3, well over a second, so
        // a hold that survived the disabling would have shown up as presses by now.
        if (t.Steps.size() == 4 && t.Steps[2].Kind == Ev::Disable) {
            EXPECT_FALSE(Button->IsDown());
            EXPECT_FALSE(Button->IsDraging());
            EXPECT_EQ(Button->ClickTimes(), 0);
        }
    }
}

// What lies under a button and is dragged (a map, a scrolling list), for the drag test below.
class DragTarget : public Platform::Engine::Component,
                   public Platform::UI::IBeginDragHandler,
                   public Platform::UI::IDragHandler,
                   public Platform::UI::IEndDragHandler
{
public:
    // Plain call counts, set back to zero by the test before each of its two rounds.
    int Begun = 0, Dragged = 0, Ended = 0;
    void OnBeginDrag(PointerEventData&) override { ++Begun; }
    void OnDrag(PointerEventData&) override { ++Dragged; }
    void OnEndDrag(PointerEventData&) override { ++Ended; }
};

// A button that does nothing with drags (a city marker on the map) hands a drag that starts on it
// to the handler above it, and the press it began with clicks nothing; one with a drag callback
// keeps its drags.
TEST_F(UIButtonSuperTest, ADragFromAButtonWithoutDragCallbacksMovesWhatLiesUnderIt)
{
    auto under = GameObject::Create("Map", nullptr, Platform::Engine::TransformKind::Rect);
    auto target = under->AddComponent<DragTarget>();
    // The button has to be a child of the map object, because the drag is handed to a handler
    // further up the hierarchy.
    Button->gameObject()->SetParent(under);
    for (const bool ownDrag : {false, true}) {
        SCOPED_TRACE(ownDrag);
        int own = 0;
        // The null case empties the callback. Only onDrag is set in the other round, yet the begin
        // and end of the drag are expected to stay with the button too: one drag callback is
        // enough to keep the whole gesture.
        Button->onDrag = ownDrag ? UIButtonSuper::PointerCallback([&](PointerEventData&) { ++own; }) : nullptr;
        target->Begun = target->Dragged = target->Ended = 0;
        PointerEventData data;
        // Starts true so that the last check can see whether the button cleared it: it must be
        // false after a drag handed on and still true after one the button kept.
        data.eligibleForClick = true;
        Button->OnBeginDrag(data);
        Button->OnDrag(data);
        Button->OnDrag(data);
        Button->OnEndDrag(data);
        EXPECT_EQ(target->Begun, ownDrag ? 0 : 1);
        EXPECT_EQ(target->Dragged, ownDrag ? 0 : 2);
        EXPECT_EQ(target->Ended, ownDrag ? 0 : 1);
        // The two OnDrag calls give 2. The begin and end calls do not go through onDrag and add
        // nothing.
        EXPECT_EQ(own, ownDrag ? 2 : 0);
        EXPECT_EQ(data.eligibleForClick, ownDrag) << "a drag handed on is no click";
    }
}

TEST_F(UIButtonSuperTest, TheSecondFingerDoesNotTakeTheHold)
{
    PointerEventData first;
    first.pointerId = 0;
    PointerEventData second;
    second.pointerId = 1;
    Button->OnPointerDown(first);
    Button->OnPointerDown(second);
    // The hold belongs to the pointer that pressed first, so pointer 1 neither replaces the id
    // here nor ends the hold with its release below.
    EXPECT_EQ(Button->FingerId(), 0);
    Button->OnPointerUp(second);
    EXPECT_TRUE(Button->IsDown());
    Button->OnPointerExit(first);
    EXPECT_TRUE(Button->IsDown()); // leaving keeps the hold
    EXPECT_TRUE(Button->IsDownExit());
    Button->OnPointerUp(first);
    EXPECT_FALSE(Button->IsDraging());
}

TEST_F(UIButtonSuperTest, TheDefaultClickSoundPlaysFromItsPathOnTheClick)
{
    // A short WAV under the default cell's path (the silent backend reads the length from it).
    WriteAsset("BaseAssets/Sounds/button.mp3", SilentWav(0.1));

    // A cell left at its defaults resolves to the AssetsHotfix folder; choosing Packed changes
    // that folder and leaves the rest of the path alone.
    EXPECT_EQ(UIButtonSuper::SoundAssetPath(ButtonSoundCell{}),
              "Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/button.mp3");
    ButtonSoundCell packed;
    packed.ButtonSoundAssetType = ButtonSoundAssetType::Packed;
    EXPECT_EQ(UIButtonSuper::SoundAssetPath(packed), "Assets/Zarn/AssetsPacked/BaseAssets/Sounds/button.mp3");

    auto sound = Platform::Framework::FrameworkComponents::Get<Platform::Framework::SoundComponent>();
    ASSERT_TRUE(sound);
    // The group does not exist until a sound is first asked for, which makes its absence a proof
    // that nothing has been played so far.
    EXPECT_FALSE(sound->HasSoundGroup("Sound"));
    PointerEventData data;
    Button->OnPointerDown(data); // no cell for the press or the release: nothing
    Button->OnPointerUp(data);
    EXPECT_FALSE(sound->HasSoundGroup("Sound"));
    Button->OnPointerClick(data);
    // No frame has run since the click, so the sound is requested in the pointer handler itself,
    // while the click event still waits for the frame step.
    ASSERT_TRUE(sound->HasSoundGroup("Sound"));
    EXPECT_EQ(sound->GetSoundGroup("Sound")->AgentCount(), 5u);
    // This step also raises the click checked at the end. The WAV lasts 0.1 s, about six frames,
    // so it is still playing when the agents are looked at.
    Engine::Run(1);
    // Without this flag the loop would pass with no agent playing, since its checks sit behind
    // IsPlaying.
    bool playing = false;
    for (const auto& agent : sound->GetSoundGroup("Sound")->Agents()) {
        if (agent.IsPlaying()) {
            playing = true;
            EXPECT_EQ(agent.SoundAssetName(), "Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/button.mp3");
            EXPECT_EQ(agent.Priority(), 100);
            EXPECT_FALSE(agent.Params().Loop);
        }
    }
    EXPECT_TRUE(playing);
    EXPECT_EQ(Got.Click, 1);
}

TEST_F(UIButtonSuperTest, SeveralGraphicsTakeTheStateColourTogether)
{
    auto go = Button->gameObject();
    go->AddComponent<Platform::UI::Canvas>(); // the UI runtime steps the tints of canvases
    auto icon =
        GameObject::Create("Icon", go, Platform::Engine::TransformKind::Rect)->AddComponent<Platform::UI::Image>();
    auto multi = go->AddComponent<MultiImageTargetGraphics>();
    // The button's own image and a child's image form one group, so a state change has to reach
    // both.
    multi->targetGraphics = {go->GetComponent<Platform::UI::Image>(), icon};
    Button->SetInteractable(false); // disabled colour, faded over 0.1 s
    // Twelve frames are 0.2 s, twice the length of the fade, so both tints have arrived at the
    // final colour and can be compared with it directly.
    Engine::Run(12);
    const auto disabled = Button->colors().disabledColor;
    EXPECT_FLOAT_EQ(icon->tint().a, disabled.a);
    EXPECT_FLOAT_EQ(go->GetComponent<Platform::UI::Image>()->tint().r, disabled.r);
}

} // namespace
