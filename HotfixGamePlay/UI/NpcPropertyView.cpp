// The property label.
#include "HotfixGamePlay/UI/NpcPropertyView.h"

#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

// Keeps a label in step with one property of a weakly held property set: BindProperty moves the
// subscription to a new set, and refresh, run on binding and on changes, rewrites or hides the
// label.
NpcPropertyView::~NpcPropertyView()
{
    unbind();
}

void NpcPropertyView::Awake()
{
    if (auto go = gameObject()) {
        PropertyText = go->GetComponent<Platform::UI::Text>();
    }
}

void NpcPropertyView::OnDestroy()
{
    unbind();
}

void NpcPropertyView::unbind()
{
    CardBinding::Unfollow(lifeProperty, m_Subscription);
}

void NpcPropertyView::BindProperty(const std::shared_ptr<Life::LifeProperty>& property)
{
    // Binding the same set again keeps the existing subscription and only redraws. An expired set
    // compares equal to null.
    if (lifeProperty.lock() != property) {
        CardBinding::Follow(*this, property, lifeProperty, m_Subscription, &NpcPropertyView::refresh);
    }
    refresh();
}

void NpcPropertyView::refresh()
{
    const auto property = lifeProperty.lock();
    const auto value = property ? property->GetProperty(PropertyType) : nullptr;
    if (auto go = gameObject()) {
        go->SetActive(value != nullptr);
    }
    // PropertyText is null until Awake finds it, so a refresh before that sets visibility but
    // writes no text.
    if (value && PropertyText) {
        PropertyText->SetText(
            fmt::format("{0} {1}", Life::PropertyHelper::GetPropertyName(PropertyType), value->value()));
    }
}

} // namespace HotfixGamePlay::UI
