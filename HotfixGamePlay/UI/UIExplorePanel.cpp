// The exploration form.
#include "HotfixGamePlay/UI/UIExplorePanel.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/ExploreStore.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/Explore_Item.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RuntimePlatform.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Platform::Tasks::Task;

// Shows a team's exploration offers as a card list and replaces them through a paid or a video
// refresh. OnInit wires the widgets, and OnOpen takes offers and team from its OpenExploreParam,
// from which refresh redraws. Btn_RefreshEvent picks the path by platform and by the paid count in
// the recruit store: it runs the RefreshExplore command, or asks through TipADFresh and lets
// forceRefreshByAd play a video. After either succeeds, a form still alive takes the store's
// offers and redraws. The async steps hold the form weakly, since it can go away while they wait.
std::vector<std::string> UIExplorePanel::BindKinds() const
{
    return {"Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.UI.LoopListView", "Main.Runtime.UIButtonSuper",
            "Platform.UI.Text"};
}

void UIExplorePanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    // Widgets are matched by position, so this order has to follow BindKinds entry by entry: a
    // change in one list needs the same change in the other.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Explore, m_Btn_Refresh, m_TxtM_Refresh);
}

bool UIExplorePanel::RunsOnAndroid()
{
    return Platform::Engine::RuntimePlatform::IsAndroid();
}

std::shared_ptr<Commands::IRewardVideoAds> UIExplorePanel::AdService()
{
    // Created on first use and then kept, so a service set through SetAdService beforehand is used
    // instead. Setting null brings the default back at the next call.
    if (!m_AdService) {
        m_AdService = std::make_shared<Commands::LumoRewardVideoAds>();
    }
    return m_AdService;
}

void UIExplorePanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    // Binding comes before the wiring below, which works on the bound members.
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIExplorePanel>(shared_from_this());
    std::weak_ptr<UIExplorePanel> weak = self;
    StartFormList(m_VListS_Explore, weak, &UIExplorePanel::OnGetItemByIndex, "exploration list");
    HookFormButton(m_Btn_Close, weak, &UIExplorePanel::Btn_CloseEvent);
    if (m_Btn_Refresh) {
        // Wired by hand because the handler is a static coroutine that takes the weak pointer
        // itself. Forget drops the task, as a click has nothing to wait for it.
        m_Btn_Refresh->onClick().AddListener([weak]() { Btn_RefreshEvent(weak).Forget(); });
    }
    // Kept for the form object's life: a closed form is redrawn too, for its next opening.
    m_OnExploreStart = Main::Runtime::RegistFunction::Bind(self, &UIExplorePanel::OnExploreStart);
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_EXPLORE_START, m_OnExploreStart);
    }
}

void UIExplorePanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto param = userData.As<OpenExploreParam>();
    if (!param) {
        // At once: a fading close asked for during the opening would leave the form open.
        ItemForms::CloseRefused(*this);
        return;
    }
    m_Explores = param->explores;
    m_Team = param->team;
    refresh();
}

int32_t UIExplorePanel::manualRefreshCount()
{
    auto engine = Life::LifeEngine::GetInstance();
    // Without an engine or a recruit store the count reads as 0, which selects the paid refresh.
    return engine && engine->lifeRecruit() ? engine->lifeRecruit()->manualRefreshCount : 0;
}

