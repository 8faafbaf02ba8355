// Filling a list form and binding its rows, the way the inventory, shop, escort, chooser and staff
// forms all do it: the stacks or boxed entries a form lists, the list told its row count with
// every shown row built again, a row made from its template with its card bound, a chooser cell's
// tint, a row's button that calls the form for what the row shows, the inventory or messenger
// event after which a form fills its list again, and the rewarded video that renews its offers.
#pragma once

#include "HotfixGamePlay/Commands/RewardVideoAds.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
}

namespace HotfixGamePlay::UI {

// `into` refilled with the stacks of `inventory` (none when it is null) for which `keep` holds, in
// inventory order. Filled in place: a `keep` that throws leaves the stacks taken until then.
template <typename Keep>
void CollectStacks(std::vector<Items::ItemStackPtr>& into, const Items::ItemInventoryPtr& inventory, Keep&& keep)
{
    into.clear();
    if (inventory) {
        for (const auto& stack : inventory->Stacks()) {
            if (keep(stack)) {
                into.push_back(stack);
            }
        }
    }
}

// The entries of the boxed list `data` that are a T, in order (none when it is no list).
template <typename T> std::vector<std::shared_ptr<T>> EntriesOf(const Platform::Core::Object& data)
{
    std::vector<std::shared_ptr<T>> entries;
    if (data.Is<Platform::Core::ObjectList>() && data.ListPtr()) {
        for (const auto& entry : *data.ListPtr()) {
            if (auto typed = entry.As<T>()) {
                entries.push_back(std::move(typed));
            }
        }
    }
    return entries;
}

// Gives `list` `count` rows and builds every shown row again; `resetPos` scrolls back to the first
// row. False (and nothing done) while the list is missing or not started yet.
bool RebindRows(const std::shared_ptr<Platform::UI::LoopListView>& list, size_t count, bool resetPos);

// The same keeping the scroll position, with `emptyLabel` (when bound) shown only while there are
// no rows.
void RebindRowsOrEmpty(const std::shared_ptr<Platform::UI::LoopListView>& list,
                       const std::shared_ptr<Platform::UI::Text>& emptyLabel, size_t count);

// The row of `rows[index]`: a new row from `templateName`, handed with its object to `bind(object,
// entry)`. Null for an index outside `rows`, or when the template gives no row.
template <typename Entry, typename Bind>
std::shared_ptr<Platform::UI::LoopListViewItem> NewListRow(Platform::UI::LoopListView& list,
                                                           const std::vector<Entry>& rows, int index,
                                                           const std::string& templateName, Bind&& bind)
{
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        return nullptr;
    }
    // A copy: what the row binds may outlive a refill of `rows`.
    const Entry entry = rows[static_cast<size_t>(index)];
    auto row = list.NewListViewItem(templateName);
    if (auto go = row ? row->gameObject() : nullptr) {
        bind(*go, entry);
    }
    return row;
}

// The same with the row's Card component handed to `bind(card, entry)`; a row whose template has
// no such card is shown unbound.
template <typename Card, typename Entry, typename Bind>
std::shared_ptr<Platform::UI::LoopListViewItem> NewCardRow(Platform::UI::LoopListView& list,
                                                           const std::vector<Entry>& rows, int index,
                                                           const std::string& templateName, Bind&& bind)
{
    return NewListRow(list, rows, index, templateName, [&bind](Platform::Engine::GameObject& go, const Entry& entry) {
        if (auto card = go.GetComponent<Card>()) {
            bind(*card, entry);
        }
    });
}

// A chooser cell's tint (nothing when the cell has no image): grey while `taken` elsewhere, yellow
// while `picked` here, white otherwise.
void TintChooserCell(Platform::Engine::GameObject& cell, bool taken, bool picked);

