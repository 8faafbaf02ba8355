// The radar chart.
#include "HotfixFramework.Runtime/UI/Widgets/RadarMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace HotfixFramework::Runtime {

using Platform::Engine::Vector3;
using Platform::UI::Color32;

// Turns a list of shares into a polygon mesh and rebuilds it when its inputs change. The public
// side count and inner radius act as requests: each update compares them with the m_ copies the
// mesh is built from and marks the vertices dirty on a difference. The outer radius is measured
// again at each build. The shares are not compared, so a change to them alone shows at the next
// rebuild.
void RadarMap::Awake()
{
    // Shares set beforehand are kept. While m_sideCount is still 0 this assigns nothing, and the
    // first SetSideCount fills the list with ones.
    if (EachPercent.empty()) {
        EachPercent.assign(static_cast<size_t>(std::max(0, m_sideCount)), 1.0f);
    }
    SetMaxDistance();
}

void RadarMap::SetMaxDistance()
{
    if (!m_selfTransform) {
        m_selfTransform = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(transform());
    }
    if (!m_selfTransform) {
        return;
    }
    const auto size = m_selfTransform->sizeDelta();
    // A 200 by 120 rectangle gives 60. The public MaxDistance is overwritten here, so a value set
    // from outside does not last.
    MaxDistance = m_maxDistance = std::min(size.x, size.y) / 2.0f;
}

void RadarMap::Update()
{
    SetSideCount();
    SetMinDistance();
}

void RadarMap::SetSideCount()
{
    if (SideCount == m_sideCount || SideCount < 3) {
        return;
    }
    m_sideCount = SideCount;
    EachPercent.resize(static_cast<size_t>(m_sideCount), 1.0f);
    SetVerticesDirty();
}

void RadarMap::SetMinDistance()
{
    if (MinDistance == m_minDistance) {
        return;
    }
    m_minDistance = MinDistance;
    SetVerticesDirty();
}

void RadarMap::Draw(Platform::UI::UIDrawContext& ctx)
{
    DrawMesh(ctx, sprite() ? sprite()->texture() : nullptr);
}

void RadarMap::OnPopulateMesh(Platform::UI::VertexHelper& vh)
{
    vh.Clear();
    if (m_isFirst) {
        m_isFirst = false;
        return;
    }
    SetMaxDistance();
    const int n = m_sideCount;
    if (n < 3) {
        return;
    }
    const Color32 c = Color32::From(color());
    m_innerPositions.assign(static_cast<size_t>(n), {});
    m_exteriorPositions.assign(static_cast<size_t>(n), {});
    // Vertex 0 is the centre, which makes spoke i vertex i + 1 in the triangles below.
    vh.AddVert(Vector3{0.0f, 0.0f, 0.0f}, c, {0, 0});
    for (int i = 0; i < n; ++i) {
        const float angle = InitialRadian + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / n;
        const Vector3 dir{std::cos(angle), std::sin(angle), 0.0f};
        const Vector3 inner = dir * m_minDistance;
        const Vector3 outer = dir * m_maxDistance;
        m_innerPositions[static_cast<size_t>(i)] = inner;
        m_exteriorPositions[static_cast<size_t>(i)] = outer;
        const float share = static_cast<size_t>(i) < EachPercent.size() ? EachPercent[static_cast<size_t>(i)] : 1.0f;
        // With radii 5 and 50, a share of 0.5 lands at 27.5. A share of 0 lies on the inner
        // radius, not at the centre.
        vh.AddVert(inner + (outer - inner) * std::clamp(share, 0.0f, 1.0f), c, {0, 0});
    }
    for (int i = 0; i <= n - 2; ++i) {
        vh.AddTriangle(0, i + 1, i + 2);
    }
    // The loop stops at the last spoke; this triangle joins it back to the first. With 6 sides the
    // loop ends with 0, 5, 6 and this adds 0, 6, 1.
    vh.AddTriangle(0, n, 1);
}

} // namespace HotfixFramework::Runtime
