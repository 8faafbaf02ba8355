// Toggle and ToggleGroup.
#include "Platform/UI/Controls/Toggle.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/UI/ObjectPath.h"

#include <algorithm>

namespace Platform::UI {

// Keeps a toggle's on state in step with its graphic and its group. Toggle and group hold raw
// pointers to each other and neither owns the other, so SetGroup, the destructors and the
// OnDestroy methods unlink them before one goes away.
void Toggle::SetGraphic(std::shared_ptr<Graphic> graphic)
{
    m_Graphic = std::move(graphic);
    showGraphic();
}

void Toggle::showGraphic()
{
    if (m_Graphic) {
        // A graphic on another object is switched with that whole object. On the toggle's own
        // object only the component is switched, since deactivating the object would turn off the
        // toggle too.
        if (auto go = m_Graphic->gameObject(); go && go.get() != gameObjectPtr()) {
            go->SetActive(m_IsOn);
        } else {
            m_Graphic->SetEnabled(m_IsOn);
        }
    }
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (m_Group == group) {
        return;
    }
    if (m_Group != nullptr) {
        m_Group->remove(this);
    }
    m_Group = group;
    if (m_Group != nullptr) {
        m_Group->add(this);
        // A toggle that joins while on wins: the other members are switched off.
        if (m_IsOn) {
            m_Group->notifyOn(this);
        }
    }
}

void Toggle::set(bool value, bool notify)
{
    // This also ends the calls between toggle and group, as members already off return here.
    if (value == m_IsOn) {
        return;
    }
    m_IsOn = value;
    showGraphic();
    // The others go off before this toggle's own event, and they raise theirs even when `notify`
    // is false.
    if (value && m_Group != nullptr) {
        m_Group->notifyOn(this);
    }
    if (notify) {
        m_OnValueChanged.Invoke(value);
    }
}

void Toggle::SetIsOn(bool value)
{
    set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    set(value, false);
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Only clicks are held to this rule; SetIsOn(false) can still leave the group with none on.
    if (m_IsOn && m_Group != nullptr && !m_Group->allowSwitchOff()) {
        return;
    }
    SetIsOn(!m_IsOn);
}

void Toggle::Awake()
{
    Selectable::Awake();
    if (!m_GraphicPath.empty()) {
        SetGraphic(ResolveComponentPath<Graphic>(*gameObjectPtr(), m_GraphicPath));
    }
    if (!m_GroupPath.empty()) {
        auto group = ResolveComponentPath<ToggleGroup>(*gameObjectPtr(), m_GroupPath);
        SetGroup(group.get());
    }
}

Toggle::~Toggle()
{
    if (m_Group != nullptr) {
        m_Group->remove(this);
    }
}

void Toggle::OnDestroy()
{
    SetGroup(nullptr);
}

ToggleGroup::~ToggleGroup()
{
    for (Toggle* t : m_Toggles) {
        t->m_Group = nullptr;
    }
}

void ToggleGroup::OnDestroy()
{
    for (Toggle* t : m_Toggles) {
        t->m_Group = nullptr;
    }
    m_Toggles.clear();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* t : m_Toggles) {
        if (t->isOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool allow = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    // Iterates over a copy because a handler may make a toggle join or leave, which changes
    // m_Toggles.
    for (Toggle* t : std::vector<Toggle*>(m_Toggles)) {
        t->SetIsOn(false);
    }
    m_AllowSwitchOff = allow;
}

void ToggleGroup::add(Toggle* toggle)
{
    if (std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end()) {
        m_Toggles.push_back(toggle);
    }
}

void ToggleGroup::remove(Toggle* toggle)
{
    std::erase(m_Toggles, toggle);
}

void ToggleGroup::notifyOn(Toggle* toggle)
{
    for (Toggle* t : std::vector<Toggle*>(m_Toggles)) {
        if (t != toggle) {
            t->SetIsOn(false);
        }
    }
}

} // namespace Platform::UI