template <typename T> bool Holds(const std::vector<T>& values, const T& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Whether a chooser opened with `args` offers `stack`: never an empty stack; else the opener's
// predicate when it gave one, or else the allowed item type and sub-types.
template <typename ChooserArgs> bool ChooserOffers(const ChooserArgs& args, const Items::ItemStackPtr& stack)
{
    if (!stack || stack->Empty() || !stack->item()) {
        return false;
    }
    if (args.predictFunc) {
        return args.predictFunc(stack);
    }
    return Holds(args.allowedSubItemTypes, stack->item()->ItemSubType) &&
           stack->item()->ItemType == args.allowedItemType;
}

// The running life's knapsack, or null.
Items::ItemInventoryPtr PlayerKnapsack();

// `button` (nothing when null) runs only `handler` with `entry` on the form from now on, while the
// form is alive. The entry is held weakly: once the form's list has let it go, a click does nothing.
template <typename Form, typename T>
void RehookRowClick(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button, const std::weak_ptr<Form>& form,
                    void (Form::*handler)(const std::shared_ptr<T>&), const std::shared_ptr<T>& entry)
{
    std::weak_ptr<T> weakEntry = entry;
    ItemForms::Rehook(button, [form, handler, weakEntry]() {
        auto self = form.lock();
        auto shown = weakEntry.lock();
        if (self && shown && Platform::Engine::IsAlive(self)) {
            ((*self).*handler)(shown);
        }
    });
}

// The same holding `entry`: a click hands it over however the list has changed since.
template <typename Form, typename T>
void RehookHeldRowClick(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button, const std::weak_ptr<Form>& form,
                        void (Form::*handler)(const std::shared_ptr<T>&), const std::shared_ptr<T>& entry)
{
    ItemForms::Rehook(button, [form, handler, entry]() {
        if (auto self = form.lock(); self && Platform::Engine::IsAlive(self)) {
            ((*self).*handler)(entry);
        }
    });
}

// Calls `refresh` on the form at every change of the inventory its member `inventory` holds, while
// the form is alive and still holds one. The inventory must be set; its listener is returned.
template <typename Form>
Platform::Engine::CallbackId FollowInventory(const std::shared_ptr<Form>& form,
                                             Items::ItemInventoryPtr Form::*inventory, void (Form::*refresh)())
{
    std::weak_ptr<Form> weak = form;
    return ((*form).*inventory)->OnInventoryChange().Add([weak, inventory, refresh]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self) && (*self).*inventory) {
            ((*self).*refresh)();
        }
    });
}

// Takes the inventory `userData` holds into the form's member `inventory` and follows it as
// FollowInventory does, `listener` set to its listener. False, and nothing taken, when `userData`
// holds no inventory.
template <typename Form>
bool TakeInventory(const std::shared_ptr<Form>& form, const Platform::Core::Object& userData,
                   Items::ItemInventoryPtr Form::*inventory, Platform::Engine::CallbackId& listener,
                   void (Form::*refresh)())
{
    auto opened = userData.As<Items::ItemInventory>();
    if (!opened) {
        return false;
    }
    (*form).*inventory = std::move(opened);
    listener = FollowInventory(form, inventory, refresh);
    return true;
}

// Registers `handler` for `eventName` with the game's messenger, when there is one, and then marks
// `subscribed`.
void SubscribeFormEvent(uint32_t eventName, const Main::Runtime::RegistFunction& handler, bool& subscribed);
// Ends what SubscribeFormEvent started (nothing when `subscribed` is not marked) and clears the mark.
void UnsubscribeFormEvent(uint32_t eventName, const Main::Runtime::RegistFunction& handler, bool& subscribed);

// Plays a rewarded video that refreshes a form's offers for free: `onReward` runs when it pays out,
// `onError` with the ad when it breaks off, or with none when it could not be shown. The ad is let
// go of after its reward or its close. The handlers live with the listener, which the pooled ad
// holds: `onReward` holds its form weakly.
Platform::Tasks::Task<void> PlayRefreshVideo(std::shared_ptr<Commands::IRewardVideoAds> service,
                                             std::function<void()> onReward,
                                             void (*onError)(Commands::IRewardVideoAds::Ad* ad));

// Ends what FollowInventory started: the listener removed (when both are set) and both cleared.
void StopFollowingInventory(Items::ItemInventoryPtr& inventory, Platform::Engine::CallbackId& listener);

} // namespace HotfixGamePlay::UI
