// The accounting and settings menus in a running game, the accounting menu's videos through a
// scripted ad service: the gift until it paid out once (kept by the save), the commissions rolled
// once per standing team, the failure notice; saving with its notice only after a real save, the
// music switch, the gift code and the way back to the start menu.
#include "MenuCommandsTestSupport.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"
#include "HotfixGamePlay/Commands/AgencyMenuCommands.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/DartStore.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/OpenInputTextParam.h"
#include "Platform/Core/Random.h"

#include <tuple>

namespace MenuTests {
namespace {

using EventCommandsTests::EventCounter;
using HotfixFramework::Runtime::SoundComponentExtension;
using HotfixGamePlay::Escort::DartStoreMgr;
using Strings = std::vector<std::string>;

const Strings kFullMenu = {"<sprite=0>助力礼包", "<sprite=0>刷新镖务委托"};
const Strings kRefreshOnly = {"<sprite=0>刷新镖务委托"};
constexpr const char* kFailed = "奖励视频播放失败，请稍后再试";

class AgencyMenusTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        Ads = std::make_shared<ScriptedAds>();
        auto command = std::dynamic_pointer_cast<HotfixGamePlay::Commands::OpenAccountingMenu>(
            HotfixGamePlay::Expression::ExpressionCommandResolver::Find("OpenAccountingMenu"));
        ASSERT_TRUE(command);
        command->SetAdService(Ads);
        Gift = Replace("ReceiveItem");
    }

    // The offers of the city's commission store, as (destination, value, rule).
    static std::vector<std::tuple<int32_t, int32_t, int32_t>> Offers(int32_t placeId)
    {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> offers;
        for (const auto& dart : DartStoreMgr::Instance().GetDartStore(placeId)->darts) {
            offers.emplace_back(dart->toID, dart->DartValue, dart->dartRuleID);
        }
        return offers;
    }
    static void Reseed() { Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(4242)); }
    bool GiftTaken() const { return Game->dartBaseConfig()->firstAdRewarded; }
    Platform::Framework::SoundComponent& Sound() const { return *HotfixFramework::Runtime::GameEntry::Sound(); }

    std::shared_ptr<ScriptedAds> Ads;
    std::shared_ptr<CommandRecorder> Gift;
};

TEST_F(AgencyMenusTest, TheGiftIsOfferedUntilAWatchedVideoPaysItOnceAndTheSaveKeepsThat)
{
    Open("OpenAccountingMenu");
    EXPECT_EQ(Title(), "操作");
    EXPECT_EQ(Choices(), kFullMenu);

    // Closed without paying out, or paid without the watched-through flag: nothing is granted.
    Pick("<sprite=0>助力礼包");
    Ads->Close();
    EXPECT_EQ(Ads->Removed, Strings{"视频奖励"});
    Open("OpenAccountingMenu");
    Pick("<sprite=0>助力礼包");
    Ads->Reward(false);
    Frames(2);
    EXPECT_TRUE(Gift->Calls.empty());
    EXPECT_FALSE(GiftTaken());
    Open("OpenAccountingMenu");
    EXPECT_EQ(Choices(), kFullMenu);

    Pick("<sprite=0>助力礼包");
    ToastForm::Reset();
    Ads->Reward();
    Frames(2);
    ASSERT_EQ(Gift->Calls.size(), 1u);
    std::vector<int32_t> pairs;
    for (const auto& value : *Gift->Calls[0].args) {
        pairs.push_back(Platform::Core::Convert::ToInt32(value));
    }
    EXPECT_EQ(pairs, (std::vector<int32_t>{10000, 2000, 100101, 10, 3001003, 6}));
    EXPECT_TRUE(GiftTaken());
    EXPECT_EQ(ToastForm::Texts, Strings{"已领取"});
    EXPECT_EQ(Ads->Removed.back(), "视频奖励");
    Open("OpenAccountingMenu");
    EXPECT_EQ(Choices(), kRefreshOnly);
    Dialog()->Cancel();
    Frames(2);

    const auto slot = Game->currentSave;
    ASSERT_TRUE(Game->SaveGameAndWait());
    Game->GameEnd();
    Frames(2);
    ASSERT_TRUE(Game->LoadGameEntry(slot, HotfixGamePlay::Life::LifeEngine::ReadSaveEntry(*slot)).IsSucceeded());
    EXPECT_TRUE(GiftTaken());
    Open("OpenAccountingMenu");
    EXPECT_EQ(Choices(), kRefreshOnly);
}

