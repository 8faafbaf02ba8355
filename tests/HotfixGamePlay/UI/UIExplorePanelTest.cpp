// The exploration form in a running game: what the cards say, starting an exploration, a team
// that explores already, and the paid and the rewarded refresh.
#include "UIEscortFormsTestSupport.h"

namespace {

using namespace EscortFormsTests;

// gtest builds a new fixture for each test, so every test here starts with its own scripted ad
// service and its play count at zero.
class UIExplorePanelTest : public EscortFormsTest
{
protected:
    // Presses the explore button of the card at this position in the shown list. The ASSERT leaves
    // only this helper when the row is missing; the calling test runs on, and its own checks then
    // fail as well.
    void ClickExplore(int index)
    {
        auto card = Row<Explore_Item>(ExploreForm()->m_VListS_Explore, index);
        ASSERT_TRUE(card) << index;
        Click(card->m_Btn_Explore);
    }
    // Has no effect until a test hands it to the open form with SetAdService, which must happen
    // before the refresh button is clicked.
    std::shared_ptr<AdsTests::ScriptedAds> Ads = std::make_shared<AdsTests::ScriptedAds>();
};

TEST_F(UIExplorePanelTest, CardsShowTheKindEventLevelAndDescription)
{
    // Kind 1 and danger level 3: the card must turn them into the kind's name and "三级".
    auto rule = ExploreRule(1, 3);
    // Set before the form opens. The name and the event text come from the event table, while this
    // text comes from the rule itself.
    rule->Description = "山中古洞";
    OpenExplore({rule});
    auto form = ExploreForm();
    ASSERT_TRUE(form);
    auto card = Row<Explore_Item>(form->m_VListS_Explore, 0);
    ASSERT_TRUE(card);
    const auto& event = Tables->TbEvent->Get(rule->EventId);
    EXPECT_EQ(TextOf(card->m_TxtM_Type), cfg::TbExploreRule::ExploreTypeName(1));
    // The comparison above would also hold for two empty strings, so the name is checked to be
    // there.
    EXPECT_FALSE(TextOf(card->m_TxtM_Type).empty());
    EXPECT_EQ(TextOf(card->m_TxtM_Name), event->Name);
    EXPECT_EQ(TextOf(card->m_TxtM_EvtDescription), event->Description);
    EXPECT_EQ(TextOf(card->m_TxtM_Level), "危险等级: 三级");
    EXPECT_EQ(TextOf(card->m_TxtM_Description), "山中古洞");
    EXPECT_EQ(TextOf(form->m_TxtM_Refresh), "花费500刷新");
}

TEST_F(UIExplorePanelTest, StartingAnExplorationTakesTheOfferOpensTheTeamListAndClosesTheOffers)
{
    const auto first = ExploreRule(4, 2, 0);
    const auto second = ExploreRule(4, 5, 1);
    OpenExplore({first, second});
    ClickExplore(0);

    EXPECT_EQ(Team->curState, TeamState::Explore);
    auto task = HotfixGamePlay::Escort::ExploreTaskMgr::Instance().getOngoingTask(Team);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->exploreTask->rule, first);
    EXPECT_EQ(task->exploreTask->ruleId, first->Id);
    EXPECT_FLOAT_EQ(task->exploreSpeed, 3.0f);
    // Only the taken offer leaves the store: of {first, second}, second remains.
    EXPECT_EQ(Game->lifeExplore()->Explores(), std::vector<ExploreRulePtr>{second});
    EXPECT_FALSE(RequestsOf(EUIFormId::UIRecruitedTeam).empty());
    // The offers were the team's, which explores now: their form goes, and no taken offer stays
    // listed under the team list.
    Frames(30);
    EXPECT_FALSE(IsOpen(EUIFormId::UIExplorePanel));
}

TEST_F(UIExplorePanelTest, ATeamThatExploresAlreadyIsRefusedAndTheOfferStays)
{
    // This exploration goes straight into the task manager, without the form. addTask has to
    // accept it, or the click below would meet a team that is free.
    const auto busy = ExploreRule(4, 1, 1);
    ASSERT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().addTask(
        HotfixGamePlay::Escort::OnGoingExploreTask::Create(busy, Team)));
    const auto offer = ExploreRule(4, 2, 0);
    OpenExplore({offer});
    // Drops what opening the form requested, so the toast and the form requests checked below come
    // from the click alone.
    Requests().clear();
    ClickExplore(0);

    EXPECT_EQ(Toasts(), std::vector<std::string>{Explore_Item::AlreadyExploring});
    EXPECT_EQ(Game->lifeExplore()->Explores(), std::vector<ExploreRulePtr>{offer});
    // The running task still holds its old rule: the refused offer neither replaced it nor joined
    // it.
    EXPECT_EQ(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().getOngoingTask(Team)->exploreTask->rule, busy);
    EXPECT_TRUE(RequestsOf(EUIFormId::UIRecruitedTeam).empty());
}

