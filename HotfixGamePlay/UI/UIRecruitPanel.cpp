// The recruit market.
#include "HotfixGamePlay/UI/UIRecruitPanel.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/Recruit_Item.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RuntimePlatform.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

std::shared_ptr<Life::LifeEngine> runningGame()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->lifeRecruit() && engine->lifeTime() && engine->dartBaseConfig() ? engine : nullptr;
}

void toast(const char* text)
{
    UIExtension::ShowToast(text, UIRecruitPanel::ToastMs);
}

// The ad offer replaces the paid refresh only on Android, and only past the paid limit.
bool adDue()
{
    auto engine = runningGame();
    return engine && Platform::Engine::RuntimePlatform::IsAndroid() &&
           engine->lifeRecruit()->manualRefreshCount > UIRecruitPanel::PaidRefreshLimit;
}

} // namespace

std::vector<std::string> UIRecruitPanel::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    return {button, text, "Platform.UI.LoopListView", button, text, text};
}

void UIRecruitPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::UI::Text;
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Text>(1);
    m_VListS_Store = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_Btn_Refresh = tool->GetBindComponent<UIButtonSuper>(3);
    m_TxtM_Refresh = tool->GetBindComponent<Text>(4);
    m_TxtM_RefreshTip = tool->GetBindComponent<Text>(5);
}

void UIRecruitPanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIRecruitPanel> weak = std::static_pointer_cast<UIRecruitPanel>(shared_from_this());
    if (m_VListS_Store) {
        try {
            m_VListS_Store->InitListView(
                0,
                [weak](Platform::UI::LoopListView& list, int index) -> std::shared_ptr<Platform::UI::LoopListViewItem> {
                    auto self = weak.lock();
                    return self ? self->OnGetItemByIndex(list, index) : nullptr;
                });
        } catch (const std::exception& e) {
            Platform::Core::Log::Error(std::string("The recruit market's list cannot start: ") + e.what());
        }
    }
    const auto hook = [weak](const std::shared_ptr<UIButtonSuper>& button, void (UIRecruitPanel::*handler)()) {
        if (!button) {
            return;
        }
        button->onClick().AddListener([weak, handler]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                ((*self).*handler)();
            }
        });
    };
    hook(m_Btn_Close, &UIRecruitPanel::Btn_CloseEvent);
    hook(m_Btn_Refresh, &UIRecruitPanel::Btn_RefreshEvent);
}

void UIRecruitPanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    recruits.clear();
    if (!userData.Is<Platform::Core::ObjectList>()) {
        // At once: a fade started while the form is still opening would not finish.
        Close(true, 0.0f, nullptr);
        return;
    }
    for (const auto& entry : *userData.ListPtr()) {
        if (auto recruit = entry.As<Recruit::RecruitCharacter>()) {
            recruits.push_back(recruit);
        }
    }
    refresh();
}

void UIRecruitPanel::takeStoreOffers()
{
    if (auto engine = runningGame()) {
        recruits = engine->lifeRecruit()->Recruits();
    }
}

void UIRecruitPanel::refresh()
{
    if (m_TxtM_Refresh) {
        m_TxtM_Refresh->SetText(adDue() ? AdLabel : PaidLabel);
    }
    // The opener hands over a snapshot of the store's offers; a hire takes the hired fighter out
    // of the store, so every redraw reads the store again.
    takeStoreOffers();
    if (m_VListS_Store && m_VListS_Store->initialized()) {
        m_VListS_Store->SetListItemCount(static_cast<int>(recruits.size()), true);
        m_VListS_Store->RefreshAllShownItem();
    }
}

Object UIRecruitPanel::refresh(const Object&)
{
    refresh();
    return Object();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIRecruitPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                 int index)
{
    if (index < 0 || static_cast<size_t>(index) >= recruits.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(ItemTemplate);
    auto go = item ? item->gameObject() : nullptr;
    auto row = go ? go->GetComponent<Recruit_Item>() : nullptr;
    if (!row) {
        return item;
    }
    const auto recruit = recruits[static_cast<size_t>(index)];
    std::weak_ptr<UIRecruitPanel> weak = std::static_pointer_cast<UIRecruitPanel>(shared_from_this());
    if (auto button = go->GetComponent<UIButtonSuper>()) {
        button->onClick().RemoveAllListeners();
        std::weak_ptr<Recruit::RecruitCharacter> chosen = recruit;
        button->onClick().AddListener([weak, chosen]() {
            auto self = weak.lock();
            auto offer = chosen.lock();
            if (self && offer && Platform::Engine::IsAlive(self)) {
                self->onViewRecruitDetail(offer);
            }
        });
    }
    row->BindRecruit(recruit, [weak]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->refresh();
        }
    });
    return item;
}

