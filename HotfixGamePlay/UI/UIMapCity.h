// A city marker of the world map: the place it stands for, its name label, the area it lies in
// and its button, which opens the city's card.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "Platform/Engine/Component.h"

#include <cstdint>
#include <memory>

namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIMapArea;

class UIMapCity : public Platform::Engine::Component
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIMapCity";
    // The child object holding the name label.
    static constexpr const char* NameChild = "TxtM_Basic";

    UIMapCity() = default;
    // A copy is bound again when it wakes up.
    UIMapCity(const UIMapCity& other) : Component(other), placeID(other.placeID), challengeLevel(other.challengeLevel)
    {
    }

    // From the object template.
    int32_t placeID = 0;
    int32_t challengeLevel = 0;

    std::shared_ptr<Platform::UI::Text> cityName;
    std::shared_ptr<cfg::GamePlace> place;
    // The area the city lies in, or null (set by the area's InitAreas).
    std::shared_ptr<UIMapArea> uiArea;
    std::shared_ptr<Main::Runtime::UIButtonSuper> btn;

    // Finds the label and the button and shows the place's name. A place id the place table lacks
    // is a configuration error: the strict look-up throws (the engine logs it) and the marker
    // stays without a place.
    void Awake() override;

    // Opens or refocuses the city card with this marker.
    void onCityClick();
};

} // namespace HotfixGamePlay::UI
