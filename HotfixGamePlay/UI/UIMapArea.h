// One area of the world map: a rectangle of the map that the agency has opened or not. A closed
// area is drawn dark over the map picture and swallows the clicks on it; the cities inside it are
// hidden by the map form. Its open state is kept in the running game's area states, which the save
// stores.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Render/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Image;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIMapPanel;
class UIMapCity;
class UIMapRoad;

class UIMapArea : public Platform::Engine::Component
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIMapArea";

    UIMapArea() = default;
    // A copy takes the template's fields; it finds its own widgets when it wakes up.
    UIMapArea(const UIMapArea& other)
        : Component(other), areaID(other.areaID), areaName(other.areaName),
          areaUnlockExpression(other.areaUnlockExpression), areaUnlockDescription(other.areaUnlockDescription),
          openColor(other.openColor), closedColor(other.closedColor)
    {
    }

    // The place ids of the city markers inside the area (set by InitAreas).
    std::vector<int32_t> placesIds;
    // From the object template.
    int32_t areaID = 0;
    std::string areaName;
    // A condition of the expression engine; empty always holds.
    std::string areaUnlockExpression;
    std::string areaUnlockDescription;
    // The area's colour while open and while closed (the alpha included).
    Platform::Engine::Color openColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Engine::Color closedColor{0.1f, 0.09f, 0.08f, 0.72f};

    bool isAreaActive = false;
    std::shared_ptr<Platform::UI::Image> image;
    std::shared_ptr<Main::Runtime::UIButtonSuper> btn;

    void Awake() override;

    // Collects the city markers lying strictly inside the area's rectangle (world corners; a city
    // on a border line is outside) and makes the area theirs: a city inside two areas ends up in
    // the later one. The roads are not used.
    void InitAreas(UIMapPanel* map, const std::vector<std::shared_ptr<UIMapCity>>& cities,
                   const std::vector<std::shared_ptr<UIMapRoad>>& roads);
    // Opens or closes the area and records the state in the running game (a new state for an area
    // that has none).
    void SetAreaActive(bool isActive);

private:
    void findWidgets();
};

} // namespace HotfixGamePlay::UI
