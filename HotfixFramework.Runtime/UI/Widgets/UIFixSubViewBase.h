// The base of a sub-view inside a form: available while its owner has it open, and shown or
// hidden by its object's active state.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <string>

namespace HotfixFramework::Runtime {

class UIFixSubViewBase : public Platform::Engine::Component
{
public:
    bool m_Available = false;
    bool m_Visible = false;

    bool Available() const { return m_Available; }
    void SetAvailable(bool value) { m_Available = value; }
    // True only while available and visible.
    bool Visible() const { return m_Available && m_Visible; }
    // Only while available, and only a change is applied.
    void SetVisible(bool value);
    std::string Name() const;
    void SetName(const std::string& value);

    virtual void OnInit(const Platform::Core::Object& /*userData*/) {}
    virtual void OnOpen(const Platform::Core::Object& userData);
    virtual void OnClose(bool isShutdown, const Platform::Core::Object& userData);
    void Close() { OnClose(false, {}); }

protected:
    virtual void InternalSetVisible(bool visible);
};

// The base of an item of a scrolling list: it knows its index in the list (the data is not kept).
class UIScrollViewItemBase : public Platform::Engine::Component
{
public:
    int m_ItemIndex = 0;

    virtual void OnInit(const Platform::Core::Object& /*userData*/) {}
    void SetItemData(int itemIndex, const Platform::Core::Object& /*itemData*/) { m_ItemIndex = itemIndex; }
};

} // namespace HotfixFramework::Runtime
