// The list forms' shared filling and row binding.
#include "HotfixGamePlay/UI/ListFormBinding.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

// Holds the parts of list-form handling that need no template: redrawing rows, tinting chooser
// cells, finding the knapsack, and starting and ending subscriptions. Subscription state lives in
// the form and is passed by reference, so each ending call also resets the form's own mark or
// listener. PlayRefreshVideo is a coroutine whose handlers outlast it on the ad listener.
bool RebindRows(const std::shared_ptr<Platform::UI::LoopListView>& list, size_t count, bool resetPos)
{
    if (!list || !list->initialized()) {
        return false;
    }
    list->SetListItemCount(static_cast<int>(count), resetPos);
    // The count is set first, so the rebuild works with the new number of rows.
    list->RefreshAllShownItem();
    return true;
}

void RebindRowsOrEmpty(const std::shared_ptr<Platform::UI::LoopListView>& list,
                       const std::shared_ptr<Platform::UI::Text>& emptyLabel, size_t count)
{
    // The label is set even when the list has not started and RebindRows does nothing.
    ItemForms::Show(emptyLabel, count == 0);
    RebindRows(list, count, false);
}

void TintChooserCell(Platform::Engine::GameObject& cell, bool taken, bool picked)
{
    auto image = cell.GetComponent<Platform::UI::Image>();
    if (!image) {
        return;
    }
    // Taken is tested first, so a cell that is both taken and picked turns grey.
    if (taken) {
        image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    } else if (picked) {
        image->SetColor({1.0f, 0.932f, 0.0f, 1.0f});
    } else {
        // White is written too, so a cell tinted earlier loses its old colour.
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}

Items::ItemInventoryPtr PlayerKnapsack()
{
    auto engine = Life::LifeEngine::GetInstance();
    auto life = engine ? engine->lifeData() : nullptr;
    return life ? life->knapsackInventory : nullptr;
}

void SubscribeFormEvent(uint32_t eventName, const Main::Runtime::RegistFunction& handler, bool& subscribed)
{
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->RegisterEvent(eventName, handler);
        // Marked only after registering; without a messenger the mark stays as it was, and a later
        // unsubscribe has nothing to undo.
        subscribed = true;
    }
}

void UnsubscribeFormEvent(uint32_t eventName, const Main::Runtime::RegistFunction& handler, bool& subscribed)
{
    if (!subscribed) {
        return;
    }
    // Cleared before the messenger is looked up, so the mark goes even when the messenger is
    // already gone, and a second call returns early.
    subscribed = false;
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->UnRegisterEvent(eventName, handler);
    }
}

Platform::Tasks::Task<void> PlayRefreshVideo(std::shared_ptr<Commands::IRewardVideoAds> service,
                                             std::function<void()> onReward,
                                             void (*onError)(Commands::IRewardVideoAds::Ad* ad))
{
    using Ad = Commands::IRewardVideoAds::Ad;
    auto listener = service->NewListener();
    // Weak, so the handlers stored on the listener do not keep the service alive.
    std::weak_ptr<Commands::IRewardVideoAds> weakService = service;
    // The reward and close handlers are added before the video is requested, so neither event can
    // be missed while the request is awaited.
    listener->AdRewardEvent.Add([weakService, onReward](Ad& ad, bool /*verified*/, std::string /*name*/) {
        // Taken first: removing the ad may drop its last owner.
        const std::string rewardName = ad.Request().RewardName;
        if (onReward) {
            onReward();
        }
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
        onError(nullptr);
    }
    // Bound once the show request has returned, as the video may break off later.
    listener->AdErrorEvent.Add([onError](Ad& ad) { onError(&ad); });
}

void StopFollowingInventory(Items::ItemInventoryPtr& inventory, Platform::Engine::CallbackId& listener)
{
    // An id of 0 means no listener. Removal comes before the inventory is let go, because the
    // callback list is reached through it; calling again does nothing.
    if (inventory && listener != 0) {
        inventory->OnInventoryChange().Remove(listener);
    }
    listener = 0;
    inventory = nullptr;
}

} // namespace HotfixGamePlay::UI
