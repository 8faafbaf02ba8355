// The recruit market over a new game's offers: what a row shows, the hire checks and questions
// and the hire itself, the paid refresh (the label and the charge on this platform whatever the
// count), the rewarded refresh with the platform forced to Android, the sheet of an offer and a
// wrong argument.
#include "../Commands/ScriptedAdsTestSupport.h"
#include "UIMapTestSupport.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/NpcPropertyView.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/Recruit_Item.h"
#include "HotfixGamePlay/UI/UIRecruitPanel.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Platform/Engine/RuntimePlatform.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace {

using namespace MapTests;
using HotfixGamePlay::Recruit::RecruitCharacterPtr;
using HotfixGamePlay::UI::Recruit_Item;
using HotfixGamePlay::UI::UIRecruitPanel;
using Platform::Engine::RuntimePlatform;

// Counts the announcements of a change among the agency's people.
struct Announcements
{
    // Raised by each event that reaches On. A test that registers the listener only just before
    // the step it checks needs no reset.
    int count = 0;
    Object On(const Object&)
    {
        ++count;
        return Object();
    }
};

// A test calls Game first and then Open, which hands the panel the offers Game has drawn. Game
// stops the clock, so the frames run by Click and Choose do not move the month on.
class UIRecruitPanelTest : public MapFormTest
{
protected:
    void WriteTemplates() override
    {
        MapFormTest::WriteTemplates();
        const std::string sheet(ConstantUI::FormIdName(EUIFormId::UICharacterDetail));
        WriteAsset("BaseAssets/UI/UIForms/" + sheet + "/" + sheet + ".prefab.json",
                   R"({"name": ")" + sheet + R"(", "rect": {}, "components": [{"type": "Tests.Map.OpenedForm"}]})");
        const std::string market = "BaseAssets/UI/UIForms/UIRecruitPanel/UIRecruitPanel.prefab.json";
        WriteAsset(market, ShippedLayout(market));
    }
    void TearDown() override
    {
        // The forced platform is process-wide. Undone here rather than in the test, it is also
        // lifted when an assertion ends the test early.
        RuntimePlatform::Force("");
        MapFormTest::TearDown();
    }

    // A new game with a fresh set of offers and `money` in the wallet, its clock stopped in the
    // month's first half (a hire is paid at once).
    std::shared_ptr<LifeEngine> Game(int32_t money)
    {
        auto engine = NewGame();
        engine->lifeTime()->SetStopped(true);
        engine->lifeTime()->minutes = 0;
        auto& config = *engine->dartBaseConfig();
        engine->lifeRecruit()->Refresh(*engine->lifeTime(), true, config.characterCounter, config.forgeCounter);
        // The tests index offers 0 and 1 directly. EXPECT is used because this function returns a
        // value.
        EXPECT_GE(Offers().size(), 2u) << "the fixture wants two offers or more";
        SetMoney(money);
        return engine;
    }
    void SetMoney(int32_t money)
    {
        const auto& wallet = Engine()->lifeData()->moneyInventory;
        // Empties the wallet before storing, so the result is exactly `money` whatever was there:
        // going from 500 to 299 discards 500 and stores 299. With `money` 0 the wallet must accept
        // storing nothing, as Game(0) does.
        ASSERT_TRUE(wallet->DiscardItem(wallet->DefaultMoneyItem(), wallet->DefaultMoneyCount()));
        ASSERT_TRUE(wallet->StoreItem(wallet->DefaultMoneyItem(), money));
    }
    int32_t Money() const { return Engine()->lifeData()->moneyInventory->DefaultMoneyCount(); }
    // The game's own list, not a copy: a test that adds or removes offers changes the game. To
    // compare before and after, it has to copy the list first.
    std::vector<RecruitCharacterPtr>& Offers() const { return Engine()->lifeRecruit()->Recruits(); }

