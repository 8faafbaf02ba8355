// Where and when awaiters resume inside the engine's frame. Forms and commands rely on these
// timings (a form's open wait completes from an event delivery, a command's delay from a frame
// wait, a save from a worker), so each is pinned here by the frame and the stage it resumes in.
#include "EngineFixture.h"

#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/SerialWorker.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <gmock/gmock.h>

#include <functional>
#include <future>
#include <optional>
#include <string>

using namespace Platform::Engine;
using namespace EngineTests;
namespace Tasks = Platform::Tasks;

namespace {

struct Resumed
{
    int64_t Frame = -1;
    Engine::Stage Stage = Engine::Stage::Idle;
    friend bool operator==(const Resumed&, const Resumed&) = default;
};

std::ostream& operator<<(std::ostream& out, const Resumed& r)
{
    return out << "frame " << r.Frame << " stage " << static_cast<int>(r.Stage);
}

// Marks where the wait resumed, with a result or with a failure (an abandoned task).
template <typename Awaitable> Tasks::Task<void> markAfter(Awaitable awaitable, Resumed* out)
{
    try {
        co_await std::move(awaitable);
    } catch (const Tasks::BrokenPromiseException&) {
    }
    *out = Resumed{Time::frameCount(), Engine::stage()};
    Note("resumed");
}

Tasks::Task<void> markAfterTwoWaits(Resumed* out)
{
    co_await Tasks::NextFrame();
    co_await Tasks::NextFrame(); // made from a continuation: looked at in the next frame
    *out = Resumed{Time::frameCount(), Engine::stage()};
}

// Runs `Action` from the Update (or LateUpdate) of the first frame.
class Trigger : public Component
{
public:
    std::function<void()> OnUpdate;
    std::function<void()> OnLateUpdate;
    void Update() override
    {
        if (Time::frameCount() == 1 && OnUpdate) {
            OnUpdate();
        }
    }
    void LateUpdate() override
    {
        if (Time::frameCount() == 1 && OnLateUpdate) {
            OnLateUpdate();
        }
    }
};

using FrameTimingTest = EngineTest;

TEST_F(FrameTimingTest, FrameWaitsResumeAtTheContinuationStageOfTheFrameTheyFallDueIn)
{
    using Stage = Engine::Stage;
    struct Case
    {
        const char* Name;
        bool FromLateUpdate;
        std::function<Tasks::Task<void>(Resumed*)> Start;
        Resumed Expected;
    };
    const Case cases[] = {
        {"NextFrame", false, [](Resumed* r) { return markAfter(Tasks::NextFrame(), r); }, {2, Stage::Continuations}},
        {"Yield", false, [](Resumed* r) { return markAfter(Tasks::Yield(), r); }, {2, Stage::Continuations}},
        {"DelayFrame(2)",
         false,
         [](Resumed* r) { return markAfter(Tasks::DelayFrame(2), r); },
         {3, Stage::Continuations}},
        {"DelayFrame(0)", false, [](Resumed* r) { return markAfter(Tasks::DelayFrame(0), r); }, {1, Stage::Update}},
        {"Delay(0)", false, [](Resumed* r) { return markAfter(Tasks::Delay(0), r); }, {1, Stage::Continuations}},
        {"NextFrame from LateUpdate",
         true,
         [](Resumed* r) { return markAfter(Tasks::NextFrame(), r); },
         {2, Stage::Continuations}},
        {"NextFrame twice", false, [](Resumed* r) { return markAfterTwoWaits(r); }, {3, Stage::Continuations}},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Start();
        Resumed resumed;
        std::optional<Tasks::Task<void>> task;
        auto trigger = GameObject::Create("Trigger")->AddComponent<Trigger>();
        (c.FromLateUpdate ? trigger->OnLateUpdate : trigger->OnUpdate) = [&] { task = c.Start(&resumed); };
        Engine::Run(4);
        EXPECT_EQ(resumed, c.Expected) << c.Name;
    }
}

TEST_F(FrameTimingTest, CompletionsResumeAtOnceOutsideADispatchAfterItInsideOneAndNextFrameStageFromAWorker)
{
    using Stage = Engine::Stage;
    Tasks::TaskCompletionSource<int> inUpdate, inInputHook, inLateHook, abandoned;
    std::optional<Tasks::TaskCompletionSource<int>> dropped(std::in_place);
    Resumed fromUpdate, fromInput, fromLate, fromAbandon;
    auto t1 = markAfter(inUpdate.GetTask(), &fromUpdate);
    auto t2 = markAfter(inInputHook.GetTask(), &fromInput);
    auto t3 = markAfter(inLateHook.GetTask(), &fromLate);
    auto t4 = markAfter(dropped->GetTask(), &fromAbandon);

    Engine::AddInputHook([&] {
        if (Time::frameCount() == 1) {
            inInputHook.SetResult(1);
            Note("input hook done");
        }
    });
    Engine::AddInputHook([&] {
        if (Time::frameCount() == 1) {
            Note("later input hook");
        }
    });
    Engine::AddLateHook([&] {
        if (Time::frameCount() == 1) {
            inLateHook.SetResult(1);
            Note("late hook done");
        }
    });
    Engine::AddLateHook([&] {
        if (Time::frameCount() == 1) {
            Note("later late hook");
        }
    });
    auto trigger = GameObject::Create("Trigger")->AddComponent<Trigger>();
    trigger->OnUpdate = [&] {
        inUpdate.SetResult(1);
        Note("update done");
        dropped.reset(); // abandoned: resumes at this frame's continuation stage, not in here
        Note("dropped");
    };
    Engine::StepFrame();
    EXPECT_EQ(fromInput, (Resumed{1, Stage::Input}));
    EXPECT_EQ(fromUpdate, (Resumed{1, Stage::Update}));
    EXPECT_EQ(fromLate, (Resumed{1, Stage::LateHooks}));
    EXPECT_EQ(fromAbandon, (Resumed{1, Stage::Continuations}));
    EXPECT_THAT(g_Journal,
                ::testing::ElementsAre("input hook done", "later input hook", "resumed", "resumed", "update done",
                                       "dropped", "resumed", "late hook done", "later late hook", "resumed"));

    // A worker's completion resumes at the continuation stage of the frame run after it.
    // The job waits until its task is awaited, so it cannot finish before the awaiter is there.
    Tasks::SerialWorker worker("timing");
    Resumed fromWorker;
    std::promise<void> awaited;
    auto gate = awaited.get_future().share();
    auto t5 = markAfter(worker.Run([gate] { gate.wait(); }), &fromWorker);
    awaited.set_value();
    worker.WaitIdle();
    EXPECT_EQ(fromWorker.Frame, -1);
    Engine::StepFrame();
    EXPECT_EQ(fromWorker, (Resumed{2, Stage::Continuations}));
}

} // namespace
