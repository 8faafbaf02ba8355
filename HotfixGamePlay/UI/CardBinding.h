// The binding every list card and row of the game forms shares: its widgets bound once on first
// use, its own click button found and its buttons hooked to its members, the property changes it
// follows, and the labels several cards draw the same way (a "value / max" bar, a danger level).
#pragma once

#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

namespace Platform::UI {
class Text;
class Image;
} // namespace Platform::UI

namespace HotfixGamePlay::UI::CardBinding {

using ButtonPtr = std::shared_ptr<Main::Runtime::UIButtonSuper>;

// One of a card's buttons (a member, read once the widgets are bound) and the member it calls.
template <typename Card> struct ButtonHook
{
    ButtonPtr Card::*button;
    void (Card::*handler)();
};

// A card's first use, from its Awake or from a bind call that comes before it: its widgets bound
// from its object, the button of the object itself kept in `ownButton` (when not null), and each
// hook's button calling its member while the card lives. Once: true only for the call that bound
// it (a card without an object yet stays unbound).
template <typename Card>
bool BindOnce(Card& card, bool& bound, std::type_identity_t<ButtonPtr Card::*> ownButton = nullptr,
              std::initializer_list<ButtonHook<Card>> hooks = {})
{
    if (bound) {
        return false;
    }
    auto go = card.gameObject();
    if (!go) {
        return false;
    }
    bound = true;
    card.GetBindComponents(*go);
    if (ownButton) {
        card.*ownButton = go->template GetComponent<Main::Runtime::UIButtonSuper>();
    }
    if (hooks.size() > 0) {
        const std::weak_ptr<Card> weak = std::static_pointer_cast<Card>(card.shared_from_this());
        for (const auto& hook : hooks) {
            HookFormButton(card.*(hook.button), weak, hook.handler);
        }
    }
    return true;
}

// Follows `source`'s property changes (a life's properties, a fighter): `handler` runs on the card
// while it lives. What was followed before is let go first; `followed` and `subscription` are the
// card's record of it (weak: the game owns what the card shows).
template <typename Source> void Unfollow(std::weak_ptr<Source>& followed, Platform::Engine::CallbackId& subscription)
{
    if (auto shown = followed.lock()) {
        shown->onPropertyChange().Remove(subscription);
    }
    followed.reset();
    subscription = {};
}

template <typename Source, typename Card>
void Follow(Card& card, const std::shared_ptr<Source>& source, std::weak_ptr<Source>& followed,
            Platform::Engine::CallbackId& subscription, void (Card::*handler)())
{
    Unfollow(followed, subscription);
    if (!source) {
        return;
    }
    const std::weak_ptr<Card> weak = std::static_pointer_cast<Card>(card.shared_from_this());
    subscription = source->onPropertyChange().Add([weak, handler](Life::SubPropertyType) {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            ((*self).*handler)();
        }
    });
    followed = source;
}

// "{value} / {max}" on `label` and `bar` filled value / max (a max below 1 counts as 1); either
// may be missing.
void ShowValueBar(const std::shared_ptr<Platform::UI::Text>& label, const std::shared_ptr<Platform::UI::Image>& bar,
                  int32_t value, int32_t max);

// "危险等级: {level}级" with the level in Chinese numerals (in digits past their range).
std::string DangerLevelText(int32_t level);

} // namespace HotfixGamePlay::UI::CardBinding
