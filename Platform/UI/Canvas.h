// Canvas: the root of a UI drawing tree, or a nested drawing layer. Root canvases are drawn in
// order of their sorting order; a nested canvas with override sorting draws as a layer of its
// own at its sorting order, above or below everything else, while one without it draws as part of
// its parent. A root canvas covers the screen: its rectangle is sized to the screen (through its
// CanvasScaler when it has one).
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/UI/UIChanges.h"

#include <cstdint>

namespace Platform::UI {

class Canvas : public Platform::Engine::Component
{
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    int sortingOrder() const { return m_SortingOrder; }
    // Both mark the draw list (see UIChanges).
    void SetSortingOrder(int order) { UIChanges::SetForDrawList(m_SortingOrder, order); }
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { UIChanges::SetForDrawList(m_OverrideSorting, value); }

    // No Canvas on any ancestor.
    bool isRootCanvas() const;
    // The root canvas of this one's tree (itself for a root).
    Canvas* rootCanvas() const;
    // The canvas scale (screen pixels per canvas unit) of the root.
    float scaleFactor() const;

    void OnEnable() override;
    void OnDisable() override;

    // Layout passes that laid out this root canvas's tree, in full or in part: a pass skips the
    // canvases in which nothing changed since the pass before.
    uint64_t layoutRebuilds() const { return m_LayoutRebuilds; }

private:
    friend class UIRuntime;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    uint64_t m_LayoutRebuilds = 0;
};

// CanvasScaler: scales a root canvas so a layout made for `referenceResolution` fills any screen;
// `matchWidthOrHeight` 0 follows the width, 1 the height, between them a logarithmic blend.
class CanvasScaler : public Platform::Engine::Component
{
public:
    Platform::Engine::Vector2 referenceResolution() const { return m_ReferenceResolution; }
    // A new value resizes the canvas, and with it every rectangle on it: it marks the layout.
    void SetReferenceResolution(Platform::Engine::Vector2 v) { setForLayout(m_ReferenceResolution, v); }
    float matchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float v) { setForLayout(m_Match, v); }
    // The scale for a screen of `screenSize` pixels.
    float ScaleFor(Platform::Engine::Vector2 screenSize) const;

private:
    template <typename T> static void setForLayout(T& field, T value)
    {
        if (!(field == value)) {
            field = value;
            UIChanges::MarkLayout();
        }
    }
    Platform::Engine::Vector2 m_ReferenceResolution{1280.0f, 720.0f};
    float m_Match = 0.5f;
};

// CanvasGroup: the opacity of a subtree, and whether it takes pointer hits and input. Alpha, hit
// blocking and ignoring the parents mark the draw list (see UIChanges).
class CanvasGroup : public Platform::Engine::Component
{
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other);
    ~CanvasGroup() override;

    float alpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Groups alive with interactable() false, enabled or not: while there are none, no group can
    // make a control below it non-interactable, and controls need not look for one.
    static size_t NonInteractableCount() { return s_NonInteractable; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { UIChanges::SetForDrawList(m_BlocksRaycasts, value); }
    // The groups above this one do not apply below it.
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { UIChanges::SetForDrawList(m_IgnoreParentGroups, value); }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
    // Main thread only, like every component.
    static inline size_t s_NonInteractable = 0;
};

// RectMask2D: children are drawn, and hit, only inside this object's rectangle.
class RectMask2D : public Platform::Engine::Component
{
};

} // namespace Platform::UI