    // The market as the command opens it: with a copy of the offers.
    std::shared_ptr<UIRecruitPanel> Open(std::shared_ptr<AdsTests::ScriptedAds> ads = nullptr)
    {
        // The list is new, but its entries point to the same offers, so a later change to an
        // offer's salary or record is seen by the panel as well.
        auto list = std::make_shared<Platform::Core::ObjectList>();
        for (const auto& offer : Offers()) {
            list->push_back(Object(offer));
        }
        UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIRecruitPanel, Object(list));
        Frames(2);
        auto panel = Panel();
        // The ad service is swapped in after the opening, so whatever the panel does while opening
        // does not go through `ads`.
        if (panel && ads) {
            panel->SetAdService(ads);
        }
        return panel;
    }
    std::shared_ptr<UIRecruitPanel> Panel() const
    {
        return std::dynamic_pointer_cast<UIRecruitPanel>(UIExtension::GetUIForm(*UI, EUIFormId::UIRecruitPanel));
    }
    // The row on screen that shows `offer`.
    std::shared_ptr<Recruit_Item> Row(const std::shared_ptr<UIRecruitPanel>& panel, const RecruitCharacterPtr& offer)
    {
        // Null means either that the offer is not in the market or that its row is scrolled out of
        // view, since only shown rows are looked at. Offers are compared by identity, not by
        // content.
        for (int i = 0; i < static_cast<int>(panel->Recruits().size()); ++i) {
            auto item = panel->m_VListS_Store->GetShownItemByItemIndex(i);
            auto row = item && item->gameObject() ? item->gameObject()->GetComponent<Recruit_Item>() : nullptr;
            if (row && row->Recruit() == offer) {
                return row;
            }
        }
        return nullptr;
    }
    static std::string Text(const std::shared_ptr<Platform::UI::Text>& label)
    {
        return label ? label->text() : "<none>";
    }
    void Click(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button)
    {
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(button);
        button->onClick().Invoke();
        Frames(2);
    }
    void Choose(size_t option)
    {
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        dialog->Choose(option);
        // Gives the waiting command time to take the answer and finish before the test looks at
        // the result.
        Frames(3);
    }
    // A copy of the offer's record, so a test can change it without touching the table.
    std::shared_ptr<cfg::GameCharacter> OwnRecord(const RecruitCharacterPtr& offer)
    {
        // The copy is shallow: the skills in it are still the table's own objects, and a test that
        // changes one must copy that too.
        offer->Character = std::make_shared<cfg::GameCharacter>(*offer->Character);
        return offer->Character;
    }
};

TEST_F(UIRecruitPanelTest, ARowShowsTheFightersNameWeaponHitPointsTalentsPropertiesAndSalary)
{
    auto engine = Game(0);
    auto plain = Offers()[0];
    auto record = OwnRecord(plain);
    // Without talents the row falls back to its "没有特长" text.
    record->SpecialProps.reset();
    if (record->Skills) {
        auto skills = *record->Skills;
        for (auto& skill : skills) {
            // Each skill is copied before its damage type is cleared; otherwise the change would
            // reach the table and every other fighter with that skill.
            skill = std::make_shared<cfg::GameSkill>(*skill);
            skill->DamageType = 0;
        }
        record->Skills = skills;
    }
    plain->Salary = 321;
    auto panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Recruits().size(), Offers().size());
    auto row = Row(panel, plain);
    ASSERT_TRUE(row);
    EXPECT_EQ(Text(row->m_TxtM_Name), record->Name);
    EXPECT_EQ(Text(row->m_TxtM_Type), "") << "no skill with a damage type";
    auto hp = plain->LifeData->property->GetProperty(HotfixGamePlay::Life::SubPropertyType::HitPoint);
    ASSERT_TRUE(hp);
    EXPECT_EQ(Text(row->m_TxtM_Hp), "生命 " + std::to_string(hp->value()) + " / " + std::to_string(hp->max()));
    EXPECT_EQ(Text(row->m_TxtM_Description), "没有特长");
    EXPECT_EQ(row->m_HListS_SpecialProps->ShownItemCount(), 0);
    EXPECT_EQ(Text(row->m_TxtM_Purchase), "321/月 雇佣");
    ASSERT_FALSE(row->MainPropertyViews().empty());
    ASSERT_FALSE(row->SkillPropertyViews().empty());
    // Counts the views that found a value. Without it the loop would also pass if the fighter had
    // none of the listed properties.
    int bound = 0;
    for (const auto* views : {&row->MainPropertyViews(), &row->SkillPropertyViews()}) {
        for (const auto& view : *views) {
            // Each view follows the fighter's own properties, and hides the kinds it lacks.
            auto value = plain->LifeData->property->GetProperty(view->PropertyType);
            // A view is visible exactly when the fighter has the property it stands for.
            EXPECT_EQ(Shown(view), value != nullptr);
            if (value) {
                ++bound;
                EXPECT_NE(Text(view->PropertyText).find(std::to_string(value->value())), std::string::npos);
            }
        }
    }
    EXPECT_GT(bound, 0);

    // A fighter with talents lists them, and a talent's click shows its effect.
    auto gifted = Offers()[1];
    auto talented = OwnRecord(gifted);
    auto talent = std::make_shared<cfg::GameCharacterSpecialProp>();
    talent->Name = "铁骨";
    talent->EffectDescription = "受到的伤害减少";
    talented->SpecialProps = std::vector<std::shared_ptr<cfg::GameCharacterSpecialProp>>{talent};
    // The record was changed while the panel was open, so the rows must be redrawn to show it.
    panel->refresh();
    Frames(1);
    // Looked up again, since after a redraw an offer may be shown by another row object.
    row = Row(panel, gifted);
    ASSERT_TRUE(row);
    EXPECT_EQ(Text(row->m_TxtM_Description), "");
    ASSERT_EQ(row->m_HListS_SpecialProps->ShownItemCount(), 1);
    auto button = row->m_HListS_SpecialProps->GetShownItemByItemIndex(0);
    ASSERT_TRUE(button && button->gameObject());
    // The `true` includes inactive objects in the search.
    EXPECT_EQ(button->gameObject()->GetComponentInChildren<Platform::UI::Text>(true)->text(), "铁骨");
    Click(button->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>());
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "天赋");
    EXPECT_EQ(Dialog()->Line->text, "受到的伤害减少");
    // No choices: the talent's effect is only told, nothing is asked.
    EXPECT_TRUE(Dialog()->Line->choices.empty());
}

