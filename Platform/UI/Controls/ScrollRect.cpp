// ScrollRect: content movement, clamping and normalized positions.
#include "Platform/UI/Controls/ScrollRect.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ObjectPath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// Drags, the wheel and the position setters all run the same three steps: moveContent shifts the
// content, clamp pulls it back by clampOffset, and notifyIfMoved raises the event if the
// normalized position differs from the last one reported. Rectangles are measured afresh at each
// step, so the order matters. LateUpdate repeats the last two steps for changes made elsewhere and
// compares version numbers to skip idle frames.
bool finite(Vector2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

bool ScrollRect::refuse(const char* what, Vector2 value) const
{
    if (finite(value)) {
        return false;
    }
    Core::Log::Warning(fmt::format("ScrollRect on '{}': {} ({}, {}) is not a finite number; the content stays where "
                                   "it is",
                                   name(), what, value.x, value.y));
    return true;
}

Rect ScrollRect::viewRect() const
{
    if (m_Viewport) {
        return WorldRectOf(*m_Viewport);
    }
    auto* own = dynamic_cast<RectTransform*>(transform().get());
    return own != nullptr ? WorldRectOf(*own) : Rect{};
}

Rect ScrollRect::contentRect() const
{
    return m_Content ? WorldRectOf(*m_Content) : Rect{};
}

void ScrollRect::moveContent(Vector2 worldDelta)
{
    if (!m_Content) {
        return;
    }
    auto parent = m_Content->parent();
    const Vector3 scale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    // Anchored positions are in the parent's units, so under a parent scaled by 2 a canvas move of
    // 10 becomes 5. An axis whose scale is 0 stays put instead of dividing by zero.
    const Vector2 local{scale.x != 0 ? worldDelta.x / scale.x : 0.0f, scale.y != 0 ? worldDelta.y / scale.y : 0.0f};
    // A tiny scale can still carry a finite move past the float range.
    const Vector2 moved = m_Content->anchoredPosition() + local;
    if (refuse("a move to", moved)) {
        return;
    }
    m_Content->SetAnchoredPosition(moved);
}

// With a view from 0 to 100, content 300 wide at x = -250 ends at 50, so the offset is +50; at x =
// 20 it is -20. An axis that is switched off keeps offset 0.
Vector2 ScrollRect::clampOffset() const
{
    const Rect view = viewRect();
    const Rect content = contentRect();
    Vector2 offset;
    if (m_Horizontal) {
        if (content.width <= view.width) {
            offset.x = view.x - content.x; // left-aligned
        } else if (content.x > view.x) {
            offset.x = view.x - content.x;
        } else if (content.xMax() < view.xMax()) {
            offset.x = view.xMax() - content.xMax();
        }
    }
    if (m_Vertical) {
        if (content.height <= view.height) {
            offset.y = view.yMax() - content.yMax(); // top-aligned
        } else if (content.yMax() < view.yMax()) {
            offset.y = view.yMax() - content.yMax();
        } else if (content.y > view.y) {
            offset.y = view.y - content.y;
        }
    }
    return offset;
}

void ScrollRect::clamp()
{
    const Vector2 offset = clampOffset();
    if (offset.x != 0.0f || offset.y != 0.0f) {
        moveContent(offset);
    }
}

void ScrollRect::notifyIfMoved()
{
    const Vector2 now = normalizedPosition();
    // m_LastNotified starts at (-1, -1), outside the 0..1 range, so the first call reports. It is
    // stored before Invoke so that a handler that scrolls compares against the new position.
    if (now != m_LastNotified) {
        m_LastNotified = now;
        m_OnValueChanged.Invoke(now);
    }
}

void ScrollRect::ScrollBy(Vector2 delta)
{
    if (refuse("a scroll by", delta)) {
        return;
    }
    // Dropped before the move because clampOffset ignores a switched-off axis and would not undo a
    // sideways drift.
    if (!m_Horizontal) {
        delta.x = 0.0f;
    }
    if (!m_Vertical) {
        delta.y = 0.0f;
    }
    moveContent(delta);
    clamp();
    notifyIfMoved();
}

// With a view 100 wide at x = 0 and content 300 wide at x = -50, x is 50 / 200 = 0.25. On y, 0
// means the bottom edges meet and 1 the top edges. An axis whose content fits reports left (0) or
// top (1).
Vector2 ScrollRect::normalizedPosition() const
{
    const Rect view = viewRect();
    const Rect content = contentRect();
    Vector2 n{0.0f, 1.0f};
    if (content.width > view.width) {
        n.x = std::clamp((view.x - content.x) / (content.width - view.width), 0.0f, 1.0f);
    }
    if (content.height > view.height) {
        n.y = std::clamp((view.y - content.y) / (content.height - view.height), 0.0f, 1.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    if (refuse("a normalized position", position)) {
        return;
    }
    const Rect view = viewRect();
    const Rect content = contentRect();
    Vector2 delta;
    if (content.width > view.width) {
        // The inverse of normalizedPosition: 0.25 with the view at 0 and 200 units of overflow
        // puts the content's left edge at -50.
        const float targetX = view.x - std::clamp(position.x, 0.0f, 1.0f) * (content.width - view.width);
        delta.x = targetX - content.x;
    }
    if (content.height > view.height) {
        const float targetY = view.y - std::clamp(position.y, 0.0f, 1.0f) * (content.height - view.height);
        delta.y = targetY - content.y;
    }
    moveContent(delta);
    clamp();
    notifyIfMoved();
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::Awake()
{
    // Copying the component copies the last key too; the reset makes the first LateUpdate do a
    // full check.
    m_LastCheck.reset();
    if (!m_ContentPath.empty()) {
        if (auto go = ResolveObjectPath(*gameObjectPtr(), m_ContentPath)) {
            m_Content = std::dynamic_pointer_cast<RectTransform>(go->transform());
        }
    }
    if (!m_ViewportPath.empty()) {
        if (auto go = ResolveObjectPath(*gameObjectPtr(), m_ViewportPath)) {
            m_Viewport = std::dynamic_pointer_cast<RectTransform>(go->transform());
        }
    }
}

// Keeps only the larger of the two shape versions, so a change shows only when it raises that
// maximum. Without a viewport it uses this object's own transform, as viewRect does.
ScrollRect::CheckKey ScrollRect::checkKey() const
{
    CheckKey key;
    key.Hierarchy = Platform::Engine::Engine::hierarchyVersion();
    if (m_Content) {
        key.Shapes = m_Content->chainShapeVersion();
    }
    if (m_Viewport) {
        key.Shapes = std::max(key.Shapes, m_Viewport->chainShapeVersion());
    } else if (auto own = transform()) {
        key.Shapes = std::max(key.Shapes, own->chainShapeVersion());
    }
    return key;
}

void ScrollRect::LateUpdate()
{
    // No rectangle anywhere changed: nothing to look up.
    if (m_LastCheck && m_LastCheck->Hierarchy == Platform::Engine::Engine::hierarchyVersion() &&
        m_LastCheckedLayout == Transform::layoutVersion()) {
        return;
    }
    // Recorded before the key test, so a change to an unrelated transform costs one key
    // computation and not one per frame.
    m_LastCheckedLayout = Transform::layoutVersion();
    if (m_LastCheck && *m_LastCheck == checkKey()) {
        return;
    }
    ++m_LateChecks;
    // Content that changed size (rows added or removed) is brought back inside.
    clamp();
    notifyIfMoved();
    // Taken after clamp and the event, since both may move the content; an earlier key would make
    // the next frame check again.
    m_LastCheck = checkKey();
    m_LastCheckedLayout = Transform::layoutVersion();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    m_Dragging = data.button == PointerButton::Left;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (m_Dragging) {
        ScrollBy(data.delta);
    }
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    // A notch away from the user shows what lies above: the content moves down.
    Vector2 delta{-data.scrollDelta.x, -data.scrollDelta.y};
    // A wheel delta of (0, 1) becomes x = 1 here, so at sensitivity 40 the content moves 40 units
    // right, back towards its start.
    if (!m_Vertical && m_Horizontal && delta.x == 0.0f) {
        delta.x = -delta.y; // a plain wheel scrolls a horizontal list
    }
    ScrollBy(delta * m_ScrollSensitivity);
}

} // namespace Platform::UI
