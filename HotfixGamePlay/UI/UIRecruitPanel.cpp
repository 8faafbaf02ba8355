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
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/Recruit_Item.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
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

// Shows the fighters on offer in the recruit store and renews them, either through the paid
// command or by a reward video. Every redraw goes through refresh(), which picks the button's
// label, reads the store again and rebinds the rows. Both renewals finish later than the click, so
// they hold the form only weakly and redraw it if it is still there. This helper is the common
// guard: it yields the engine only when its recruit store, time and base config exist, so callers
// use those three without checking.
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
    // The comparison is strict: a count equal to PaidRefreshLimit still gets the paid refresh, and
    // the next one up gets the ad. With no running game the answer is false, so the paid label and
    // route apply.
    return engine && Platform::Engine::RuntimePlatform::IsAndroid() &&
           engine->lifeRecruit()->manualRefreshCount > UIRecruitPanel::PaidRefreshLimit;
}

} // namespace

std::vector<std::string> UIRecruitPanel::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    // The order must match the widgets listed in GetBindComponents, which are bound by index.
    return {button, text, "Platform.UI.LoopListView", button, text, text};
}

void UIRecruitPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Store, m_Btn_Refresh, m_TxtM_Refresh, m_TxtM_RefreshTip);
}

void UIRecruitPanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    // The widgets have to be bound first: the list start and the two button hooks below use the
    // members this call fills.
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIRecruitPanel> weak = std::static_pointer_cast<UIRecruitPanel>(shared_from_this());
    StartFormList(m_VListS_Store, weak, &UIRecruitPanel::OnGetItemByIndex, "recruit market's list");
    HookFormButton(m_Btn_Close, weak, &UIRecruitPanel::Btn_CloseEvent);
    HookFormButton(m_Btn_Refresh, weak, &UIRecruitPanel::Btn_RefreshEvent);
}

void UIRecruitPanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Cleared before the check, so a refused open keeps no offers from the last showing.
    recruits.clear();
    // Only the type is checked: an empty list is accepted and opens a market without rows.
    if (!userData.Is<Platform::Core::ObjectList>()) {
        // At once: a fade started while the form is still opening would not finish.
        Close(true, 0.0f, nullptr);
        return;
    }
    // These entries are what the form shows only when no game is running; otherwise refresh()
    // replaces them with the store's own list straight away.
    recruits = EntriesOf<Recruit::RecruitCharacter>(userData);
    refresh();
}

// Without a running game the current list is left as it is rather than emptied.
void UIRecruitPanel::takeStoreOffers()
{
    if (auto engine = runningGame()) {
        recruits = engine->lifeRecruit()->Recruits();
    }
}

// The label is worked out on every redraw because a renewal can change which route is due: after a
// rewarded video the count is 0 and the paid label returns.
void UIRecruitPanel::refresh()
{
    if (m_TxtM_Refresh) {
        m_TxtM_Refresh->SetText(adDue() ? AdLabel : PaidLabel);
    }
    // The opener hands over a snapshot of the store's offers; a hire takes the hired fighter out
    // of the store, so every redraw reads the store again.
    takeStoreOffers();
    // Has to follow takeStoreOffers: the row count must be that of the same list OnGetItemByIndex
    // indexes into.
    RebindRows(m_VListS_Store, recruits.size(), true);
}

// The same redraw in a form that takes and returns an Object; the argument is ignored and the
// result is empty.
Object UIRecruitPanel::refresh(const Object&)
{
    refresh();
    return Object();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIRecruitPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                 int index)
{
    std::weak_ptr<UIRecruitPanel> weak = std::static_pointer_cast<UIRecruitPanel>(shared_from_this());
    // The outer lambda borrows the weak pointer by reference, so it may only run before this
    // method returns. The callbacks kept by the row take their own copy.
    return NewCardRow<Recruit_Item>(list, recruits, index, ItemTemplate,
                                    [&weak](Recruit_Item& row, const auto& recruit) {
                                        // The row's own button is rehooked before the row binds its widgets and the
                                        // offer.
                                        RehookRowClick(row.gameObject()->GetComponent<UIButtonSuper>(), weak,
                                                       &UIRecruitPanel::onViewRecruitDetail, recruit);
                                        // The row calls back when the offers need redrawing. The
                                        // whole form is refreshed, not just this row, since a hire
                                        // shortens the list and shifts the indexes after it.
                                        row.BindRecruit(recruit, [weak]() {
                                            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                                                self->refresh();
                                            }
                                        });
                                    });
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
    // Refocusing lets a detail form that is already open switch to the fighter just clicked.
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UICharacterDetail, Object(arg));
}

