// A road marker of the world map.
#include "HotfixGamePlay/UI/UIMapRoad.h"

#include "HotfixCommon/Config/Tables.h"
#include "Platform/Engine/RectTransform.h"

namespace HotfixGamePlay::UI {

float UIMapRoad::length() const
{
    const auto* rect = rectTransform();
    return rect ? rect->rect().height : 0.0f;
}

void UIMapRoad::Awake()
{
    if (cities.size() != 2 || cfg::TbPlace::HasRoad(cities[0], cities[1])) {
        return;
    }
    cfg::TbPlace::AddRoad(cfg::GamePlaceRoad{cities[0], cities[1], length()});
}

void UIMapRoad::Draw(Platform::UI::UIDrawContext& ctx)
{
    if (DrawColor(ctx.Alpha).a <= 0.0f) {
        return;
    }
    // The mesh follows the colour: rebuilt whenever it is drawn in another one.
    const auto c = color();
    if (!(c == m_MeshColor)) {
        m_MeshColor = c;
        SetVerticesDirty();
    }
    DrawMesh(ctx, nullptr);
}

bool UIMapRoad::HitTest(Platform::Engine::Vector2) const
{
    return false;
}

} // namespace HotfixGamePlay::UI
