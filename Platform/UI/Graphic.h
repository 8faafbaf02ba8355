// Graphic: the base of everything a canvas draws (images, raw images, text). It carries the
// colour, whether it takes pointer hits, and the tint that selectable controls cross-fade for
// their states (drawn colour = colour x tint x the canvas groups' alpha).
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/UI/UIDrawContext.h"
#include "Platform/UI/VertexHelper.h"

#include <memory>

namespace Platform::UI {

class Graphic : public Platform::Engine::Component
{
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Platform::Engine::Color color() const { return m_Color; }
    void SetColor(Platform::Engine::Color color) { m_Color = color; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    // The state colour a selectable control shows on this graphic, faded over `duration` seconds
    // of unscaled time (0: at once).
    void CrossFadeColor(Platform::Engine::Color target, float duration);
    Platform::Engine::Color tint() const { return m_Tint; }

    // Null when the object has a plain Transform.
    Platform::Engine::RectTransform* rectTransform() const;

    // Draws into ctx.Renderer. The default draws nothing.
    virtual void Draw(UIDrawContext& ctx);
    // Whether a pointer at `screenPoint` (canvas coordinates, y up) hits this graphic.
    virtual bool HitTest(Platform::Engine::Vector2 screenPoint) const;

    // The colour to draw with: colour x tint x alpha.
    Platform::Engine::Color DrawColor(float alpha) const;

    // Advances the tint fade (the UI runtime calls it each frame before drawing).
    // Moves a running fade on; true while it still runs.
    bool StepTint(float unscaledDeltaSeconds);
    // Counts the fades started anywhere; it only grows.
    static uint64_t tintsStarted() { return s_TintsStarted; }

    // --- mesh (custom-drawn graphics) ---
    // Marks the mesh for a rebuild before it is next read or drawn.
    void SetVerticesDirty() { m_VerticesDirty = true; }
    void SetMaterialDirty() { m_VerticesDirty = true; }
    bool verticesDirty() const { return m_VerticesDirty; }
    // The mesh, rebuilt first (OnPopulateMesh) when it is marked.
    const VertexHelper& mesh();
    // Rebuilds the mesh now.
    void Rebuild();
    // The rectangle in local space (pivot at the origin) with its corners on whole pixels.
    Platform::Engine::Rect GetPixelAdjustedRect() const;

protected:
    // Tells the layout that what this graphic asks of it (its preferred size) changed: the groups
    // and size fitter that read this object redo their part. Without an object, every layout
    // runs again.
    void markLayoutContent() const;
    // Builds the mesh. The default is the rectangle as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Draws the mesh (rebuilt when marked) with `texture` (null: plain colour), each vertex's
    // colour times the tint and the canvas groups' alpha.
    void DrawMesh(UIDrawContext& ctx, const std::shared_ptr<Platform::Engine::Texture>& texture);

private:
    VertexHelper m_Mesh;
    bool m_VerticesDirty = true;

    Platform::Engine::Color m_Color = Platform::Engine::Color::White();
    bool m_RaycastTarget = true;
    Platform::Engine::Color m_Tint = Platform::Engine::Color::White();
    Platform::Engine::Color m_TintFrom = Platform::Engine::Color::White();
    Platform::Engine::Color m_TintTarget = Platform::Engine::Color::White();
    float m_TintDuration = 0.0f;
    float m_TintElapsed = 0.0f;
    // Main thread only, like the rest of the UI.
    static inline uint64_t s_TintsStarted = 0;
};

} // namespace Platform::UI
