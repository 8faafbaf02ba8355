// The recruit market (UIRecruitPanel, id 19): the offers of the recruit store, one Recruit_Item
// each, and the refresh button: 500 of the wallet's money a time, or, on Android after ten paid
// refreshes, a rewarded video that refreshes for free and resets the count.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Commands/RewardVideoAds.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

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

class UIRecruitPanel : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIRecruitPanel";
    static constexpr const char* ItemTemplate = "Recruit_Item";
    static constexpr const char* PaidLabel = "花费500刷新";
    static constexpr const char* AdLabel = "看广告刷新";
    static constexpr const char* AdTitle = "提示";
    static constexpr const char* AdText = "金币刷新次数达到刷新上限，可观看广告重置次数";
    static constexpr const char* Refreshed = "已刷新";
    static constexpr const char* AdFailed = "奖励视频播放失败，请稍后再试";
    // Paid refreshes after which Android offers the video instead: a count above this.
    static constexpr int32_t PaidRefreshLimit = 9;
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UIRecruitPanel() = default;
    UIRecruitPanel(const UIRecruitPanel& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes a list of offers; anything else closes the form again.
    void OnOpen(const Platform::Core::Object& userData) override;

    void refresh();
    // The messenger-handler form of refresh; nothing registers it.
    Platform::Core::Object refresh(const Platform::Core::Object& sender);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    void onViewRecruitDetail(const Recruit::RecruitCharacterPtr& recruit);

    void Btn_CloseEvent();
    void Btn_RefreshEvent();
    void TipADFresh();
    void forceRefreshByAd();
    static void onAddError(Commands::IRewardVideoAds::Ad* ad);

    // The rewarded videos; the publisher's ad pool unless one was set.
    std::shared_ptr<Commands::IRewardVideoAds> AdService();
    void SetAdService(std::shared_ptr<Commands::IRewardVideoAds> service) { m_AdService = std::move(service); }

    const std::vector<Recruit::RecruitCharacterPtr>& Recruits() const { return recruits; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Store;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Refresh;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Refresh;
    std::shared_ptr<Platform::UI::Text> m_TxtM_RefreshTip;

private:
    static Platform::Tasks::Task<void> paidRefresh(std::weak_ptr<UIRecruitPanel> weak);
    static Platform::Tasks::Task<void> adRefresh(std::weak_ptr<UIRecruitPanel> weak,
                                                 std::shared_ptr<Commands::IRewardVideoAds> service);
    // The store's offers as they stand now.
    void takeStoreOffers();

    std::vector<Recruit::RecruitCharacterPtr> recruits;
    std::shared_ptr<Commands::IRewardVideoAds> m_AdService;
};

} // namespace HotfixGamePlay::UI
