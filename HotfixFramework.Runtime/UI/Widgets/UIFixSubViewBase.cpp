// Sub-view and list-item bases.
#include "HotfixFramework.Runtime/UI/Widgets/UIFixSubViewBase.h"

#include "Platform/Engine/GameObject.h"

namespace HotfixFramework::Runtime {

// Keeps an available and a visible flag and turns changes of the second into the object's active
// state. Opening makes the view available and shows it; closing hides it and ends its
// availability. Subclasses can replace the hook that applies visibility, which runs only when the
// stored flag changes.
void UIFixSubViewBase::SetVisible(bool value)
{
    if (!m_Available || m_Visible == value) {
        return;
    }
    m_Visible = value;
    InternalSetVisible(value);
}

std::string UIFixSubViewBase::Name() const
{
    auto go = gameObject();
    return go ? go->name() : std::string();
}

void UIFixSubViewBase::SetName(const std::string& value)
{
    if (auto go = gameObject()) {
        go->SetName(value);
    }
}

void UIFixSubViewBase::OnOpen(const Platform::Core::Object&)
{
    m_Available = true;
    if (!m_Visible) {
        m_Visible = true;
        InternalSetVisible(true);
    }
}

void UIFixSubViewBase::OnClose(bool, const Platform::Core::Object&)
{
    // A second close in a row finds the view unavailable and does not call the hook again.
    if (m_Available && m_Visible) {
        m_Visible = false;
        InternalSetVisible(false);
    }
    m_Available = false;
}

void UIFixSubViewBase::InternalSetVisible(bool visible)
{
    if (auto go = gameObject()) {
        go->SetActive(visible);
    }
}

} // namespace HotfixFramework::Runtime
