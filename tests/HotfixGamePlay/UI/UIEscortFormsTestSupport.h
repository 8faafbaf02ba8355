// Test support for the commission and exploration forms: a running game whose home city H has
// roads to A (600 map units) and B (590) and none to C, a team standing in H, and the forms'
// shipped layouts.
#pragma once

#include "../Commands/ScriptedAdsTestSupport.h"
#include "UIItemFormsTestSupport.h"

#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/ExploreStore.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/Dart_Item.h"
#include "HotfixGamePlay/UI/Explore_Item.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"
#include "HotfixGamePlay/UI/UIDartStore.h"
#include "HotfixGamePlay/UI/UIExplorePanel.h"
#include "Platform/Engine/RuntimePlatform.h"

namespace EscortFormsTests {

using namespace ItemFormsTests;
using HotfixGamePlay::Escort::DartStore;
using HotfixGamePlay::Escort::DartStoreMgr;
using HotfixGamePlay::Escort::DartTask;
using HotfixGamePlay::Recruit::RecruitTeam;
using HotfixGamePlay::Recruit::RecruitTeamPtr;
using HotfixGamePlay::Recruit::TeamState;
using HotfixGamePlay::UI::Dart_Item;
using HotfixGamePlay::UI::Explore_Item;
using HotfixGamePlay::UI::OpenDartStoreParam;
using HotfixGamePlay::UI::OpenExploreParam;
using HotfixGamePlay::UI::UIDartStore;
using HotfixGamePlay::UI::UIExplorePanel;
using ExploreRulePtr = std::shared_ptr<cfg::GameExploreRule>;

class EscortFormsTest : public ItemFormsTest
{
protected:
    std::vector<const char*> FormNames() const override { return {"UIDartStore", "UIExplorePanel"}; }

    void WriteTemplates() override
    {
        ItemFormsTest::WriteTemplates();
        // The team list the exploration opens: its openings are recorded.
        record<EUIFormId::UIRecruitedTeam>("UIRecruitedTeam", "UIRecruitedTeam");
    }

    void SetUp() override
    {
        m_SavedRoads = cfg::TbPlace::Roads();
        ItemFormsTest::SetUp();
        H = Game->bornPlace()->Id;
        std::vector<int32_t> others;
        for (int32_t id = 10001; others.size() < 3; ++id) {
            if (id != H) {
                others.push_back(id);
            }
        }
        A = others[0];
        B = others[1];
        C = others[2];
        cfg::TbPlace::Roads() = {cfg::GamePlaceRoad{H, A, 600.0f}, cfg::GamePlaceRoad{B, H, 590.0f}};
        // The stores are built from the roads on first use.
        DartStoreMgr::Instance().CLear();
        Team = std::make_shared<RecruitTeam>();
        Team->name = "甲队";
        Team->curPlace = Tables->TbPlace->Get(H);
        Game->lifeRecruit()->Teams().push_back(Team);
    }

    void TearDown() override
    {
        Platform::Engine::RuntimePlatform::Force("");
        Team.reset();
        ItemFormsTest::TearDown();
        cfg::TbPlace::Roads() = m_SavedRoads;
    }

    // A commission from H to `to` of precious level 3, two rewards and a cargo worth 300.
    std::shared_ptr<DartTask> Commission(int32_t to) const
    {
        auto rule = std::make_shared<cfg::GameDartRule>(*Tables->TbDartRule->DataList().front());
        rule->PreciousLevel = 3;
        rule->RewardItem = {kCoin, kSilk};
        rule->RewardCount = {200, 2};
        rule->Description = "小心山贼";
        auto task = std::make_shared<DartTask>();
        task->Rule = rule;
        task->dartRuleID = rule->Id;
        task->DartValue = 300;
        task->From = Tables->TbPlace->Get(H);
        task->To = Tables->TbPlace->Get(to);
        task->fromID = H;
        task->toID = to;
        return task;
    }

    // H's store offering commissions to A, B and C, rolled this month so opening keeps them.
    std::shared_ptr<DartStore> HomeStore() const
    {
        auto store = DartStoreMgr::Instance().GetDartStore(H);
        store->darts = {Commission(A), Commission(B), Commission(C)};
        store->lastRefreshTime = Game->lifeTime()->Time();
        return store;
    }

    std::shared_ptr<OpenDartStoreParam> StoreParam(const RecruitTeamPtr& team) const
    {
        auto param = std::make_shared<OpenDartStoreParam>();
        param->Store = HomeStore();
        param->Team = team;
        return param;
    }

    std::shared_ptr<UIDartStore> DartForm() const { return Form<UIDartStore>(EUIFormId::UIDartStore); }

    // The player takes the commission on card `index` through its question.
    void Take(int index)
    {
        auto form = DartForm();
        ASSERT_TRUE(form);
        auto card = Row<Dart_Item>(form->m_VListS_Dart, index);
        ASSERT_TRUE(card);
        Click(card->m_Btn_Explore);
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        EXPECT_EQ(dialog->Line->title, "操作");
        ASSERT_EQ(dialog->Line->choices.size(), 1u);
        EXPECT_EQ(dialog->Line->choices[0].text, "接镖");
        dialog->Choose(0);
        Frames(4);
    }

    // A copy of exploration rule `row` of the table, made of type `type` at challenge level `level`.
    ExploreRulePtr ExploreRule(int32_t type, int32_t level = 3, size_t row = 0) const
    {
        const auto& rows = Tables->TbExploreRule->DataList();
        auto rule = std::make_shared<cfg::GameExploreRule>(*rows.at(row % rows.size()));
        rule->ExploreType = type;
        rule->ChallengeLevel = level;
        return rule;
    }

    // The team store offers `offers`; the form is opened with a copy of them, as the openers do.
    void OpenExplore(const std::vector<ExploreRulePtr>& offers)
    {
        Game->lifeExplore()->Explores() = offers;
        Game->lifeExplore()->lastRefreshTime = Game->lifeTime()->Time();
        auto param = std::make_shared<OpenExploreParam>();
        param->team = Team;
        param->explores = offers;
        Open(EUIFormId::UIExplorePanel, Object(param));
    }

    std::shared_ptr<UIExplorePanel> ExploreForm() const { return Form<UIExplorePanel>(EUIFormId::UIExplorePanel); }
    int32_t& RefreshCount() const { return Game->lifeRecruit()->manualRefreshCount; }

    size_t Journeys() const { return Game->onGoingDartMgr()->AllTasks().size(); }

    int32_t H = 0;
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
    RecruitTeamPtr Team;

private:
    std::vector<cfg::GamePlaceRoad> m_SavedRoads;
};

} // namespace EscortFormsTests
