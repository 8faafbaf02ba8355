// A label that shows one property of a character ("体魄 12") and follows its changes; hidden while
// the bound property set lacks that kind. The kind is a setting of the view's object template.
#pragma once

#include "HotfixGamePlay/Life/LifeProperty.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"

#include <memory>

namespace Platform::UI {
class Text;
}

namespace HotfixGamePlay::UI {

class NpcPropertyView : public Platform::Engine::Component
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.NpcPropertyView";

    NpcPropertyView() = default;
    NpcPropertyView(const NpcPropertyView& other) : Platform::Engine::Component(), PropertyType(other.PropertyType) {}
    ~NpcPropertyView() override;

    void Awake() override;
    void OnDestroy() override;
    // Follows `property` from now on (the property set bound before is let go) and shows it.
    void BindProperty(const std::shared_ptr<Life::LifeProperty>& property);
    void refresh();

    Life::SubPropertyType PropertyType = Life::SubPropertyType::Strength;
    std::shared_ptr<Platform::UI::Text> PropertyText;

private:
    void unbind();

    // Weak: the life owns its properties and may go first.
    std::weak_ptr<Life::LifeProperty> lifeProperty;
    Platform::Engine::CallbackId m_Subscription{};
};

} // namespace HotfixGamePlay::UI
