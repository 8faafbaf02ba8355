// LoopListViewItem: the component on every row (or grid cell) a LoopListView shows: which item
// index it shows now and which template it was made from. Rows are reused: the list's row builder
// fills a row again for whatever index it is given.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <string>

namespace Platform::UI {

class LoopListView;

class LoopListViewItem : public Platform::Engine::Component
{
public:
    LoopListViewItem() = default;
    LoopListViewItem(const LoopListViewItem&) = default;

    int ItemIndex() const { return m_ItemIndex; }
    const std::string& ItemPrefabName() const { return m_TemplateName; }
    LoopListView* ParentListView() const { return m_List; }
    // Free for the row builder (the row's data or view object).
    Platform::Core::Object UserObjectData;
    int UserIntData1 = 0;
    int UserIntData2 = 0;
    std::string UserStringData1;

private:
    friend class LoopListView;
    int m_ItemIndex = -1;
    std::string m_TemplateName;
    LoopListView* m_List = nullptr;
};

} // namespace Platform::UI