// The gift's entry stays on the menu until a video pays out, so it can be picked again while its
// video is under way: no second video starts, and however often the payout is reported, or an
// entry picked on a menu shown before it, the gift is granted once.
TEST_F(AgencyMenusTest, AGiftVideoUnderWayStartsNoSecondAndTheGiftIsGrantedOnce)
{
    // A video closed without paying out is over: the next pick plays another.
    Open("OpenAccountingMenu");
    Pick("<sprite=0>助力礼包");
    EXPECT_EQ(Ads->Plays, 1);
    Ads->Close();
    Open("OpenAccountingMenu");
    Pick("<sprite=0>助力礼包");
    EXPECT_EQ(Ads->Plays, 2);

    Open("OpenAccountingMenu");
    EXPECT_EQ(Choices(), kFullMenu) << "nothing paid out yet";
    Pick("<sprite=0>助力礼包");
    EXPECT_EQ(Ads->Plays, 2) << "no second video while one is under way";

    Open("OpenAccountingMenu");
    ToastForm::Reset();
    Ads->Reward();
    Ads->Reward();
    Frames(2);
    EXPECT_EQ(Gift->Calls.size(), 1u);
    EXPECT_EQ(ToastForm::Texts, Strings{"已领取"});
    EXPECT_TRUE(GiftTaken());
    // The menu on screen was built before the payout and still offers the gift.
    ASSERT_EQ(Choices(), kFullMenu);
    Pick("<sprite=0>助力礼包");
    Frames(2);
    EXPECT_EQ(Ads->Plays, 2);
    EXPECT_EQ(Gift->Calls.size(), 1u);
}

TEST_F(AgencyMenusTest, TheRefreshRollsTheCommissionsOfEachStandingTeamsCityOncePerTeam)
{
    // Two teams in one city, one on the road.
    Lead->curPlace = Tables->TbPlace->Get(10001);
    Team("二队", false, false, 10001);
    auto travelling = Team("在途", false, false, 10003);
    travelling->curPlace = nullptr;
    const auto third = Offers(10003);

    Open("OpenAccountingMenu");
    Pick("<sprite=0>刷新镖务委托");
    ToastForm::Reset();
    // The rolls draw from the game's random source: from one seed, what the payout leaves of it
    // tells how many rolls it made.
    Reseed();
    Ads->Reward();
    const float after = Platform::Core::Random::Default().Value();
    Frames(2);
    EXPECT_EQ(ToastForm::Texts, Strings{"已刷新"});
    EXPECT_EQ(Ads->Removed, Strings{"视频奖励"});
    EXPECT_EQ(Offers(10003), third);
    EXPECT_FALSE(Offers(10001).empty());
    const auto drawAfterRolls = [&](int times) {
        Reseed();
        for (int i = 0; i < times; ++i) {
            DartStoreMgr::Instance().GetDartStore(10001)->Refresh(*Game->lifeTime(), true);
        }
        return Platform::Core::Random::Default().Value();
    };
    EXPECT_EQ(drawAfterRolls(2), after);
    EXPECT_NE(drawAfterRolls(1), after);

    // No team at a place: nothing is rolled, and the notice still comes.
    for (const auto& team : Store().Teams()) {
        team->curPlace = nullptr;
    }
    const auto before = Offers(10001);
    Open("OpenAccountingMenu");
    Pick("<sprite=0>刷新镖务委托");
    ToastForm::Reset();
    Ads->Reward();
    Frames(2);
    EXPECT_EQ(Offers(10001), before);
    EXPECT_EQ(ToastForm::Texts, Strings{"已刷新"});
}

TEST_F(AgencyMenusTest, AVideoThatDoesNotPlayOrBreaksOffGivesTheFailureNoticeAndNoReward)
{
    Game->dartBaseConfig()->firstAdRewarded = true;
    const auto before = Offers(10004);

    Ads->Ready = false;
    Open("OpenAccountingMenu");
    Pick("<sprite=0>刷新镖务委托");
    Frames(2);
    EXPECT_EQ(ToastForm::Texts, Strings{kFailed});
    EXPECT_EQ(Ads->Plays, 1);

    // Shown, then broken off: the notice, no refresh.
    Ads->Ready = true;
    ToastForm::Reset();
    Open("OpenAccountingMenu");
    Pick("<sprite=0>刷新镖务委托");
    Ads->Fail();
    Frames(2);
    EXPECT_EQ(ToastForm::Texts, Strings{kFailed});
    EXPECT_EQ(Offers(10004), before);
    EXPECT_TRUE(Gift->Calls.empty());
}

