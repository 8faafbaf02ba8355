// The button of every form: the toolkit's button extended with counted clicks (single and double
// click told apart), long press, drag callbacks, separate events for the primary and secondary
// pointer buttons, tinting of several graphics at once, and a sound per pointer event. A click
// is not raised inside the pointer event: the button counts it and raises onClick from its next
// per-frame step (with double click or long press on, once the double-click interval passed).
#pragma once

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Events/EventHandlers.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Main::Runtime {

class MultiImageTargetGraphics;

enum class ButtonSoundType
{
    Down = 0,
    Up = 1,
    Click = 2,
    Enter = 3,
    Exit = 4,
    Drag = 5,
};

enum class ButtonSoundAssetType
{
    Hotfix = 0,
    Packed = 1,
};

struct ButtonSoundCell
{
    // The fields keep the names of their types (templates and saved settings spell them so).
    ::Main::Runtime::ButtonSoundAssetType ButtonSoundAssetType = ::Main::Runtime::ButtonSoundAssetType::Hotfix;
    ::Main::Runtime::ButtonSoundType ButtonSoundType = ::Main::Runtime::ButtonSoundType::Click;
    int ButtonUISoundID = 10002;
    std::string ButtonSoundName = "button.mp3";
    std::string ButtonUISoundAssetGroup = "BaseAssets";
};

class UIButtonSuper : public Platform::UI::Button,
                      public Platform::UI::IBeginDragHandler,
                      public Platform::UI::IDragHandler,
                      public Platform::UI::IEndDragHandler
{
public:
    using PointerCallback = std::function<void(Platform::UI::PointerEventData&)>;
    static constexpr int kNoPointer = std::numeric_limits<int>::min();
    static constexpr const char* kSoundGroup = "Sound";
    static constexpr int kSoundAgents = 5;
    static constexpr int kSoundLoadPriority = 50;
    static constexpr int kSoundPriority = 100;

    UIButtonSuper() = default;
    UIButtonSuper(const UIButtonSuper& other);

    // --- settings ---
    std::vector<ButtonSoundCell> m_ButtonUISounds{ButtonSoundCell{}};
    bool m_CanClick = true;
    bool m_CanDoubleClick = false;
    float m_DoubleClickIntervalTime = 0.1f; // seconds of scaled time
    bool m_CanLongPress = false;
    bool m_ResponseOnceByPress = false;
    float m_LongPressDurationTime = 1.0f; // seconds of scaled time

    // --- events ---
    Platform::UI::UIEvent<>& onDoubleClick() { return m_OnDoubleClick; }
    Platform::UI::UIEvent<>& onPress() { return m_OnPress; }
    Platform::UI::UIEvent<>& onClickLeft() { return m_OnClickLeft; }
    Platform::UI::UIEvent<>& onClickRight() { return m_OnClickRight; }
    Platform::UI::UIEvent<>& onDoubleClickLeft() { return m_OnDoubleClickLeft; }
    Platform::UI::UIEvent<>& onDoubleClickRight() { return m_OnDoubleClickRight; }
    Platform::UI::UIEvent<>& onPressLeft() { return m_OnPressLeft; }
    Platform::UI::UIEvent<>& onPressRight() { return m_OnPressRight; }
    // A button with none of the three set hands its drags to the drag handler above it.
    PointerCallback onBeginDrag;
    PointerCallback onDrag;
    PointerCallback onEndDrag;

    // --- state ---
    bool IsDraging() const { return fingerId != kNoPointer; }
    int FingerId() const { return fingerId; }
    bool IsDown() const { return isDown; }
    bool IsPress() const { return isPress; }
    bool IsDownExit() const { return isDownExit; }
    float DownTime() const { return downTime; }
    int ClickTimes() const { return clickTimes; }
    float ClickIntervalTime() const { return clickIntervalTime; }
    const std::optional<Platform::UI::PointerEventData>& PointerDownEventData() const { return pointerDownEventData; }

    // The first sound cell of that type, or null.
    const ButtonSoundCell* GetButtonSound(ButtonSoundType type) const;
    // Plays the cell's file by its path in the launcher's "Sound" group (made with 5 agents when
    // missing); a type without a cell plays nothing.
    virtual void PlayButtonSound(ButtonSoundType type);

    // Pointer handlers.
    void OnPointerDown(Platform::UI::PointerEventData& data) override;
    void OnPointerUp(Platform::UI::PointerEventData& data) override;
    void OnPointerEnter(Platform::UI::PointerEventData& data) override;
    void OnPointerExit(Platform::UI::PointerEventData& data) override;
    void OnPointerClick(Platform::UI::PointerEventData& data) override;
    void OnSubmit(Platform::UI::BaseEventData& data) override;
    void OnBeginDrag(Platform::UI::PointerEventData& data) override;
    void OnDrag(Platform::UI::PointerEventData& data) override;
    void OnEndDrag(Platform::UI::PointerEventData& data) override;

    void OnDisable() override;
    // The per-frame step: long press while held, then the counted clicks.
    void Update() override;

    // The template reader: the selectable's properties, the click settings and the sound cells
    // ("m_ButtonUISounds": [{"ButtonSoundType": "Click", "ButtonSoundName": "button.mp3", ...}]).
    static void ReadProperties(UIButtonSuper& button, const nlohmann::json& properties);

    // The asset path of a cell's sound.
    static std::string SoundAssetPath(const ButtonSoundCell& cell);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    // Raises `left` for the primary pointer button of the last press or click, `right` for the
    // secondary one.
    void perButtonAction(Platform::UI::UIEvent<>& left, Platform::UI::UIEvent<>& right);
    // Whether a drag callback is set; without one the drags go to the handler above.
    bool takesDrags() const;
    template <typename T> T* dragHandlerAbove() const;

    Platform::UI::UIEvent<> m_OnDoubleClick;
    Platform::UI::UIEvent<> m_OnPress;
    Platform::UI::UIEvent<> m_OnClickLeft;
    Platform::UI::UIEvent<> m_OnClickRight;
    Platform::UI::UIEvent<> m_OnDoubleClickLeft;
    Platform::UI::UIEvent<> m_OnDoubleClickRight;
    Platform::UI::UIEvent<> m_OnPressLeft;
    Platform::UI::UIEvent<> m_OnPressRight;

    std::vector<std::shared_ptr<Platform::UI::Graphic>> graphics;
    std::shared_ptr<MultiImageTargetGraphics> targetGraphics;
    std::optional<Platform::UI::PointerEventData> pointerDownEventData;
    bool isDown = false;
    bool isPress = false;
    bool isDownExit = false;
    float downTime = 0.0f;
    int fingerId = kNoPointer;
    float clickIntervalTime = 0.0f;
    int clickTimes = 0;
    // The handler above that the drag under way was handed to.
    std::weak_ptr<Platform::Core::RefObject> m_PassedDrag;
};

} // namespace Main::Runtime
