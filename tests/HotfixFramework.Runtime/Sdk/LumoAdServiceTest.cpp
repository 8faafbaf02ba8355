// The rewarded-video pool over the local stand-in: start-up configuration and privacy answers, the
// upkeep (a load on every 60th frame, one at a time, up to 4 ready, a name clash skipping its
// turn), load errors, playing with the caller's listener within 15 waits of 100 ms, and the
// reward raised only for a watched video.
#include "SdkTestSupport.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "Platform/Core/Random.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Sdk/LocalLumoAdSdk.h"

#include <nlohmann/json.hpp>

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::LumoAdService;
using HotfixFramework::Runtime::LumoLumoService;
using Platform::Sdk::LocalLumoAdSdk;
using Platform::Sdk::LocalVideoOutcome;
using Platform::Sdk::LumoRewardVideoAd;

namespace {

class LumoAdServiceTest : public SdkTests::SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        // The fixed seed makes the draws of tests without a script the same on each run.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        Account = Holder->AddComponent<LumoLumoService>();
        LumoLumoService::Settings accountSettings;
        accountSettings.ClientId = "abcdefghij12345678";
        // This id comes back as the UserId of the ad requests while the account is signed in.
        accountSettings.Local.ObjectId = "obj-7";
        Account->SetSettings(accountSettings);
        Account->Initialize();
        Ads = Holder->AddComponent<LumoAdService>();
    }
    void TearDown() override
    {
        // A seeded source again (the scripted one of a test would refuse later draws).
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        Ads = nullptr;
        Account = nullptr;
        SdkTest::TearDown();
    }
    std::shared_ptr<LocalLumoAdSdk> Use(Platform::Sdk::LocalAdAnswers answers)
    {
        LumoAdService::Settings settings;
        settings.MediaId = "1234567";
        settings.MediaKey = "KEYkeyKEYkeyKEYkeyKEYkeyKEYkeyKEYkeyKEYkeyKEYkeyKEYkeyKEYkeyKEYk";
        settings.SpaceId = "7654321";
        settings.Local = answers;
        Ads->SetSettings(settings);
        return std::dynamic_pointer_cast<LocalLumoAdSdk>(Ads->Sdk());
    }
    // Ticks must be asked for in rising order: a counter already past the target skips the loop
    // and fails the assertion. The cap of 2000 frames ends the loop when the upkeep never starts
    // counting. A failed ASSERT leaves only this helper, and the calling test goes on.
    void StepToTick(int tick)
    {
        for (int i = 0; i < 2000 && Ads->UpdateTick() < tick; ++i) {
            Step(1);
        }
        ASSERT_EQ(Ads->UpdateTick(), tick);
    }
    // Replaces the global source, so the draws have to be queued before the service makes its
    // first one. The returned pointer also lets a test check how many planned draws are left.
    std::shared_ptr<Platform::Core::ScriptedRandom> Script()
    {
        auto script = std::make_shared<Platform::Core::ScriptedRandom>();
        Platform::Core::Random::SetDefault(script);
        return script;
    }
    std::shared_ptr<LumoLumoService> Account;
    std::shared_ptr<LumoAdService> Ads;
};

TEST_F(LumoAdServiceTest, StartUpPassesTheConfigurationAndAPrivacyControllerThatAllowsNothing)
{
    auto sdk = Use({});
    Ads->Initialize();
    const auto& config = sdk->Config();
    EXPECT_EQ(config.MediaId, "1234567");
    EXPECT_EQ(config.MediaName, "Quorvale_激励广告");
    EXPECT_EQ(config.MediaVersion, "1");
    EXPECT_EQ(config.Channel, "lumolumo");
    EXPECT_EQ(config.LumoClientId, "abcdefghij12345678");
    EXPECT_FALSE(config.DebugLog);
    EXPECT_FALSE(config.ShakeEnabled);
    auto controller = sdk->Controller();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->IsCanUseLocation() || controller->IsCanUsePhoneState() ||
                 controller->IsCanUseWifiState() || controller->IsCanUseWriteExternal() ||
                 controller->IsCanUseAppList() || controller->IsCanUseAndroidId());
    // The four strings are joined, so one comparison with the empty string proves that each of
    // them is empty.
    EXPECT_EQ(controller->GetDevImei() + controller->GetDevOaid() + controller->GetLocation() +
                  controller->GetCustomUser(),
              "");
    // The configuration is handed over inside Initialize, but the flag waits for the callback,
    // which needs frames to arrive.
    EXPECT_FALSE(Ads->Initialized());
    Step(2);
    EXPECT_TRUE(Ads->Initialized()) << "the SDK's start-up callback";
    EXPECT_EQ(GameEntry::LumoAd(), Ads);
}

