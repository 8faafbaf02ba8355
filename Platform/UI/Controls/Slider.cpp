// Slider: value, visuals and pointer control.
#include "Platform/UI/Controls/Slider.h"

#include "Platform/UI/Graphic.h"
#include "Platform/UI/ObjectPath.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

using namespace Platform::Engine;

float Slider::normalizedValue() const
{
    return m_Max == m_Min ? 0.0f : (m_Value - m_Min) / (m_Max - m_Min);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(m_Min + (m_Max - m_Min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float minValue, float maxValue)
{
    // Reversed limits are swapped, as std::clamp needs them in order. The current value is then
    // fitted to the new range: 5 becomes 3 under 0..3 and raises the event.
    m_Min = std::min(minValue, maxValue);
    m_Max = std::max(minValue, maxValue);
    set(m_Value, true);
}

void Slider::SetWholeNumbers(bool value)
{
    m_WholeNumbers = value;
    set(m_Value, true);
}

void Slider::SetValue(float value)
{
    set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    set(value, false);
}

void Slider::set(float value, bool notify)
{
    // Has to come before the clamp, which would let NaN through because its comparisons are all
    // false.
    if (std::isnan(value)) {
        value = m_Min;
    }
    value = std::clamp(value, m_Min, m_Max);
    if (m_WholeNumbers) {
        value = std::round(value);
    }
    // Compared after clamping and rounding, so asking for 7 on a 0..5 slider already at 5 raises
    // nothing.
    const bool changed = value != m_Value;
    m_Value = value;
    // Runs even when the value is unchanged, because the range may have moved: 5 is halfway in
    // 0..10 but a quarter of the way in 0..20.
    updateVisuals();
    if (changed && notify) {
        m_OnValueChanged.Invoke(value);
    }
}

void Slider::SetFillRect(std::shared_ptr<RectTransform> rect)
{
    m_FillRect = std::move(rect);
    updateVisuals();
}

void Slider::SetHandleRect(std::shared_ptr<RectTransform> rect)
{
    m_HandleRect = std::move(rect);
    updateVisuals();
}

// Changes only the anchors along the slider's axis. At t = 0.3, LeftToRight fills 0..0.3 with the
// handle at 0.3; RightToLeft fills 0.7..1 with the handle at 0.7. TopToBottom counts as reversed
// because y grows upwards.
void Slider::updateVisuals()
{
    const float t = normalizedValue();
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (m_FillRect) {
        Vector2 mn = m_FillRect->anchorMin(), mx = m_FillRect->anchorMax();
        (axis == 0 ? mn.x : mn.y) = reversed ? 1.0f - t : 0.0f;
        (axis == 0 ? mx.x : mx.y) = reversed ? 1.0f : t;
        m_FillRect->SetAnchorMin(mn);
        m_FillRect->SetAnchorMax(mx);
    }
    if (m_HandleRect) {
        Vector2 mn = m_HandleRect->anchorMin(), mx = m_HandleRect->anchorMax();
        const float at = reversed ? 1.0f - t : t;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        m_HandleRect->SetAnchorMin(mn);
        m_HandleRect->SetAnchorMax(mx);
    }
}

void Slider::setFromPointer(const PointerEventData& data)
{
    auto* rt = dynamic_cast<RectTransform*>(transform().get());
    if (rt == nullptr) {
        return;
    }
    if (!std::isfinite(data.position.x) || !std::isfinite(data.position.y)) {
        // A pointer nowhere moves the value nowhere (clamped, NaN would send it to the minimum).
        return;
    }
    const Rect r = WorldRectOf(*rt);
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    // For a rectangle at x = 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 once reversed.
    // The small floor keeps a zero-sized rectangle from dividing by zero.
    float t = horizontal ? (data.position.x - r.x) / std::max(1e-3f, r.width)
                         : (data.position.y - r.y) / std::max(1e-3f, r.height);
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::Awake()
{
    Selectable::Awake();
    auto rectAt = [this](const std::string& path) -> std::shared_ptr<RectTransform> {
        auto go = path.empty() ? nullptr : ResolveObjectPath(*gameObjectPtr(), path);
        return go ? std::dynamic_pointer_cast<RectTransform>(go->transform()) : nullptr;
    };
    // A path that leads to no RectTransform clears the rectangle. The visuals are brought up to
    // date in OnEnable.
    if (!m_FillPath.empty()) {
        m_FillRect = rectAt(m_FillPath);
    }
    if (!m_HandlePath.empty()) {
        m_HandleRect = rectAt(m_HandlePath);
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    updateVisuals();
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) {
        setFromPointer(data);
    }
}

void Slider::OnDrag(PointerEventData& data)
{
    // Tested on each drag event, so a slider switched off in mid-drag stops following the pointer.
    if (data.button == PointerButton::Left && IsInteractable()) {
        setFromPointer(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data)
{
    data.useDragThreshold = false;
}

} // namespace Platform::UI