TEST_F(AgencyMenusTest, WithoutThePublishersAdPoolNoVideoPlays)
{
    ASSERT_FALSE(HotfixFramework::Runtime::GameEntry::LumoAd());
    auto command = std::dynamic_pointer_cast<HotfixGamePlay::Commands::OpenAccountingMenu>(
        HotfixGamePlay::Expression::ExpressionCommandResolver::Find("OpenAccountingMenu"));
    command->SetAdService(nullptr);
    Open("OpenAccountingMenu");
    Pick("<sprite=0>助力礼包");
    EXPECT_EQ(ToastForm::Texts, Strings{kFailed});
    EXPECT_FALSE(GiftTaken());
    EXPECT_EQ(Ads->Plays, 0);
}

TEST_F(AgencyMenusTest, SavingSaysSavedOnlyWhenTheGameWasWritten)
{
    SoundComponentExtension::LoadSoundGroupSettings(Sound(), "Music");
    Open("OpenSettingMenu");
    EXPECT_EQ(Title(), "操作");
    EXPECT_EQ(Choices(), (Strings{"保存游戏", "兑换码", "关闭BGM", "返回开始菜单"}));
    const auto slot = Game->currentSave;
    Pick("保存游戏");
    SettleSaves();
    EXPECT_EQ(ToastForm::Texts, Strings{"保存成功"});
    const auto entry = HotfixGamePlay::Life::LifeEngine::ReadSaveEntry(*slot);
    EXPECT_TRUE(entry);

    // No game in a slot: nothing is written, and the player is told so.
    ToastForm::Reset();
    Game->currentSave = nullptr;
    Open("OpenSettingMenu");
    Pick("保存游戏");
    SettleSaves();
    EXPECT_EQ(ToastForm::Texts, Strings{"保存失败"});
    Game->currentSave = slot;
}

TEST_F(AgencyMenusTest, TheMusicEntryShowsAndFlipsTheStoredMute)
{
    SoundComponentExtension::LoadSoundGroupSettings(Sound(), "Music");
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "playing");
        Open("OpenSettingMenu");
        const auto label = Choices().at(2);
        EXPECT_EQ(label, muted ? "开启BGM" : "关闭BGM");
        Pick(label);
        EXPECT_EQ(SoundComponentExtension::IsMuted(Sound(), "Music"), !muted);
        EXPECT_EQ(LifeEngineTests::LifeEngineTest::Store().GetBool("Setting.MusicMuted", muted), !muted);
    }
}

TEST_F(AgencyMenusTest, TheGiftCodeIsTypedIntoTheTextInputAndRedeemedAsTyped)
{
    auto redeem = Replace("DoGiftCode");
    Open("OpenSettingMenu");
    Pick("兑换码");
    ASSERT_EQ(TextInput::Opened.size(), 1u);
    const auto param = TextInput::Opened[0].As<HotfixGamePlay::UI::OpenInputTextParam>();
    ASSERT_TRUE(param);
    EXPECT_EQ(param->title, "兑换码");
    EXPECT_EQ(param->label, "输入口令领取奖励");
    EXPECT_EQ(param->placeholder, "输入口令");
    EXPECT_EQ(param->maxLength, 32);
    for (const std::string code : {"", "QV2027"}) {
        param->onConfirm(code);
    }
    ASSERT_EQ(redeem->Calls.size(), 2u);
    EXPECT_EQ(redeem->Calls[0].data, "");
    EXPECT_EQ(redeem->Calls[1].data, "QV2027");
    EXPECT_EQ(redeem->Calls[1].args, nullptr);
}

TEST_F(AgencyMenusTest, BackToTheStartMenuSavesTheGameAsItStandsAndThenEndsIt)
{
    EventCounter ended(*Messenger, HotfixGamePlay::EventName::GAME_END);
    const auto slot = Game->currentSave;
    SetMoney(1234);
    Open("OpenSettingMenu");
    Pick("返回开始菜单");
    SettleSaves();
    EXPECT_EQ(ended.Count, 1);
    EXPECT_FALSE(Game->isReady);
    const auto entry = HotfixGamePlay::Life::LifeEngine::ReadSaveEntry(*slot);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(Game->LoadGameEntry(slot, entry).IsSucceeded());
    EXPECT_EQ(Money(), 1234);
}

} // namespace
} // namespace MenuTests
