// Slider: a value between minValue and maxValue (0..1 by default) shown by a fill rectangle and
// a handle; pressing or dragging along it sets the value from the pointer's position.
#pragma once

#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Controls/Selectable.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <string>

namespace Platform::UI {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Slider() = default;
    Slider(const Slider&) = default;

    float value() const { return m_Value; }
    // Clamped into range (and rounded with wholeNumbers); raises onValueChanged on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    float minValue() const { return m_Min; }
    float maxValue() const { return m_Max; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; }
    UIEvent<float>& onValueChanged() { return m_OnValueChanged; }

    // Stretched from the start to the value.
    void SetFillRect(std::shared_ptr<Platform::Engine::RectTransform> rect);
    // Placed at the value.
    void SetHandleRect(std::shared_ptr<Platform::Engine::RectTransform> rect);

    // Template paths from this object, resolved when it wakes up.
    void SetFillRectPath(std::string path) { m_FillPath = std::move(path); }
    void SetHandleRectPath(std::string path) { m_HandlePath = std::move(path); }

    void Awake() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;

private:
    void set(float value, bool notify);
    void updateVisuals();
    void setFromPointer(const PointerEventData& data);

    float m_Min = 0.0f;
    float m_Max = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    std::shared_ptr<Platform::Engine::RectTransform> m_FillRect;
    std::shared_ptr<Platform::Engine::RectTransform> m_HandleRect;
    std::string m_FillPath;
    std::string m_HandlePath;
    UIEvent<float> m_OnValueChanged;
};

} // namespace Platform::UI
