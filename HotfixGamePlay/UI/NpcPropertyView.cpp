// The property label.
#include "HotfixGamePlay/UI/NpcPropertyView.h"

#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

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
    DetailRows::StopFollowing(lifeProperty, m_Subscription);
}

void NpcPropertyView::BindProperty(const std::shared_ptr<Life::LifeProperty>& property)
{
    if (lifeProperty.lock() != property) {
        unbind();
        if (property) {
            std::weak_ptr<NpcPropertyView> weak = std::static_pointer_cast<NpcPropertyView>(shared_from_this());
            m_Subscription = DetailRows::FollowProperty(*property, weak, &NpcPropertyView::refresh);
            lifeProperty = property;
        }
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
    if (value && PropertyText) {
        PropertyText->SetText(
            fmt::format("{0} {1}", Life::PropertyHelper::GetPropertyName(PropertyType), value->value()));
    }
}

} // namespace HotfixGamePlay::UI
