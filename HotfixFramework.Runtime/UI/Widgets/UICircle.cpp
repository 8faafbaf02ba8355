// The filling ring or disc.
#include "HotfixFramework.Runtime/UI/Widgets/UICircle.h"

#include "Platform/Engine/RectTransform.h"

#include <cmath>
#include <numbers>

namespace HotfixFramework::Runtime {

using Platform::Engine::Vector2;
using Platform::UI::Color32;

// Builds a ring or disc slice by slice, up to the filled share of the circle. The setters only
// store a value and mark the graphic dirty, and the mesh build reads the fields later; a new
// texture marks the material too. Start supplies the texture corners that every slice uses and
// then asks for a rebuild. Each slice begins at the edge the previous one ended on, which keeps
// the shape closed.
void UICircle::SetFillAmount(float value)
{
    fillAmount = value;
    SetVerticesDirty();
}

void UICircle::SetTexture(std::shared_ptr<Platform::Engine::Texture> value)
{
    if (m_Texture == value) {
        return;
    }
    m_Texture = std::move(value);
    SetVerticesDirty();
    SetMaterialDirty();
}

void UICircle::Start()
{
    uvs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
    SetVerticesDirty();
}

void UICircle::Draw(Platform::UI::UIDrawContext& ctx)
{
    DrawMesh(ctx, mainTexture());
}

void UICircle::OnPopulateMesh(Platform::UI::VertexHelper& vh)
{
    const auto* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    const float pivotX = rt ? rt->pivot().x : 0.5f;
    // The radius is negative: pivot 0.5 and width 100 give -50, and a thickness of 5 puts the
    // inner edge at -45. The first edge therefore lies to the left of the pivot.
    const float outer = -pivotX * width;
    const float inner = outer + static_cast<float>(thickness);
    vh.Clear();
    // The mesh is already cleared, so no segments means nothing drawn; the test also protects the
    // division below.
    if (segments <= 0) {
        return;
    }
    const float step = 360.0f / static_cast<float>(segments);
    // The loop draws count - 1 slices. With 360 segments, an amount of 1 gives 361 and so all 360
    // slices, while 0.5 gives 180.5, cut to 180, and so 179 slices.
    const int count = static_cast<int>(fillAmount * static_cast<float>(segments + 1));
    const Color32 colour = Color32::From(color());
    Vector2 prevOuter{outer, 0.0f};
    Vector2 prevInner{inner, 0.0f};
    for (int k = 1; k < count; ++k) {
        const float radians = static_cast<float>(k) * step * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        pos[0] = prevOuter;
        pos[1] = Vector2{outer * c, outer * s};
        // In a disc both inner corners meet at the centre, so one triangle covers the slice and
        // the fourth vertex is left out.
        if (fill) {
            pos[2] = Vector2{0.0f, 0.0f};
            pos[3] = Vector2{0.0f, 0.0f};
        } else {
            pos[2] = Vector2{inner * c, inner * s};
            pos[3] = prevInner;
        }
        for (int j = 0; j < 4; ++j) {
            uiVertices[static_cast<size_t>(j)] = {pos[static_cast<size_t>(j)], colour, uvs[static_cast<size_t>(j)]};
        }
        // Taken before the slice adds its three or four vertices, so its indices are right for
        // disc and ring alike.
        const int base = vh.currentVertCount();
        vh.AddVert(uiVertices[0]);
        vh.AddVert(uiVertices[1]);
        vh.AddVert(uiVertices[2]);
        vh.AddTriangle(base, base + 2, base + 1);
        if (!fill) {
            vh.AddVert(uiVertices[3]);
            vh.AddTriangle(base, base + 3, base + 2);
        }
        prevOuter = pos[1];
        prevInner = pos[2];
    }
}

} // namespace HotfixFramework::Runtime
