// Tweens: timing at the fixed frame step, easing ends, delays, loops, kill and complete by
// target, awaiting, destroyed targets.
#include "Platform/Tween/Tween.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"

#include <gtest/gtest.h>

using namespace Platform::Engine;
using namespace Platform::Tween;

namespace {

// Tweens are started on the transform of a fresh object, the engine is run for a counted number of
// frames, and the animated values are read back. The engine is restarted for each test, so no
// object or tween carries over. Frame counts rest on 60 frames to a second: a tween of 1.0f ends
// on its 60th frame. Tweens end by finishing, by Kill or Complete, or by losing their target, and
// a task taken with AsTask succeeds or is canceled accordingly.
class TweenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Engine::Start();
        m_Object = GameObject::Create("Mover");
    }
    void TearDown() override { Engine::Shutdown(); }
    static void Frames(int n) { Engine::Run(n); }
    std::shared_ptr<Transform> T() const { return m_Object->transform(); }
    std::shared_ptr<GameObject> m_Object;
};

TEST_F(TweenTest, AMoveReachesItsEndOnTheLastFrameOfItsDuration)
{
    auto tween = Tween::DOMove(T(), {60, 0, 0}, 1.0f);
    tween->SetEase(Ease::Linear);
    int completed = 0;
    tween->OnComplete([&] { ++completed; });
    Frames(30);
    // Half of the 60 frames at a linear ease gives half of 60; the tolerance allows for rounding
    // in the summed frame times.
    EXPECT_NEAR(T()->position().x, 30.0f, 1e-3f);
    Frames(29);
    EXPECT_LT(T()->position().x, 60.0f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    // The end value is compared without the wider tolerance used midway, since a finished tween
    // must land on its target.
    EXPECT_FLOAT_EQ(T()->position().x, 60.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DelaysLoopsAndEases)
{
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutBack, Ease::InOutBounce, Ease::OutElastic}) {
        // Eases that overshoot or bounce on the way must still start at 0 and end at 1.
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
    }
    EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
    auto y = Tween::DOMoveY(T(), 10, 0.5f);
    // The delay takes 30 frames and each of the two loops 30 more, so the steps below add up to
    // 90: 29 + 1 + 30 + 15 + 15.
    y->SetDelay(0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(29);
    EXPECT_FLOAT_EQ(T()->position().y, 0.0f); // still waiting
    Frames(1);
    EXPECT_NEAR(T()->position().y, 0.0f, 1e-3f); // just started
    Frames(30);
    EXPECT_FLOAT_EQ(T()->position().y, 10.0f); // end of the first loop, exactly
    Frames(15);
    EXPECT_NEAR(T()->position().y, 5.0f, 1e-3f); // on its way back
    Frames(15);
    EXPECT_FLOAT_EQ(T()->position().y, 0.0f);
    EXPECT_TRUE(y->IsComplete());
    // Incremental loops add the change each time.
    auto s = Tween::DOScale(T(), 2.0f, 0.25f);
    s->SetLoops(3, LoopType::Incremental);
    // Three loops of 15 frames each; the change from 1 to 2 is added every time, so the scale goes
    // 1, 2, 3, 4.
    Frames(45);
    EXPECT_FLOAT_EQ(T()->localScale().x, 4.0f);
}

TEST_F(TweenTest, KillAndCompleteByTarget)
{
    auto a = Tween::DOMoveX(T(), 100, 1.0f);
    auto b = Tween::DOScale(T(), 3.0f, 1.0f);
    auto other = GameObject::Create("Other");
    auto c = Tween::DOMoveX(other->transform(), 50, 1.0f);
    Frames(10);
    // Counts the move and the scale on this transform; c has another target and goes on. The end
    // values are there without running another frame.
    EXPECT_EQ(Tween::Complete(T()), 2);
    EXPECT_FLOAT_EQ(T()->position().x, 100.0f);
    EXPECT_FLOAT_EQ(T()->localScale().x, 3.0f);
    EXPECT_TRUE(c->IsActive());
    // Taken before the kill, which must leave the object where it was and not move it to its end.
    const float x = other->transform()->position().x;
    EXPECT_EQ(Tween::Kill(other->transform()), 1);
    Frames(10);
    EXPECT_FLOAT_EQ(other->transform()->position().x, x);
    EXPECT_EQ(Tween::Kill(other->transform()), 0);
    // A float tween is its own target.
    float value = 0;
    auto f = Tween::To(0, 1, 1.0f, [&](float v) { value = v; });
    Frames(30);
    EXPECT_GT(value, 0.0f);
    // The second argument completes the tween before it is removed, so the value goes to 1 and
    // does not stay partway.
    EXPECT_EQ(Tween::Kill(f.get(), true), 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, AwaitingCompletesOnCompletionAndCancelsOnKill)
{
    auto done = Tween::DOMoveX(T(), 1, 0.1f)->AsTask();
    auto killed = Tween::DOMoveY(T(), 1, 1.0f);
    auto killedTask = killed->AsTask();
    // 0.1 s is 6 frames, enough for the first tween but not for the one that lasts a second.
    Frames(6);
    EXPECT_TRUE(done.IsSucceeded());
    EXPECT_FALSE(killedTask.IsCompleted());
    killed->Kill();
    EXPECT_TRUE(killedTask.IsCanceled());
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweens)
{
    auto canvas = GameObject::Create("C", nullptr, TransformKind::Rect);
    auto group = canvas->AddComponent<Platform::UI::CanvasGroup>();
    auto image = canvas->AddComponent<Platform::UI::Image>();
    auto fade = Tween::DOFade(group, 0.0f, 1.0f);
    auto imageFade = Tween::DOFade(std::static_pointer_cast<Platform::UI::Graphic>(image), 0.0f, 1.0f);
    auto jump = Tween::DOJump(T(), {10, 0, 0}, 5, 2, 1.0f);
    // Taken while the tween is alive, so that its cancellation can be seen after the target is
    // gone.
    auto jumpTask = jump->AsTask();
    Frames(15);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_LT(image->color().a, 1.0f);
    EXPECT_GT(T()->position().y, 0.0f); // in the air
    GameObject::Destroy(m_Object);
    // The canvas object carries both the group and the image, so this removes the targets of both
    // fades.
    GameObject::Destroy(canvas);
    Frames(2);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_FALSE(jump->IsActive());
    EXPECT_TRUE(jumpTask.IsCanceled());
    // Losing the target ends a tween without completing it, as the canceled task also shows.
    EXPECT_FALSE(jump->IsComplete());
    EXPECT_THROW(Tween::DOMove(nullptr, {}, 1.0f), std::invalid_argument);
}

} // namespace
