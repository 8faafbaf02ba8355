// LoopListView: a virtualised scrolling list or grid. It sits on an object with a ScrollRect and
// shows only the rows inside the viewport (plus a margin): rows scrolled out are put back into a
// pool per template and reused for the rows scrolled in, so a list of 100,000 items keeps a few
// dozen row objects. The rows' templates are the children of the scroll rect's content when the
// list is initialised (they are hidden and copied). Rows are built on demand by the builder given
// to InitListView, which takes a row from NewListViewItem(template name) and fills it for an index.
//
// Rows may differ in size (each row's size is read after it is built; rows not built yet count
// as the template's size); in grid mode (columns above 1) every cell has the first template's
// size. A list with no rows takes no pointer hits: its frame lets clicks and drags through to what
// lies under it. Units: canvas units. Main thread only.
#pragma once

#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Events/RaycastFilter.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::UI {

struct LoopListViewInitParam
{
    // Rows further than this outside the viewport go back to the pool.
    float distanceForRecycle0 = 300.0f;
    float distanceForRecycle1 = 300.0f;
    // Rows this close outside the viewport are built ahead.
    float distanceForNew0 = 200.0f;
    float distanceForNew1 = 200.0f;
};

class LoopListView : public Platform::Engine::Component, public IRaycastFilter
{
public:
    enum class Arrangement
    {
        TopToBottom,
        LeftToRight,
    };
    using ItemBuilder = std::function<std::shared_ptr<LoopListViewItem>(LoopListView& list, int index)>;

    LoopListView() = default;
    // A copy (a list inside a row that another list makes from its template) takes the settings
    // only: the builder captures its owner and would call into the original, so the copy starts
    // unstarted and its own owner gives it a builder with InitListView.
    LoopListView(const LoopListView& other)
        : Component(), m_Arrangement(other.m_Arrangement), m_Spacing(other.m_Spacing), m_Columns(other.m_Columns)
    {
    }
    LoopListView& operator=(const LoopListView&) = delete;

    Arrangement arrangement() const { return m_Arrangement; }
    void SetArrangement(Arrangement a)
    {
        m_Arrangement = a;
        ++m_Revision;
    }
    // Gap between rows (and between grid columns), canvas units.
    float itemSpacing() const { return m_Spacing; }
    void SetItemSpacing(float spacing)
    {
        m_Spacing = spacing;
        ++m_Revision;
    }
    // Cells per row (grid); 1: a list.
    int columns() const { return m_Columns; }
    void SetColumns(int columns)
    {
        m_Columns = columns < 1 ? 1 : columns;
        ++m_Revision;
    }

    // Throws std::logic_error when the object has no ScrollRect with content, or no template.
    void InitListView(int itemTotalCount, ItemBuilder builder, LoopListViewInitParam param = {});
    bool initialized() const { return m_Initialized; }

    // A row made from the template `templateName` (reused from the pool when one is there), or
    // null (logged) when there is no such template.
    std::shared_ptr<LoopListViewItem> NewListViewItem(const std::string& templateName);

    int ItemTotalCount() const { return m_Count; }
    // resetPos: back to the first row; otherwise the position is kept (clamped).
    void SetListItemCount(int count, bool resetPos = true);
    // Builds every shown row again.
    void RefreshAllShownItem();
    void RefreshItemByItemIndex(int index);
    // Scrolls so the row of `index` starts `offset` units into the viewport.
    void MovePanelToItemIndex(int index, float offset = 0.0f);
    void ResetListView(bool resetPos = true);

    int ShownItemCount() const { return static_cast<int>(m_Shown.size()); }
    std::shared_ptr<LoopListViewItem> GetShownItemByItemIndex(int index) const;
    // Rows waiting in the pools (inactive).
    size_t PooledItemCount() const;
    // Every row object made so far, shown or pooled.
    size_t CreatedItemCount() const { return m_Created; }
    // The content's size along the scroll axis.
    float ContentSize() const;

    // False while the list has no rows (before InitListView too).
    bool IsRaycastLocationValid(Platform::Engine::Vector2 screenPoint) const override;

    // Updates the shown rows for the current scroll position; nothing to do (and skipped) while
    // the list, its content and its viewport are as the last update left them.
    void LateUpdate() override;
    // Updates made by LateUpdate (the skipped ones not counted).
    uint64_t updateCount() const { return m_Updates; }
    void OnDestroy() override;

private:
    bool verticalAxis() const { return m_Arrangement == Arrangement::TopToBottom; }
    int rowCount() const;
    float rowStart(int row) const; // from the content's start, spacing included
    float rowSize(int row) const;
    int rowAt(float position) const;
    float viewSize() const;
    float scrollPosition() const;
    void setScrollPosition(float position);
    void setRowSize(int row, float size);
    void resizeContent();
    void recycle(int index);
    void update(bool rebuildAll);
    void place(LoopListViewItem& item, int index);
    // What an update reads besides the list's own state: the tree, and the rectangles of the
    // content (rows included) and of the viewport, each with its parents.
    struct UpdateKey
    {
        uint64_t Hierarchy = 0;
        uint64_t Shapes = 0;
        uint64_t Revision = 0;
        bool operator==(const UpdateKey&) const = default;
    };
    UpdateKey updateKey() const;
    std::optional<UpdateKey> m_LastUpdate;
    // The transforms' layout version when the key was last looked at.
    uint64_t m_LastLookedAtLayout = 0;
    // Counts changes made through the list's own calls.
    uint64_t m_Revision = 0;
    uint64_t m_Updates = 0;

    Arrangement m_Arrangement = Arrangement::TopToBottom;
    float m_Spacing = 0.0f;
    int m_Columns = 1;
    bool m_Initialized = false;
    int m_Count = 0;
    ItemBuilder m_Builder;
    LoopListViewInitParam m_Param;
    std::shared_ptr<ScrollRect> m_ScrollRect;
    std::unordered_map<std::string, std::shared_ptr<Platform::Engine::GameObject>> m_Templates;
    std::string m_FirstTemplate;
    float m_DefaultSize = 100.0f;
    Platform::Engine::Vector2 m_CellSize{100.0f, 100.0f};
    std::map<int, std::shared_ptr<LoopListViewItem>> m_Shown;
    std::unordered_map<std::string, std::vector<std::shared_ptr<LoopListViewItem>>> m_Pool;
    size_t m_Created = 0;
    // List mode: each row's size, and a Fenwick tree of them for row starts in O(log n).
    std::vector<float> m_Sizes;
    std::vector<double> m_Tree;
};

} // namespace Platform::UI
