// RectTransform: the transform of UI objects. Its rectangle is laid out inside the parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of its own size), an
// anchored position and a size delta, the way UI forms place their widgets. Units: canvas pixels.
#pragma once

#include "Platform/Engine/Transform.h"

#include <array>

namespace Platform::Engine {

class RectTransform : public Transform
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical,
    };

    RectTransform() { m_PlacesRectangle = true; }
    RectTransform(const RectTransform&) = default;

    // Every setter counts a change in layoutVersion() when the value differs.
    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v) { set(m_AnchorMin, v); }
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v) { set(m_AnchorMax, v); }
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v) { set(m_Pivot, v); }
    // The pivot's offset from the anchor reference point (the pivot's spot between the anchors).
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { move(v); }
    // The size minus the distance between the anchors (the plain size when the anchors meet).
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v) { set(m_SizeDelta, v); }

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This rectangle in its own local space: its pivot is at (0, 0).
    Rect rect() const;
    // The parent's rect(); a zero rectangle at the origin when the parent is no RectTransform
    // (a root canvas is then sized by its sizeDelta alone).
    Rect parentRect() const;
    // Derived from the layout: the anchor reference point in the parent's rect plus the anchored
    // position. Setting it moves the anchored position.
    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;

private:
    void set(Vector2& field, Vector2 value)
    {
        if (!(value == field)) {
            field = value;
            notePlacementChange();
            noteShapeChange();
        }
    }
    // The anchored position moves the rectangle and sizes nothing, unless a layout group above
    // places it (the layout then puts it back).
    void move(Vector2 anchoredPosition)
    {
        if (!(anchoredPosition == m_AnchoredPosition)) {
            m_AnchoredPosition = anchoredPosition;
            notePlacementChange();
            const Transform* parent = parentTransform();
            noteShapeChange(parent != nullptr && parent->m_ArrangesChildren);
        }
    }
    Vector2 anchorReference(const Rect& parent) const;
    Vector2 size(const Rect& parent) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};
};

} // namespace Platform::Engine
