// The click effect with scripted touches, headless: a held touch keeps one form that follows the
// finger; a release closes it a second later; a touch within that second cancels the close and
// restarts the particles; mouse clicks show nothing; and the particle effect itself.
#include "../../Main.Runtime/UI/FormTestSupport.h"

#include "App/BuiltInAssemblies.h"
#include "HotfixFramework.Runtime/UI/ClickEffect.h"
#include "HotfixFramework.Runtime/UI/UIClickEffect.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/UI/ParticleSystem.h"

#include <fstream>
#include <sstream>

using namespace HotfixFramework::Runtime;
using HotfixCommon::EUIFormId;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Input;
using Platform::Engine::InputEvent;
using Platform::Engine::InputEventType;

namespace {

// Feeds queued touch events to ClickEffect frame by frame and watches the form it opens, moves and
// closes. The fixture copies the shipped prefab into the test's asset folder, starts the framework
// and then adds the component. Events wait in a queue until Engine::Run processes them, so each
// check follows at least one frame. Times are counted in frames, 60 to the second, which turns the
// one-second close delay into 60 frames. The last test drives the particle system directly with
// Simulate.
constexpr int kFramesPerSecond = 60;

class ClickEffectTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Main::Runtime::LoadBuiltInAssemblies();
        const std::string relative = "BaseAssets/UI/UIForms/UIClickEffect/UIClickEffect.prefab.json";
        std::ifstream in(std::filesystem::path(QUORVALE_SHARE_DIR) / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that cannot be opened gives empty text, so a wrong path stops the test here and
        // not later as a form that never appears.
        ASSERT_FALSE(text.str().empty());
        WriteAsset(relative, text.str());
        StartFramework();
        m_Effect = GameObject::Create("ClickEffect")->AddComponent<ClickEffect>();
    }
    // Always finger 0, so a down, its moves and its up belong to one touch. Nothing happens until
    // the next frame runs.
    static void touch(InputEventType type, float x, float y)
    {
        InputEvent e;
        e.Type = type;
        e.FingerId = 0;
        e.Position = {x, y};
        Input::QueueEvent(e);
    }
    // Null when no such form is open, so tests assert the result before using it.
    std::shared_ptr<UIClickEffect> form() const
    {
        auto logic = UIExtension::GetUIForm(*UI, EUIFormId::UIClickEffect);
        return std::dynamic_pointer_cast<UIClickEffect>(logic);
    }
    // Counts all instances of the asset, because GetUIForm returns just one and would not reveal a
    // second form.
    size_t formCount() const
    {
        return UI
            ->GetUIForms(
                UIExtension::GetUIAssetName(*HotfixCommon::ConstantUI::GetUIFormInfo(EUIFormId::UIClickEffect)))
            .size();
    }
    std::shared_ptr<ClickEffect> m_Effect;
};

TEST_F(ClickEffectTest, AHeldTouchKeepsOneFormFollowingTheFinger)
{
    touch(InputEventType::TouchDown, 200, 300);
    Engine::Run(3);
    auto effect = form();
    ASSERT_TRUE(effect);
    EXPECT_EQ(m_Effect->clickEffect, effect);
    // Backends give touches y down; the effect sits at the touch in canvas coordinates (y up).
    const auto at = Input::FromScreenTopLeft({200, 300});
    EXPECT_FLOAT_EQ(effect->transform()->position().x, at.x);
    EXPECT_FLOAT_EQ(effect->transform()->position().y, at.y);
    EXPECT_TRUE(effect->particle->isPlaying());
    EXPECT_TRUE(effect->particle->trails().enabled) << "the trail comes on a frame after the move";
    // 18 steps of 10 frames make three seconds, well beyond the close delay, so a close started by
    // mistake would show. The last step puts the finger at 200 + 180 = 380.
    for (int step = 1; step <= 3 * kFramesPerSecond / 10; ++step) {
        touch(InputEventType::TouchMove, 200.0f + step * 10.0f, 300);
        Engine::Run(10);
    }
    EXPECT_EQ(formCount(), 1u);
    EXPECT_EQ(form(), effect);
    EXPECT_FLOAT_EQ(effect->transform()->position().x, 200.0f + 18 * 10.0f);
    EXPECT_FALSE(effect->ClosePending());
}