void UIExplorePanel::refresh()
{
    if (m_TxtM_Refresh) {
        // The same test as in Btn_RefreshEvent, so the label names what a click will do. With a
        // count of 9 the button offers the paid refresh; with 10 it offers the video on Android
        // and still the paid refresh elsewhere.
        m_TxtM_Refresh->SetText(RunsOnAndroid() && manualRefreshCount() >= PaidRefreshLimit ? AdRefresh : PaidRefresh);
    }
    // An empty offer list has no row 0 to scroll to, so the move is skipped.
    if (RebindRows(m_VListS_Explore, m_Explores.size(), true) && !m_Explores.empty()) {
        m_VListS_Explore->MovePanelToItemIndex(0);
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIExplorePanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                 int index)
{
    return NewCardRow<Explore_Item>(
        list, m_Explores, index, CardTemplate,
        [this](Explore_Item& card, const auto& explore) { card.BindExplore(explore, m_Team); });
}

Object UIExplorePanel::OnExploreStart(const Object& /*arg*/)
{
    // Redraws from the offers already held; the store is not read again here.
    refresh();
    return Object();
}

void UIExplorePanel::takeStoreOffers()
{
    auto engine = Life::LifeEngine::GetInstance();
    // With no store to read, the offers shown stay as they are. The team is left alone in either
    // case.
    if (engine && engine->lifeExplore()) {
        m_Explores = engine->lifeExplore()->Explores();
    }
}

Task<void> UIExplorePanel::Btn_RefreshEvent(std::weak_ptr<UIExplorePanel> self)
{
    {
        // This block limits the life of the strong pointer: it is released before the await below,
        // so a running command does not keep a closed form in memory.
        auto form = self.lock();
        if (!form || !Platform::Engine::IsAlive(form)) {
            co_return;
        }
        if (manualRefreshCount() >= PaidRefreshLimit && RunsOnAndroid()) {
            form->TipADFresh();
            co_return;
        }
    }
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(true));
    Object result;
    try {
        result = co_await Expression::ExpressionExecutor::Execute("RefreshExplore", "", args, nullptr);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("RefreshExplore failed: ") + e.what());
        co_return;
    }
    // Anything but a boxed true: the command has said what went wrong.
    if (!result.Is<bool>() || !result.Get<bool>()) {
        co_return;
    }
    // Counted before the form is looked at, because the refresh has been paid for even if the form
    // went away during the await. A failed or refused command returns earlier and is not counted.
    if (auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeRecruit()) {
        engine->lifeRecruit()->manualRefreshCount += 1;
    }
    // Locked anew, as the form may have been destroyed while the command ran.
    auto form = self.lock();
    if (form && Platform::Engine::IsAlive(form)) {
        form->takeStoreOffers();
        form->refresh();
    }
}

void UIExplorePanel::TipADFresh()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    auto line = std::make_shared<DialogueLine>();
    line->title = "提示";
    line->text = "金币刷新次数达到刷新上限，可观看广告重置次数";
    // The dialog's choice holds the form weakly, so an open question does not keep the form alive.
    std::weak_ptr<UIExplorePanel> weak = std::static_pointer_cast<UIExplorePanel>(shared_from_this());
    line->choices.push_back(DialogueChoice{"确定", [weak]() { forceRefreshByAd(weak).Forget(); }});
    line->choices.push_back(DialogueChoice{"取消", nullptr});
    UIExtension::OpenUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog, Object(line));
}

Task<void> UIExplorePanel::forceRefreshByAd(std::weak_ptr<UIExplorePanel> self)
{
    // This local shares ownership of the service, so it outlives the form if that is destroyed
    // while the video plays.
    std::shared_ptr<Commands::IRewardVideoAds> service;
    if (auto form = self.lock(); form && Platform::Engine::IsAlive(form)) {
        service = form->AdService();
    }
    if (!service) {
        co_return;
    }
    // Named first: GCC 12 destroys a temporary argument of an awaited call twice.
    std::function<void()> onReward = [self]() {
        // The reward goes to the stores whether or not the form still exists. Setting the count
        // from 10 to 0 allows ten more paid refreshes before the video is asked for again.
        if (auto engine = Life::LifeEngine::GetInstance()) {
            if (engine->lifeExplore() && engine->lifeTime()) {
                engine->lifeExplore()->Refresh(*engine->lifeTime(), true);
            }
            if (engine->lifeRecruit()) {
                engine->lifeRecruit()->manualRefreshCount = 0;
            }
        }
        // The store has to be refreshed before this point, or the form would copy the old offers.
        if (auto form = self.lock(); form && Platform::Engine::IsAlive(form)) {
            form->takeStoreOffers();
            form->refresh();
        }
        ItemForms::Toast("已刷新");
    };
    auto playing = PlayRefreshVideo(service, std::move(onReward), &UIExplorePanel::onAddError);
    co_await playing;
}

// Static and without use of the form, so a failure can be reported after the form has closed.
void UIExplorePanel::onAddError(Commands::IRewardVideoAds::Ad* /*ad*/)
{
    ItemForms::Toast(AdFailed);
}

void UIExplorePanel::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixGamePlay::UI