TEST_F(UIExplorePanelTest, APaidRefreshCostsFiveHundredCountsAndListsEveryOfferOfTheStore)
{
    struct Case
    {
        const char* what;
        int32_t coins;
        bool refreshed;
    };
    // 800 pays 500 and leaves 300, with the count going from 3 to 4. 499 is one short, so money
    // and count both stay.
    for (const Case& c : {Case{"enough money", 800, true}, Case{"short of money", 499, false}}) {
        SCOPED_TRACE(c.what);
        // Empties the purse first. Otherwise the 300 left by the first case plus 499 would make
        // 799, enough to pay, and the second case would not be short of money.
        Wallet->DiscardItem(Get(kCoin), Wallet->CountItem(Get(kCoin)));
        ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), c.coins));
        RefreshCount() = 3;
        const auto shown = ExploreRule(4);
        OpenExplore({shown});
        Requests().clear();
        Click(ExploreForm()->m_Btn_Refresh);

        EXPECT_EQ(Coins(), c.refreshed ? c.coins - 500 : c.coins);
        EXPECT_EQ(RefreshCount(), c.refreshed ? 4 : 3);
        if (c.refreshed) {
            // The store's own list now, of every exploration kind.
            EXPECT_EQ(ExploreForm()->explores(), Game->lifeExplore()->Explores());
        } else {
            // A refused refresh leaves the offers the form was opened with.
            EXPECT_EQ(ExploreForm()->explores(), std::vector<ExploreRulePtr>{shown});
            EXPECT_EQ(Toasts(), std::vector<std::string>{"银两不足"});
        }
        // Closed so that the next case opens the form with its own offer.
        CloseAll(EUIFormId::UIExplorePanel);
    }
}

TEST_F(UIExplorePanelTest, OnAndroidTheTenthRefreshAsksForAVideoWhichResetsTheCount)
{
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 5000));
    // Ten is the count that matters on Android. Here the platform is not yet forced, so the click
    // pays: 5000 becomes 4500 and the count 11.
    RefreshCount() = 10;
    // Elsewhere the button always pays.
    OpenExplore({ExploreRule(4)});
    EXPECT_EQ(TextOf(ExploreForm()->m_TxtM_Refresh), "花费500刷新");
    Click(ExploreForm()->m_Btn_Refresh);
    EXPECT_EQ(RefreshCount(), 11);
    EXPECT_EQ(Coins(), 4500);
    CloseAll(EUIFormId::UIExplorePanel);

    // The platform and the count are both set before the form opens, because the label is expected
    // to ask for the video before any click.
    Platform::Engine::RuntimePlatform::Force(Platform::Engine::RuntimePlatform::Android);
    RefreshCount() = 10;
    OpenExplore({ExploreRule(4)});
    auto form = ExploreForm();
    form->SetAdService(Ads);
    EXPECT_EQ(TextOf(form->m_TxtM_Refresh), "看广告刷新");
    Click(form->m_Btn_Refresh);
    EXPECT_EQ(Coins(), 4500) << "the video takes the place of the payment";
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    EXPECT_EQ(dialog->Line->title, "提示");
    EXPECT_EQ(dialog->Line->text, "金币刷新次数达到刷新上限，可观看广告重置次数");
    ASSERT_EQ(dialog->Line->choices.size(), 2u);
    // The first choice accepts the video. The refresh itself waits for the reward, which the test
    // gives by hand below.
    dialog->Choose(0);
    Frames(4);
    ASSERT_EQ(Ads->Plays, 1);
    Requests().clear();
    Ads->Reward();
    Frames(2);

    // The count returns to 0 instead of going on to 11, so the label offers the paid refresh
    // again.
    EXPECT_EQ(RefreshCount(), 0);
    EXPECT_EQ(TextOf(form->m_TxtM_Refresh), "花费500刷新");
    EXPECT_EQ(form->explores(), Game->lifeExplore()->Explores());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"已刷新"});
    // Comparing the whole list demands exactly one removal, under this name.
    EXPECT_EQ(Ads->Removed, std::vector<std::string>{"视频奖励"});
}

TEST_F(UIExplorePanelTest, AVideoThatDoesNotPlayShowsItsNoticeAndKeepsTheCount)
{
    Platform::Engine::RuntimePlatform::Force(Platform::Engine::RuntimePlatform::Android);
    // 12 lies past the limit of ten: the video is asked for from ten on, not at ten alone.
    RefreshCount() = 12;
    OpenExplore({ExploreRule(4)});
    auto form = ExploreForm();
    form->SetAdService(Ads);
    // Set before the click; the question must still appear, and the failure shows only after the
    // player accepts.
    Ads->Ready = false;
    Click(form->m_Btn_Refresh);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    Requests().clear();
    Dialog()->Choose(0);
    Frames(4);

    EXPECT_EQ(Toasts(), std::vector<std::string>{UIExplorePanel::AdFailed});
    // Without a reward nothing is reset, so the button keeps asking for the video.
    EXPECT_EQ(RefreshCount(), 12);
    EXPECT_EQ(TextOf(form->m_TxtM_Refresh), "看广告刷新");
}

TEST_F(UIExplorePanelTest, ABareListOfOffersClosesTheForm)
{
    auto offers = std::make_shared<Platform::Core::ObjectList>();
    offers->push_back(Object(ExploreRule(4)));
    // Opened directly, with the list itself as the argument, to reach the form's handling of an
    // argument it does not take.
    UIExtension::OpenUIForm(*UI, EUIFormId::UIExplorePanel, Object(offers));
    Frames(2);
    EXPECT_FALSE(IsOpen(EUIFormId::UIExplorePanel));
}

} // namespace