void UIRecruitPanel::onViewRecruitDetail(const Recruit::RecruitCharacterPtr& recruit)
{
    auto ui = GameEntry::UI();
    if (!ui || !recruit) {
        return;
    }
    auto arg = std::make_shared<OpenCharacterDetailArg>();
    arg->Character = recruit->Character;
    arg->LifeData = recruit->LifeData;
    arg->Mutation = false;
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UICharacterDetail, Object(arg));
}

void UIRecruitPanel::Btn_CloseEvent()
{
    Close();
}

void UIRecruitPanel::Btn_RefreshEvent()
{
    if (adDue()) {
        TipADFresh();
        return;
    }
    paidRefresh(std::static_pointer_cast<UIRecruitPanel>(shared_from_this())).Forget();
}

Platform::Tasks::Task<void> UIRecruitPanel::paidRefresh(std::weak_ptr<UIRecruitPanel> weak)
{
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(true));
    // The command charges and renews the offers, or shows its own notice.
    const Object result = co_await Expression::ExpressionExecutor::Execute("RefreshRecruit", "", args, nullptr);
    if (!(result.Is<bool>() && result.Get<bool>())) {
        co_return;
    }
    if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
        self->refresh();
    }
}

void UIRecruitPanel::TipADFresh()
{
    auto line = std::make_shared<DialogueLine>();
    line->title = AdTitle;
    line->text = AdText;
    std::weak_ptr<UIRecruitPanel> weak = std::static_pointer_cast<UIRecruitPanel>(shared_from_this());
    line->choices.push_back(DialogueChoice{"确定", [weak]() {
                                               if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                                                   self->forceRefreshByAd();
                                               }
                                           }});
    line->choices.push_back(DialogueChoice{"取消", nullptr});
    DialogueHelper::Show(line);
}

std::shared_ptr<Commands::IRewardVideoAds> UIRecruitPanel::AdService()
{
    if (!m_AdService) {
        m_AdService = std::make_shared<Commands::LumoRewardVideoAds>();
    }
    return m_AdService;
}

void UIRecruitPanel::forceRefreshByAd()
{
    adRefresh(std::static_pointer_cast<UIRecruitPanel>(shared_from_this()), AdService()).Forget();
}

void UIRecruitPanel::onAddError(Commands::IRewardVideoAds::Ad* /*ad*/)
{
    toast(AdFailed);
}

Platform::Tasks::Task<void> UIRecruitPanel::adRefresh(std::weak_ptr<UIRecruitPanel> weak,
                                                      std::shared_ptr<Commands::IRewardVideoAds> service)
{
    using Ad = Commands::IRewardVideoAds::Ad;
    auto listener = service->NewListener();
    // The handlers live with the listener, which the pooled ad holds: they hold the form and the
    // service weakly.
    std::weak_ptr<Commands::IRewardVideoAds> weakService = service;
    listener->AdRewardEvent.Add([weak, weakService](Ad& ad, bool /*verified*/, std::string /*name*/) {
        // Taken first: removing the ad may drop its last owner.
        const std::string rewardName = ad.Request().RewardName;
        if (auto engine = runningGame()) {
            auto& config = *engine->dartBaseConfig();
            engine->lifeRecruit()->Refresh(*engine->lifeTime(), true, config.characterCounter, config.forgeCounter);
            engine->lifeRecruit()->manualRefreshCount = 0;
        }
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->refresh();
        }
        toast(Refreshed);
        if (auto alive = weakService.lock()) {
            alive->RemoveAd(rewardName);
        }
    });
    listener->AdCloseEvent.Add([weakService](Ad& ad) {
        const std::string rewardName = ad.Request().RewardName;
        if (auto alive = weakService.lock()) {
            alive->RemoveAd(rewardName);
        }
    });
    const bool shown = co_await service->PlayRewardVideoAd(listener);
    if (!shown) {
        onAddError(nullptr);
    }
    // Bound once the show request has returned, as the video may break off later.
    listener->AdErrorEvent.Add([](Ad& ad) { onAddError(&ad); });
}

} // namespace HotfixGamePlay::UI