TEST_F(UIRecruitPanelTest, AHireIsCheckedAskedAndThenMadeByTheCommand)
{
    auto engine = Game(0);
    auto offer = Offers()[0];
    offer->Salary = 300;
    auto panel = Open();
    ASSERT_TRUE(panel);

    // Rooms: level 1 houses 4, the player's own fighter among them.
    auto& hired = engine->lifeRecruit()->RecruitedCharacters();
    const auto saved = hired;
    // Fills the rooms with fighters from the back of the offers, so that the offer under test, at
    // the front, stays on the market. With one fighter hired at the start, three are moved.
    while (hired.size() < 4) {
        hired.push_back(Offers().back());
        Offers().pop_back();
    }
    // Far more than the salary, so only the rooms can stop this hire.
    SetMoney(100000);
    Click(Row(panel, offer)->m_Btn_Purchase);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"厢房等级不够，无法雇佣新的镖师"});
    // The room check comes before any question: only the toast appears.
    EXPECT_TRUE(TalkDialogRecorder::Shown.empty());
    // The moved fighters return in reverse. Offers o, p, q, r lend r, q, p and end up as o, r, q,
    // p; `offer` is still first.
    for (size_t i = saved.size(); i < hired.size(); ++i) {
        Offers().push_back(hired[i]);
    }
    hired = saved;
    panel->refresh();
    Frames(1);

    // Money: one short of the salary.
    ToastRecorder::Texts.clear();
    // The wallet holds 299 against a salary of 300, the closest amount that must still be refused.
    SetMoney(299);
    Click(Row(panel, offer)->m_Btn_Purchase);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "银两不够支付雇佣费用。");
    EXPECT_EQ(Dialog()->Line->speakerName, "");
    ASSERT_EQ(Dialog()->Line->choices.size(), 1u);
    EXPECT_EQ(Dialog()->Line->choices[0].text, "取消");
    Choose(0);
    EXPECT_EQ(hired.size(), saved.size());

    // Enough: the question, then the hire.
    SetMoney(300);
    Announcements announced;
    auto listener = Main::Runtime::RegistFunction::Bind(&announced, &Announcements::On);
    auto messenger = HotfixFramework::Runtime::GameEntry::Messenger();
    ASSERT_TRUE(messenger);
    // Registered only now, after the two refusals, so the count covers this hire alone.
    messenger->RegisterEvent(HotfixGamePlay::EventName::GAME_RECRUITED_CHANGE, listener);
    Click(Row(panel, offer)->m_Btn_Purchase);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "是否每月花费300雇佣" + offer->Character->Name + "?");
    ASSERT_EQ(Dialog()->Line->choices.size(), 2u);
    EXPECT_EQ(Dialog()->Line->choices[1].text, "取消");
    // Taken before the answer, because the hire removes the fighter from the offers.
    const size_t offers = Offers().size();
    Choose(0);
    // `announced` lives on the stack, so the listener is removed before the function can return;
    // the checks below work on the count it has gathered.
    messenger->UnRegisterEvent(HotfixGamePlay::EventName::GAME_RECRUITED_CHANGE, listener);
    EXPECT_EQ(hired.size(), saved.size() + 1);
    EXPECT_EQ(hired.back(), offer);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(announced.count, 1);
    EXPECT_EQ(panel->Recruits().size(), offers - 1) << "the list is redrawn without the hired fighter";
    EXPECT_FALSE(Row(panel, offer));
}

