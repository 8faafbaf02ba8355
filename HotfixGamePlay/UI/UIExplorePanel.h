// The exploration form (UIExplorePanel, id 21): a team's exploration offers, one Explore_Item
// card each, and a refresh of the team exploration offers for 500 of the default money. Paid
// refreshes are counted in the recruit store; on Android the tenth and later ones are replaced by
// a rewarded video, which sets the count back to 0.
#pragma once

#include "HotfixCommon/Config/GameExploreRule.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Commands/RewardVideoAds.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIExplorePanel : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIExplorePanel";
    static constexpr const char* CardTemplate = "Explore_Item";
    static constexpr const char* PaidRefresh = "花费500刷新";
    static constexpr const char* AdRefresh = "看广告刷新";
    static constexpr const char* AdFailed = "奖励视频播放失败，请稍后再试";
    // Paid refreshes before the video takes over (on Android).
    static constexpr int32_t PaidRefreshLimit = 10;

    UIExplorePanel() = default;
    UIExplorePanel(const UIExplorePanel& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;

    // Whether the game runs on Android, where the video refresh is offered (tests force the
    // platform name).
    static bool RunsOnAndroid();
    // The rewarded-video service; the publisher's ad pool unless one is set.
    std::shared_ptr<Commands::IRewardVideoAds> AdService();
    void SetAdService(std::shared_ptr<Commands::IRewardVideoAds> service) { m_AdService = std::move(service); }

    const std::vector<std::shared_ptr<cfg::GameExploreRule>>& explores() const { return m_Explores; }
    const Recruit::RecruitTeamPtr& team() const { return m_Team; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Explore;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Refresh;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Refresh;

private:
    void refresh();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    Platform::Core::Object OnExploreStart(const Platform::Core::Object& arg);
    static Platform::Tasks::Task<void> Btn_RefreshEvent(std::weak_ptr<UIExplorePanel> self);
    void TipADFresh();
    static Platform::Tasks::Task<void> forceRefreshByAd(std::weak_ptr<UIExplorePanel> self);
    static void onAddError(Commands::IRewardVideoAds::Ad* ad);
    void Btn_CloseEvent();
    // The store's offers become the list (after a refresh).
    void takeStoreOffers();
    static int32_t manualRefreshCount();

    std::vector<std::shared_ptr<cfg::GameExploreRule>> m_Explores;
    Recruit::RecruitTeamPtr m_Team;
    Main::Runtime::RegistFunction m_OnExploreStart;
    std::shared_ptr<Commands::IRewardVideoAds> m_AdService;
};

} // namespace HotfixGamePlay::UI
