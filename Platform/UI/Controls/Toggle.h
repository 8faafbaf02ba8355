// Toggle: an on/off control; a click flips it and shows or hides its check graphic. In a toggle
// group only one member is on at a time: turning one on turns the others off, and the one that
// is on cannot be turned off by a click unless the group allows all off.
#pragma once

#include "Platform/UI/Controls/Selectable.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    Toggle() = default;
    // A copy starts outside any group: the group lists its members itself.
    Toggle(const Toggle& o)
        : Selectable(o), IPointerClickHandler(), m_IsOn(o.m_IsOn), m_Graphic(o.m_Graphic),
          m_GraphicPath(o.m_GraphicPath), m_GroupPath(o.m_GroupPath)
    {
    }
    ~Toggle() override;

    bool isOn() const { return m_IsOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    UIEvent<bool>& onValueChanged() { return m_OnValueChanged; }

    // Shown while on (its object is activated and deactivated).
    const std::shared_ptr<Graphic>& graphic() const { return m_Graphic; }
    void SetGraphic(std::shared_ptr<Graphic> graphic);

    ToggleGroup* group() const { return m_Group; }
    void SetGroup(ToggleGroup* group);

    // Template paths from this object, resolved when it wakes up ("../Group" for a sibling's).
    void SetGraphicPath(std::string path) { m_GraphicPath = std::move(path); }
    void SetGroupPath(std::string path) { m_GroupPath = std::move(path); }

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool value, bool notify);
    void showGraphic();

    bool m_IsOn = false;
    std::shared_ptr<Graphic> m_Graphic;
    std::string m_GraphicPath;
    std::string m_GroupPath;
    ToggleGroup* m_Group = nullptr; // the group outlives its members' registration (see ToggleGroup)
    UIEvent<bool> m_OnValueChanged;
};

class ToggleGroup : public Platform::Engine::Component
{
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup&) : Component() {}
    ~ToggleGroup() override;

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }
    // Members that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

    void OnDestroy() override;

private:
    friend class Toggle;
    void add(Toggle* toggle);
    void remove(Toggle* toggle);
    void notifyOn(Toggle* toggle);

    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;
};

} // namespace Platform::UI