TEST_F(UIRecruitPanelTest, HerePaidRefreshesAlwaysChargeWhateverTheCount)
{
    // Enough for one refresh at 500 but not for two: 100 is left, and the second click has to
    // fail.
    auto engine = Game(600);
    // Well past the 10 at which the Android test sees the button turn into a video; here the label
    // and the charge stay as they are.
    engine->lifeRecruit()->manualRefreshCount = 15;
    auto panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Text(panel->m_TxtM_Refresh), "花费500刷新");
    // A copy of the pointers, so the comparison below tells whether different fighters are on
    // offer.
    const auto before = Offers();
    Click(panel->m_Btn_Refresh);
    Frames(1);
    EXPECT_EQ(Money(), 100);
    // The count still goes up although it has no effect on the button here.
    EXPECT_EQ(engine->lifeRecruit()->manualRefreshCount, 16);
    EXPECT_NE(Offers(), before);
    EXPECT_EQ(panel->Recruits(), Offers());
    EXPECT_EQ(Text(panel->m_TxtM_Refresh), "花费500刷新");
    // The charge is made without asking first.
    EXPECT_TRUE(TalkDialogRecorder::Shown.empty());

    // Too little left: the command's notice, nothing renewed.
    const auto kept = Offers();
    Click(panel->m_Btn_Refresh);
    Frames(1);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"银两不足"});
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Offers(), kept);
}

TEST_F(UIRecruitPanelTest, OnAndroidTheTenthPaidRefreshTurnsTheButtonIntoAVideo)
{
    // Forced before the panel opens, so its first label is already worked out for Android.
    RuntimePlatform::Force(RuntimePlatform::Android);
    auto engine = Game(100000);
    // One below the limit: the next paid refresh is the tenth, still costs 500 and changes the
    // label afterwards.
    engine->lifeRecruit()->manualRefreshCount = 9;
    auto ads = std::make_shared<AdsTests::ScriptedAds>();
    auto panel = Open(ads);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Text(panel->m_TxtM_Refresh), "花费500刷新");
    Click(panel->m_Btn_Refresh);
    Frames(1);
    EXPECT_EQ(engine->lifeRecruit()->manualRefreshCount, 10);
    EXPECT_EQ(Text(panel->m_TxtM_Refresh), "看广告刷新");

    // No video ready: the notice, the count kept, nothing charged.
    ads->Ready = false;
    Click(panel->m_Btn_Refresh);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "提示");
    EXPECT_EQ(Dialog()->Line->text, "金币刷新次数达到刷新上限，可观看广告重置次数");
    Choose(0);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"奖励视频播放失败，请稍后再试"});
    EXPECT_EQ(engine->lifeRecruit()->manualRefreshCount, 10);
    // One charge in all, from the tenth paid refresh.
    EXPECT_EQ(Money(), 100000 - 500);

    // A video watched: new offers at once, the count reset, the ad dropped from the pool.
    ToastRecorder::Texts.clear();
    ads->Ready = true;
    Click(panel->m_Btn_Refresh);
    Choose(0);
    // Two plays: the try that failed with Ready false is counted as well as this one.
    ASSERT_EQ(ads->Plays, 2);
    // Copied after the video has started and before its reward, so the new offers can only come
    // from the reward.
    const auto before = Offers();
    ads->Reward();
    Frames(1);
    EXPECT_EQ(engine->lifeRecruit()->manualRefreshCount, 0);
    EXPECT_NE(Offers(), before);
    EXPECT_EQ(panel->Recruits(), Offers());
    EXPECT_EQ(Text(panel->m_TxtM_Refresh), "花费500刷新");
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"已刷新"});
    EXPECT_EQ(ads->Removed, std::vector<std::string>{"视频奖励"});
    EXPECT_EQ(Money(), 100000 - 500);

    // A video that breaks off while playing shows the same notice.
    ToastRecorder::Texts.clear();
    // Sent without a new click, after the reward has already been given.
    ads->Fail();
    Frames(1);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"奖励视频播放失败，请稍后再试"});
}

TEST_F(UIRecruitPanelTest, AnOffersClickOpensItsSheetReadOnlyAndAWrongArgumentClosesTheMarket)
{
    auto engine = Game(0);
    auto panel = Open();
    ASSERT_TRUE(panel);
    auto offer = Offers()[0];
    auto item = Row(panel, offer);
    ASSERT_TRUE(item);
    // Emptied so that the comparison below sees only what this click opens.
    OpenedForm::Opened.clear();
    // The button on the row's own object, not the hire button inside it.
    Click(item->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>());
    ASSERT_EQ(OpenedForm::Names(), std::vector<std::string>{"UICharacterDetail"});
    auto arg = OpenedForm::Opened[0].second.As<HotfixGamePlay::UI::OpenCharacterDetailArg>();
    ASSERT_TRUE(arg);
    // The sheet gets the offer's own record and life data, not copies, with Mutation false so that
    // they are only shown.
    EXPECT_EQ(arg->Character, offer->Character);
    EXPECT_EQ(arg->LifeData, offer->LifeData);
    EXPECT_FALSE(arg->Mutation);

    Click(panel->m_Btn_Close);
    // The market has to be closed first: the next call then tests an opening and not a refocus.
    EXPECT_FALSE(Panel());
    // A single offer in place of the list of offers.
    UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIRecruitPanel, Object(offer));
    Frames(3);
    EXPECT_FALSE(Panel());
}

} // namespace