TEST_F(LumoAdServiceTest, TheUpkeepLoadsOneAdEverySixtiethFrameUpToFourReady)
{
    auto script = Script();
    // One draw per load: 10 to 13 become reward_0010 to reward_0013. The expected name below is
    // built from 9 + n behind two fixed zeros, which works only while the draws have two digits.
    script->QueueInt(10).QueueInt(11).QueueInt(12).QueueInt(13);
    Platform::Sdk::LocalAdAnswers answers;
    answers.LoadDelayFrames = 5;
    auto sdk = Use(answers);
    // 120 frames would cover two load turns if the counter were running.
    Step(120);
    EXPECT_EQ(Ads->UpdateTick(), 0) << "nothing before the SDK has started";
    EXPECT_TRUE(sdk->CreatedAds().empty());

    Ads->Initialize();
    for (int n = 1; n <= 4; ++n) {
        // One tick before the turn the previous ad is ready, since its 5-frame delay ends long
        // before the 60-frame gap does. For n = 2 that means tick 119 with one ad created and one
        // ready, then tick 120 with two created and one loading.
        StepToTick(60 * n - 1);
        EXPECT_EQ(sdk->CreatedAds().size(), size_t(n - 1)) << "before tick " << 60 * n;
        EXPECT_EQ(Ads->ReadyCount(), n - 1);
        StepToTick(60 * n);
        ASSERT_EQ(sdk->CreatedAds().size(), size_t(n)) << "at tick " << 60 * n;
        EXPECT_EQ(Ads->LoadingCount(), 1);
        const auto& request = sdk->CreatedAds().back()->Request();
        EXPECT_EQ(request.RewardName, "reward_00" + std::to_string(9 + n));
        EXPECT_EQ(request.SpaceId, "7654321");
        EXPECT_EQ(request.Extra, "{}");
        EXPECT_EQ(request.UserId, "obj-7");
        EXPECT_EQ(request.RewardCount, 1);
    }
    // Ticks 300, 360, 420, 480, 540 and 600 are six further turns. A full pool must skip them
    // before drawing a name, which the two script checks below confirm.
    StepToTick(600);
    EXPECT_EQ(Ads->ReadyCount(), 4);
    EXPECT_EQ(sdk->CreatedAds().size(), 4u) << "four ready: no more loads";
    EXPECT_EQ(script->PendingInts(), 0u);
    EXPECT_FALSE(Logged("ScriptedRandom")) << "no draw beyond the planned ones";
}

TEST_F(LumoAdServiceTest, ANameAlreadyPooledSkipsThatLoadAndAnAnonymousPlayerIsAnyuser)
{
    auto script = Script();
    // Tick 60 takes the first 14, tick 120 draws 14 again and clashes, and tick 180 takes 15. A
    // clash uses up its draw and its turn; there is no second draw within the same tick.
    script->QueueInt(14).QueueInt(14).QueueInt(15);
    // Signing out before the first load leaves no account id to put into the request.
    Account->Sdk()->Logout();
    Platform::Sdk::LocalAdAnswers answers;
    answers.LoadDelayFrames = 5;
    auto sdk = Use(answers);
    Ads->Initialize();
    StepToTick(60);
    ASSERT_EQ(sdk->CreatedAds().size(), 1u);
    EXPECT_EQ(sdk->CreatedAds()[0]->Request().UserId, "anyuser");
    StepToTick(120);
    EXPECT_EQ(sdk->CreatedAds().size(), 1u) << "reward_0014 is pooled already";
    StepToTick(180);
    ASSERT_EQ(sdk->CreatedAds().size(), 2u);
    EXPECT_EQ(sdk->CreatedAds()[1]->Request().RewardName, "reward_0015");
}

