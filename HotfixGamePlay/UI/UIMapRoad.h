// A road marker of the world map: a rectangle between two city markers, turned along the road,
// whose height is the road's length in map units. When it first wakes up it registers its road in
// the place table's road list, unless the road file loaded with the tables registered it already.
#pragma once

#include "Platform/Engine/Render/Color.h"
#include "Platform/UI/Graphic.h"

#include <cstdint>
#include <vector>

namespace HotfixGamePlay::UI {

class UIMapRoad : public Platform::UI::Graphic
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIMapRoad";

    UIMapRoad() { SetRaycastTarget(false); }
    UIMapRoad(const UIMapRoad&) = default;

    // The two city ids, in either order (from the object template).
    std::vector<int32_t> cities;

    // Registers the road when `cities` holds exactly two ids, unless the pair is registered
    // already (in either order): a marker made again, for example with a new form object, would
    // otherwise add its road once more each time.
    void Awake() override;
    // The road's length: the rectangle's height.
    float length() const;

    // Drawn turned with its object, as a plain rectangle in its colour.
    void Draw(Platform::UI::UIDrawContext& ctx) override;
    // A road never takes a click.
    bool HitTest(Platform::Engine::Vector2 screenPoint) const override;

private:
    // The colour the mesh was last built in.
    Platform::Engine::Color m_MeshColor{-1.0f, -1.0f, -1.0f, -1.0f};
};

} // namespace HotfixGamePlay::UI
