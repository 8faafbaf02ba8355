// A polygon radar chart: SideCount spokes from the centre, each point placed between the inner
// radius (MinDistance) and the outer one (half the rectangle's smaller side) by its share in
// EachPercent (clamped to 0..1), drawn as a fan of triangles. The first rebuild after creation
// draws nothing; the per-frame checks rebuild when the side count or the inner radius change.
#pragma once

#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"

#include <memory>
#include <vector>

namespace HotfixFramework::Runtime {

class RadarMap : public Platform::UI::Image
{
public:
    RadarMap() = default;
    RadarMap(const RadarMap&) = default;

    int SideCount = 6;
    float MinDistance = 5.0f;  // pixels
    float MaxDistance = 50.0f; // pixels
    std::vector<float> EachPercent;
    float InitialRadian = 0.0f;
    bool m_isFirst = true;
    int m_sideCount = 0;
    float m_minDistance = 0.0f;
    float m_maxDistance = 0.0f;
    std::vector<Platform::Engine::Vector3> m_innerPositions;
    std::vector<Platform::Engine::Vector3> m_exteriorPositions;
    std::shared_ptr<Platform::Engine::RectTransform> m_selfTransform;

    void Awake() override;
    void Update() override;
    // A count of at least 3 that differs from the drawn one: the shares are kept where they fit,
    // new sides get 1, and the mesh is rebuilt. Fewer than 3 is ignored.
    void SetSideCount();
    void SetMinDistance();
    // The outer radius: half the smaller side of the rectangle's size.
    void SetMaxDistance();
    void Draw(Platform::UI::UIDrawContext& ctx) override;

protected:
    void OnPopulateMesh(Platform::UI::VertexHelper& vh) override;
};

} // namespace HotfixFramework::Runtime
