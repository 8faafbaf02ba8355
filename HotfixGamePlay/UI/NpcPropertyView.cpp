// The property label.
#include "HotfixGamePlay/UI/NpcPropertyView.h"

#include "HotfixGamePlay/Life/PropertyHelper.h"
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
    if (auto bound = lifeProperty.lock()) {
        bound->onPropertyChange().Remove(m_Subscription);
    }
    lifeProperty.reset();
    m_Subscription = {};
}

void NpcPropertyView::BindProperty(const std::shared_ptr<Life::LifeProperty>& property)
{
    if (lifeProperty.lock() != property) {
        unbind();
        if (property) {
            std::weak_ptr<NpcPropertyView> weak = std::static_pointer_cast<NpcPropertyView>(shared_from_this());
            m_Subscription = property->onPropertyChange().Add([weak](Life::SubPropertyType) {
                if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                    self->refresh();
                }
            });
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
