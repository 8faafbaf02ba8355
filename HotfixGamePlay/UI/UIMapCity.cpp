// A city marker of the world map.
#include "HotfixGamePlay/UI/UIMapCity.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Text/Text.h"

#include <stdexcept>

namespace HotfixGamePlay::UI {

// Ties a marker to its label, its button and its row in the place table, and opens the city card
// on a click. The click hands over the marker itself as the form's user data. The table look-up
// comes last in Awake, so when it throws, the label and the button are already bound but place
// stays null.
void UIMapCity::Awake()
{
    if (auto child = transform()->Find(NameChild)) {
        if (auto go = child->gameObject()) {
            cityName = go->GetComponent<Platform::UI::Text>();
        }
    }
    btn = GetComponent<Main::Runtime::UIButtonSuper>();
    if (btn) {
        // The marker holds the button and the button holds this listener; a strong pointer would
        // close the cycle.
        std::weak_ptr<UIMapCity> weak = std::static_pointer_cast<UIMapCity>(shared_from_this());
        btn->onClick().AddListener([weak]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onCityClick();
            }
        });
    }
    auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbPlace) {
        throw std::runtime_error("the city marker '" + name() + "' finds no place table");
    }
    place = tables->TbPlace->Get(placeID);
    if (cityName) {
        cityName->SetText(place->Name);
    }
}

void UIMapCity::onCityClick()
{
    if (auto ui = HotfixFramework::Runtime::GameEntry::UI()) {
        HotfixFramework::Runtime::UIExtension::OpenOrRefocusUIForm(
            *ui, HotfixCommon::EUIFormId::UICityDetail,
            Platform::Core::Object(std::static_pointer_cast<UIMapCity>(shared_from_this())));
    }
}

} // namespace HotfixGamePlay::UI
