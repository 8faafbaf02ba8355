// An area of the world map: which cities lie inside it and its open state.
#include "HotfixGamePlay/UI/UIMapArea.h"

#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"

namespace HotfixGamePlay::UI {

// Works out which city markers lie in one rectangle of the map and switches that area open or
// closed. UIMapPanel calls InitAreas once its markers are collected, and SetAreaActive when areas
// are reloaded or unlocked. The result is shared: cities point back here through uiArea, and the
// open state is kept both in isAreaActive and in the engine's mapAreaStates.
void UIMapArea::Awake()
{
    findWidgets();
}

void UIMapArea::findWidgets()
{
    if (!image) {
        image = GetComponent<Platform::UI::Image>();
    }
    if (!btn) {
        btn = GetComponent<Main::Runtime::UIButtonSuper>();
    }
}

void UIMapArea::InitAreas(UIMapPanel* map, const std::vector<std::shared_ptr<UIMapCity>>& cities,
                          const std::vector<std::shared_ptr<UIMapRoad>>& roads)
{
    (void)map;
    (void)roads;
    // Cleared before the early return, so a repeated call never lists a city twice.
    placesIds.clear();
    auto* rect = dynamic_cast<Platform::Engine::RectTransform*>(transform().get());
    if (!rect) {
        return;
    }
    const auto bounds = Platform::UI::WorldRectOf(*rect);
    for (const auto& city : cities) {
        if (!city || !city->transform()) {
            continue;
        }
        const auto at = city->transform()->position();
        if (at.x > bounds.xMin() && at.x < bounds.xMax() && at.y > bounds.yMin() && at.y < bounds.yMax()) {
            placesIds.push_back(city->placeID);
            city->uiArea = std::static_pointer_cast<UIMapArea>(shared_from_this());
        }
    }
}

void UIMapArea::SetAreaActive(bool isActive)
{
    // Looked up again because the panel also drives inactive areas, whose Awake may not have run
    // yet.
    findWidgets();
    isAreaActive = isActive;
    if (image) {
        // A closed area covers the map under it and takes its clicks; an open one lets them through.
        image->SetRaycastTarget(!isActive);
        image->SetColor(isActive ? openColor : closedColor);
    }
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine) {
        return;
    }
    // The index operator creates a blank record for an unknown area, hence the id is written as
    // well.
    auto& state = engine->mapAreaStates[areaID];
    state.id = areaID;
    state.active = isActive;
}

} // namespace HotfixGamePlay::UI