TEST_F(LumoAdServiceTest, ALoadErrorRemovesTheAdAndRemovingByListenerSparesReadyAds)
{
    Platform::Sdk::LocalAdAnswers answers;
    answers.LoadDelayFrames = 5;
    auto sdk = Use(answers);
    Ads->Initialize();
    // The load starts at tick 60 and is ready 5 frames later. Tick 70 leaves some slack and is
    // still well before the next turn at 120.
    StepToTick(70);
    ASSERT_EQ(Ads->ReadyCount(), 1);

    // The answers are changed on the running SDK, so the ad that is already ready is untouched and
    // only the next load fails.
    sdk->Answers().LoadFails = true;
    Ads->LoadRewardAd();
    ASSERT_EQ(Ads->PoolSize(), 2u);
    // Six frames outlast the 5-frame delay and end near tick 76, so the upkeep adds no ad that
    // would blur the count.
    Step(6);
    EXPECT_EQ(Ads->PoolSize(), 1u) << "the failed ad left the pool";
    EXPECT_EQ(Ads->ReadyCount(), 1);
    EXPECT_TRUE(Logged("Rewarded video load failed"));

    // A listener's ads that are ready stay.
    LumoAdService::RewardAdLoadListener stranger(Ads);
    Ads->RemoveAd(&stranger);
    EXPECT_EQ(Ads->PoolSize(), 1u);
}

// Events are kept in order of arrival. The handlers below hold a reference to this object, so it
// has to outlive the listener.
struct Recorded
{
    std::vector<std::string> Events;
};

std::shared_ptr<LumoAdService::RewardVideoInteractionListener>
recordingListener(const std::shared_ptr<LumoAdService>& ads, Recorded& out)
{
    // As the game's callers use it: reward and close remove the shown ad by its reward name.
    auto listener = std::make_shared<LumoAdService::RewardVideoInteractionListener>(ads);
    // The handlers hold the service weakly and so do not keep it alive. They use the locked
    // pointer directly, so the service must still exist when an event fires.
    std::weak_ptr<LumoAdService> weak = ads;
    listener->AdShowEvent.Add([&out](LumoRewardVideoAd&) { out.Events.push_back("show"); });
    listener->AdRewardEvent.Add([&out, weak](LumoRewardVideoAd& ad, bool verified, std::string name) {
        out.Events.push_back(std::string("reward ") + (verified ? "verified " : "") + name);
        weak.lock()->RemoveAd(ad.Request().RewardName);
    });
    listener->AdCloseEvent.Add([&out, weak](LumoRewardVideoAd& ad) {
        out.Events.push_back("close");
        // After a verified reward this is the second removal of the same name, so removing an
        // absent ad has to be harmless. For a skipped video it is the only removal by a handler.
        weak.lock()->RemoveAd(ad.Request().RewardName);
    });
    // Only records the event: when a video fails, the service itself has to take the ad out of the
    // pool.
    listener->AdErrorEvent.Add([&out](LumoRewardVideoAd&) { out.Events.push_back("error"); });
    listener->AdSkippedEvent.Add([&out](LumoRewardVideoAd&) { out.Events.push_back("skipped"); });
    return listener;
}

TEST_F(LumoAdServiceTest, PlayWithNothingLoadedStartsALoadAndShowsItWhenReadyInTime)
{
    auto script = Script();
    // The draw of 16 gives reward_0016, the name that the reward event reports at the end.
    script->QueueInt(16).QueueInt(0);
    Platform::Sdk::LocalAdAnswers answers;
    answers.LoadDelayFrames = 30; // half a second
    answers.VideoFrames = 10;
    auto sdk = Use(answers);
    Recorded recorded;
    auto play = Ads->PlayRewardVideoAd(recordingListener(Ads, recorded));
    ASSERT_TRUE(StepUntilDone(play, 120));
    ASSERT_TRUE(play.IsSucceeded());
    EXPECT_TRUE(play.Result());
    EXPECT_EQ(sdk->InitCount(), 1) << "the load started the SDK itself";
    EXPECT_EQ(sdk->CreatedAds().size(), 1u);
    // The play task ends when the video is shown, not when it is over. Reward and close follow
    // during the next 12 frames, which outlast the 10-frame video.
    EXPECT_EQ(recorded.Events, std::vector<std::string>{"show"});
    Step(12);
    EXPECT_EQ(recorded.Events, (std::vector<std::string>{"show", "reward verified reward_0016", "close"}));
    EXPECT_EQ(Ads->PoolSize(), 0u) << "the callers' handlers removed the shown ad";
}

