// RectTransform: the layout of a rectangle inside its parent's rectangle.
#include "Platform/Engine/RectTransform.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

namespace Platform::Engine {

// Works out a rectangle from its anchors, pivot, anchored position and size delta, against the
// parent's own rect. parentRect asks the parent for rect(), which may in turn ask its parent, so
// an uncached query climbs the hierarchy. Position and offsets are derived on demand, and their
// setters write back to the anchored position and size delta.
Rect RectTransform::parentRect() const
{
    const GameObject* object = gameObjectPtr();
    if (object == nullptr || object->m_Parent == nullptr) {
        return {};
    }
    // The flag instead of a dynamic_cast: this runs for every level of every world rectangle.
    const Transform* parent = object->m_Parent->m_Transform;
    return parent != nullptr && parent->m_PlacesRectangle ? static_cast<const RectTransform*>(parent)->rect() : Rect{};
}

Vector2 RectTransform::size(const Rect& parent) const
{
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 +
    // 20 = 420.
    return Vector2::Scale(parent.size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

Vector2 RectTransform::anchorReference(const Rect& parent) const
{
    return parent.min() + Vector2::Scale(parent.size(), Vector2::Lerp(m_AnchorMin, m_AnchorMax, m_Pivot));
}

Rect RectTransform::rect() const
{
    if (const Rect* cached = m_Rect.Get()) {
        return *cached;
    }
    const Vector2 s = size(parentRect());
    return m_Rect.Set(Rect{-m_Pivot.x * s.x, -m_Pivot.y * s.y, s.x, s.y});
}

Vector3 RectTransform::localPosition() const
{
    const Vector2 at = anchorReference(parentRect()) + m_AnchoredPosition;
    return Vector3{at.x, at.y, Transform::localPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    move(position.xy() - anchorReference(parentRect()));
    // The base class keeps only z; x and y stay 0 there because localPosition derives them from
    // the layout.
    Transform::SetLocalPosition(Vector3{0.0f, 0.0f, position.z});
}

Vector2 RectTransform::offsetMin() const
{
    return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    // Must be read before the size changes, as offsetMin depends on it. The opposite corner stays
    // put: with size 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives size
    // 80 and position 10, so the maximum is still 50.
    const Vector2 offset = v - offsetMin();
    set(m_SizeDelta, m_SizeDelta - offset);
    move(m_AnchoredPosition + Vector2::Scale(offset, Vector2{1.0f, 1.0f} - m_Pivot));
}

Vector2 RectTransform::offsetMax() const
{
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2{1.0f, 1.0f} - m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    const Vector2 offset = v - offsetMax();
    set(m_SizeDelta, m_SizeDelta + offset);
    move(m_AnchoredPosition + Vector2::Scale(offset, m_Pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize)
{
    const Vector2 parentSize = parentRect().size();
    Vector2 delta = m_SizeDelta;
    if (axis == Axis::Horizontal) {
        delta.x = newSize - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    } else {
        delta.y = newSize - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
    }
    set(m_SizeDelta, delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect r = rect();
    const Matrix2D m = localToWorldMatrix();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

} // namespace Platform::Engine