TEST_F(ClickEffectTest, AReleaseClosesASecondLaterUnlessATouchComesBack)
{
    touch(InputEventType::TouchDown, 100, 100);
    Engine::Run(5);
    auto effect = form();
    ASSERT_TRUE(effect);
    // Makes sure particles are alive before the release, so the later restart has something to
    // start over from.
    effect->particle->Simulate(0.2f);
    ASSERT_FALSE(effect->particle->particles().empty());
    touch(InputEventType::TouchUp, 100, 100);
    Engine::Run(2);
    EXPECT_TRUE(effect->ClosePending());
    EXPECT_FALSE(effect->particle->trails().enabled);
    // The component gives up its serial at the release, while the form itself stays open until the
    // delayed close.
    EXPECT_EQ(m_Effect->effectSerialID, 0);
    Engine::Run(2);
    EXPECT_FALSE(effect->particle->trails().enabled) << "the last touch's trail switch does not come after the release";

    // Touching again half a second later: the close is cancelled, the particles restart.
    Engine::Run(kFramesPerSecond / 2);
    // 34 frames have passed since the release, so the close is still waiting and can be cancelled.
    touch(InputEventType::TouchDown, 400, 100);
    Engine::Run(1);
    EXPECT_FALSE(effect->ClosePending());
    // The limit is one and a half frames, 0.025 s. Without a restart the time would be above the
    // 0.2 s simulated earlier.
    EXPECT_LT(effect->particle->time, 1.5f / kFramesPerSecond) << "restarted from 0 in this frame";
    EXPECT_TRUE(effect->particle->isPlaying());
    // This goes past the moment at which the first close would have run.
    Engine::Run(kFramesPerSecond);
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::UIClickEffect)) << "the cancelled close never runs";
    EXPECT_FLOAT_EQ(effect->transform()->position().x, 400.0f);

    // Released for a full second: the form closes.
    touch(InputEventType::TouchUp, 400, 100);
    // At 55 frames the form must still be open and at 65 it must be gone; the margin on both sides
    // allows for a frame of delay.
    Engine::Run(kFramesPerSecond - 5);
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::UIClickEffect));
    Engine::Run(10);
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UIClickEffect));
}

TEST_F(ClickEffectTest, MouseInputIsNoTouch)
{
    InputEvent e;
    e.Type = InputEventType::MouseButtonDown;
    e.Position = {300, 300};
    Input::QueueEvent(e);
    // Several frames are run so that a form opened with some delay would be noticed too.
    Engine::Run(5);
    EXPECT_FALSE(ClickEffect::isTouchScreen());
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UIClickEffect));
    EXPECT_EQ(m_Effect->effectSerialID, 0);
}

TEST_F(ClickEffectTest, ParticlesEmitAtTheirRateShrinkAndLeaveWithTheirLifetime)
{
    auto go = GameObject::Create("Particles", nullptr, Platform::Engine::TransformKind::Rect);
    auto ps = go->AddComponent<Platform::UI::ParticleSystem>();
    ps->emissionRate = 10;
    ps->startLifetime = 0.5f;
    ps->Play();
    // At 10 per second the particles come at 0.1, 0.2 and 0.3 s, and the oldest is 0.25 s old,
    // well under its lifetime of 0.5 s.
    ps->Simulate(0.35f); // three emitted
    EXPECT_EQ(ps->particles().size(), 3u);
    EXPECT_EQ(ps->mesh().currentVertCount(), 12) << "a quad per particle, no trails";
    ps->trails().enabled = true;
    // The short step reaches 0.36 s, before a fourth particle is due, so only the tails are new:
    // 12 + 9 = 21 vertices.
    ps->Simulate(0.01f);
    EXPECT_EQ(ps->mesh().currentVertCount(), 3 * 4 + 3 * 3) << "and a tail per particle";
    ps->Stop();
    // A plain Stop ends the emission but lets living particles finish. After 0.6 s even the
    // youngest has outlived its 0.5 s.
    ps->Simulate(0.6f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    ps->Simulate(0.15f);
    // This variant removes the particle emitted at 0.1 s as well, so the system counts as stopped
    // without another step.
    ps->Stop(Platform::UI::ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    GameObject::DestroyImmediate(go);
}

} // namespace
