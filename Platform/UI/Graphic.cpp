// Graphic: colour, tint fade and hit testing shared by every drawn UI element.
#include "Platform/UI/Graphic.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/UIChanges.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

using namespace Platform::Engine;

// Turns an element's transform, colour and tint into what is hit-tested and drawn. WorldRectOf
// gives the y-up box that HitTest compares with the pointer, and ScreenRect flips the same box for
// the y-down renderer. CrossFadeColor starts a fade and StepTint advances it; DrawColor and
// DrawMesh multiply the current tint in at draw time, so a fade needs no mesh rebuild. The mesh is
// cached and refilled through OnPopulateMesh when it is read while marked dirty.
Rect WorldRectOf(const RectTransform& rect)
{
    // The result is axis-aligned: a 10 x 10 rectangle turned by 45 degrees gives its enclosing
    // box, about 14.1 x 14.1.
    const auto corners = rect.GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect UIDrawContext::ScreenRect(const RectTransform& rect) const
{
    const Rect w = WorldRectOf(rect);
    // The top edge becomes y: on a screen 600 high, a box from 100 to 150 starts at 600 - 150 =
    // 450.
    return Rect{w.x, ScreenHeight - w.yMax(), w.width, w.height};
}

RectTransform* Graphic::rectTransform() const
{
    GameObject* owner = gameObjectPtr();
    return owner != nullptr ? dynamic_cast<RectTransform*>(owner->transform().get()) : nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration)
{
    if (duration <= 0.0f) {
        m_Tint = m_TintFrom = m_TintTarget = target;
        m_TintDuration = m_TintElapsed = 0.0f;
        return;
    }
    // Starting from the tint shown now keeps a fade that interrupts another from jumping.
    m_TintFrom = m_Tint;
    m_TintTarget = target;
    m_TintDuration = duration;
    m_TintElapsed = 0.0f;
    ++s_TintsStarted;
}

bool Graphic::StepTint(float unscaledDeltaSeconds)
{
    if (m_TintDuration <= 0.0f) {
        return false;
    }
    m_TintElapsed += unscaledDeltaSeconds;
    // Landing exactly on the target avoids overshoot after a long frame. A duration of 0 marks the
    // fade as idle, and the finishing step already returns false.
    if (m_TintElapsed >= m_TintDuration) {
        m_Tint = m_TintTarget;
        m_TintDuration = 0.0f;
        return false;
    }
    m_Tint = Color::Lerp(m_TintFrom, m_TintTarget, m_TintElapsed / m_TintDuration);
    return true;
}

Color Graphic::DrawColor(float alpha) const
{
    Color c = m_Color * m_Tint;
    c.a *= alpha;
    return c;
}

void Graphic::Draw(UIDrawContext&)
{
}

bool Graphic::HitTest(Vector2 screenPoint) const
{
    const RectTransform* rt = rectTransform();
    return rt != nullptr && WorldRectOf(*rt).Contains(screenPoint);
}

Color32 Color32::From(Color c)
{
    // Clamping comes first because converting an out-of-range float to uint8_t is undefined. 0.5
    // gives 127.5, which rounds to 128.
    auto channel = [](float v) {
        // nearbyint rounds halves to even in the default rounding mode.
        return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

const VertexHelper& Graphic::mesh()
{
    if (m_VerticesDirty) {
        Rebuild();
    }
    return m_Mesh;
}

void Graphic::Rebuild()
{
    // Cleared before the build, so an OnPopulateMesh that marks the mesh again gets another
    // rebuild at the next read.
    m_VerticesDirty = false;
    OnPopulateMesh(m_Mesh);
}

Rect Graphic::GetPixelAdjustedRect() const
{
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    const Rect r = rt->rect();
    // The edges are rounded, not the size: -12.5 to 12.5 becomes -13 to 13, so the width grows
    // from 25 to 26.
    const float x0 = std::round(r.xMin()), y0 = std::round(r.yMin());
    return Rect{x0, y0, std::round(r.xMax()) - x0, std::round(r.yMax()) - y0};
}

void Graphic::OnPopulateMesh(VertexHelper& vh)
{
    // Rebuild passes the same m_Mesh each time, so without this the old quads would pile up.
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::From(m_Color);
    vh.AddVert({r.xMin(), r.yMin()}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax()}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax()}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin()}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Graphic::DrawMesh(UIDrawContext& ctx, const std::shared_ptr<Texture>& texture)
{
    const VertexHelper& m = mesh();
    const RectTransform* rt = rectTransform();
    if (ctx.Renderer == nullptr || rt == nullptr || m.indices().empty()) {
        return;
    }
    std::vector<Vertex> vertices;
    vertices.reserve(m.vertices().size());
    const Color tint = m_Tint;
    for (const auto& v : m.vertices()) {
        Color c = v.color.ToColor() * tint;
        c.a *= ctx.Alpha;
        // The renderer's texture points start at the top left.
        vertices.push_back({ctx.ToScreen(rt->TransformPoint(v.position)), c, {v.uv0.x, 1.0f - v.uv0.y}});
    }
    // Indices outside the vertex list are dropped rather than read past its end.
    std::vector<int> indices;
    indices.reserve(m.indices().size());
    const int count = static_cast<int>(vertices.size());
    // An incomplete last triple is ignored: 7 indices give two triangles. One bad index drops its
    // whole triangle, which keeps the others aligned.
    for (size_t i = 0; i + 2 < m.indices().size(); i += 3) {
        const int a = m.indices()[i], b = m.indices()[i + 1], c = m.indices()[i + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count) {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    if (!indices.empty()) {
        ctx.Renderer->DrawGeometry(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    }
}

void Graphic::markLayoutContent() const
{
    if (const auto* t = transformPtr()) {
        t->NoteContentChange();
    } else {
        UIChanges::MarkLayout();
    }
}

} // namespace Platform::UI