TEST_F(LumoAdServiceTest, PlayGivesUpAfterFifteenWaitsWhenNoAdBecomesReady)
{
    Platform::Sdk::LocalAdAnswers answers;
    // Far longer than the whole wait of about 90 frames, so the ad cannot become ready in time.
    answers.LoadDelayFrames = 1000;
    auto sdk = Use(answers);
    Ads->Initialize();
    Step(2);
    Recorded recorded;
    auto play = Ads->PlayRewardVideoAd(recordingListener(Ads, recorded));
    // 15 waits of 100 ms at 1/60 s a frame: about 90 frames.
    Step(80);
    EXPECT_FALSE(play.IsCompleted());
    ASSERT_TRUE(StepUntilDone(play, 30));
    EXPECT_FALSE(play.Result());
    EXPECT_EQ(sdk->CreatedAds().size(), 1u) << "one load in flight, not one per wait";
    EXPECT_TRUE(recorded.Events.empty());
}

TEST_F(LumoAdServiceTest, OnlyAWatchedVideoRaisesTheRewardAndAFailedOneLeavesThePool)
{
    struct Case
    {
        LocalVideoOutcome Outcome;
        std::vector<std::string> Events;
        size_t PoolAfter;
    };
    // The pool is empty after both outcomes, but by different routes: a skipped video still closes
    // and the close handler removes the ad, while a failed one raises no close.
    const Case cases[] = {
        {LocalVideoOutcome::Skipped, {"show", "skipped", "close"}, 0},
        {LocalVideoOutcome::Failed, {"show", "error"}, 0},
    };
    for (const auto& c : cases) {
        Platform::Sdk::LocalAdAnswers answers;
        answers.LoadDelayFrames = 2;
        answers.VideoFrames = 3;
        answers.Outcome = c.Outcome;
        Use(answers);
        Ads->Initialize();
        // Loading directly avoids waiting for a turn of the upkeep. Both cases together step about
        // 20 frames, so the 60th tick never adds an ad of its own.
        Ads->LoadRewardAd();
        Step(5);
        ASSERT_EQ(Ads->ReadyCount(), 1);
        Recorded recorded;
        auto play = Ads->PlayRewardVideoAd(recordingListener(Ads, recorded));
        ASSERT_TRUE(play.IsCompleted() && play.Result()) << "a ready ad shows at once";
        Step(5);
        EXPECT_EQ(recorded.Events, c.Events);
        EXPECT_EQ(Ads->PoolSize(), c.PoolAfter);
    }

    // An SDK that reports the reward unverified: no reward event.
    Recorded recorded;
    // The callback is called by hand, first with false and then with true and otherwise equal
    // arguments, so the flag alone decides whether the event is raised. The ad comes straight from
    // the SDK and was never pooled, so the handler's removal finds nothing.
    auto listener = recordingListener(Ads, recorded);
    auto ad = Ads->Sdk()->CreateRewardVideoAd({"1", "{}", "u", "reward_0011", 1});
    listener->OnRewardVerify(*ad, false, 1, "reward_0011", 0, "");
    EXPECT_TRUE(recorded.Events.empty());
    listener->OnRewardVerify(*ad, true, 1, "reward_0011", 0, "");
    EXPECT_EQ(recorded.Events, std::vector<std::string>{"reward verified reward_0011"});
}

TEST_F(LumoAdServiceTest, TemplatePropertiesChooseTheStandInsAnswers)
{
    LumoAdService::ReadProperties(*Ads, nlohmann::json{{"MediaId", "1111111"},
                                                       {"SpaceId", "2222222"},
                                                       {"LocalLoadDelayFrames", 7},
                                                       {"LocalVideoOutcome", "skipped"}});
    EXPECT_EQ(Ads->GetSettings().MediaId, "1111111");
    EXPECT_EQ(Ads->GetSettings().SpaceId, "2222222");
    // The SDK is asked for after the properties are read, so the Local values show up in its
    // answers, with the word "skipped" turned into the enum value.
    auto sdk = std::dynamic_pointer_cast<LocalLumoAdSdk>(Ads->Sdk());
    ASSERT_TRUE(sdk);
    EXPECT_EQ(sdk->Answers().LoadDelayFrames, 7);
    EXPECT_EQ(sdk->Answers().Outcome, LocalVideoOutcome::Skipped);
    // An unknown outcome word is an error rather than a silent fall back to a default.
    EXPECT_THROW(LumoAdService::ReadProperties(*Ads, nlohmann::json{{"LocalVideoOutcome", "maybe"}}),
                 Platform::Framework::TemplateError);
}

} // namespace