void UIRecruitPanel::Btn_CloseEvent()
{
    Close();
}

void UIRecruitPanel::Btn_RefreshEvent()
{
    // Asked again at the click rather than taken from the label, so the route follows the count as
    // it is now.
    if (adDue()) {
        TipADFresh();
        return;
    }
    // The shared pointer becomes a weak one in the call, so a command still running does not keep
    // the form alive.
    paidRefresh(std::static_pointer_cast<UIRecruitPanel>(shared_from_this())).Forget();
}

// Works only on its parameter, never on the form directly, because the form may be gone when the
// command finishes. The weak pointer is passed by value so that it lives in the coroutine's own
// frame across the wait.
Platform::Tasks::Task<void> UIRecruitPanel::paidRefresh(std::weak_ptr<UIRecruitPanel> weak)
{
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(true));
    // The command charges and renews the offers, or shows its own notice.
    const Object result = co_await Expression::ExpressionExecutor::Execute("RefreshRecruit", "", args, nullptr);
    // Only a bool that is true counts as success. An empty result, another type or false ends here
    // without a redraw.
    if (!(result.Is<bool>() && result.Get<bool>())) {
        co_return;
    }
    if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
        self->refresh();
    }
}

// Asks before playing a video. Nothing is renewed or reset here; only the confirming choice goes
// on to forceRefreshByAd, and the other one has no action.
void UIRecruitPanel::TipADFresh()
{
    auto line = std::make_shared<DialogueLine>();
    line->title = AdTitle;
    line->text = AdText;
    std::weak_ptr<UIRecruitPanel> weak = std::static_pointer_cast<UIRecruitPanel>(shared_from_this());
    line->choices.push_back(DialogueChoice{"确定", [weak]() {
                                               // The dialogue is separate from this form and may be
                                               // answered after the form has gone.
                                               if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                                                   self->forceRefreshByAd();
                                               }
                                           }});
    line->choices.push_back(DialogueChoice{"取消", nullptr});
    DialogueHelper::Show(line);
}

// Created on first use and then reused, so each video of this form goes through the same service
// object.
std::shared_ptr<Commands::IRewardVideoAds> UIRecruitPanel::AdService()
{
    if (!m_AdService) {
        m_AdService = std::make_shared<Commands::LumoRewardVideoAds>();
    }
    return m_AdService;
}

void UIRecruitPanel::forceRefreshByAd()
{
    // The service is handed over as a shared pointer, so it stays alive for the coroutine even if
    // the form and its m_AdService go first.
    adRefresh(std::static_pointer_cast<UIRecruitPanel>(shared_from_this()), AdService()).Forget();
}

// A failed video only shows a notice: the offers and manualRefreshCount stay as they were, so the
// ad offer remains due.
void UIRecruitPanel::onAddError(Commands::IRewardVideoAds::Ad* /*ad*/)
{
    toast(AdFailed);
}

Platform::Tasks::Task<void> UIRecruitPanel::adRefresh(std::weak_ptr<UIRecruitPanel> weak,
                                                      std::shared_ptr<Commands::IRewardVideoAds> service)
{
    // Named first: GCC 12 destroys a temporary argument of an awaited call twice.
    std::function<void()> onReward = [weak]() {
        // The reward does not depend on the form: the store is renewed even when the player closed
        // the market during the video. Only the redraw below needs the form alive.
        if (auto engine = runningGame()) {
            auto& config = *engine->dartBaseConfig();
            engine->lifeRecruit()->Refresh(*engine->lifeTime(), true, config.characterCounter, config.forgeCounter);
            // Puts the count back under the limit, so the next refreshes are paid ones again. It
            // must come before the redraw, which chooses the label from this count.
            engine->lifeRecruit()->manualRefreshCount = 0;
        }
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->refresh();
        }
        toast(Refreshed);
    };
    // Both locals are moved from here, so nothing after this line may use them. The task is also
    // given a name before it is awaited.
    auto playing = PlayRefreshVideo(std::move(service), std::move(onReward), &UIRecruitPanel::onAddError);
    co_await playing;
}

} // namespace HotfixGamePlay::UI
