// LoopListView: row recycling, row positions and the scroll position.
#include "Platform/UI/LoopList/LoopListView.h"

#include "Platform/Engine/Engine.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Layout/LayoutRebuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// Gives null for an object whose transform is not a RectTransform; the callers here then skip
// measuring or placing it.
RectTransform* rectOf(GameObject& object)
{
    return dynamic_cast<RectTransform*>(object.transform().get());
}

} // namespace

// Can be called again: the templates found the first time stay, while the builder, the distances
// and the count are replaced and the list returns to its start. The builder already runs inside
// this call, through SetListItemCount, so whatever it reads must be ready before.
void LoopListView::InitListView(int itemTotalCount, ItemBuilder builder, LoopListViewInitParam param)
{
    ++m_Revision;
    m_ScrollRect = GetComponent<ScrollRect>();
    if (!m_ScrollRect || !m_ScrollRect->content()) {
        throw std::logic_error("LoopListView on '" + name() + "': needs a ScrollRect with a content rectangle");
    }
    auto content = m_ScrollRect->content();
    auto contentObject = content->gameObject();
    // Only the first call may collect templates. Later the content also holds row copies, which
    // would be taken for templates and switched off.
    if (!m_Initialized) {
        // The content's children at this point are the row templates.
        std::vector<std::shared_ptr<GameObject>> children = contentObject->children();
        for (const auto& child : children) {
            // Of children sharing a name the first becomes the template; the others are only
            // hidden. The first child's template also sets the default row size and the grid cell.
            if (m_Templates.count(child->name()) == 0) {
                m_Templates.emplace(child->name(), child);
                if (m_FirstTemplate.empty()) {
                    m_FirstTemplate = child->name();
                }
            }
            child->SetActive(false);
        }
    }
    if (m_Templates.empty()) {
        throw std::logic_error("LoopListView on '" + name() + "': the content has no row template");
    }
    if (auto* first = rectOf(*m_Templates.at(m_FirstTemplate))) {
        m_CellSize = first->rect().size();
        m_DefaultSize = verticalAxis() ? m_CellSize.y : m_CellSize.x;
    }
    m_ScrollRect->SetVertical(verticalAxis());
    m_ScrollRect->SetHorizontal(!verticalAxis());
    // Along the scroll axis the content hangs from the view's start with its pivot there, so its
    // anchored position is the scroll distance itself; scrollPosition and setScrollPosition rely
    // on this. Across the axis it stretches with its parent.
    if (verticalAxis()) {
        content->SetAnchorMin({0.0f, 1.0f});
        content->SetAnchorMax({1.0f, 1.0f});
        content->SetPivot({0.0f, 1.0f});
    } else {
        content->SetAnchorMin({0.0f, 0.0f});
        content->SetAnchorMax({0.0f, 1.0f});
        content->SetPivot({0.0f, 1.0f});
    }
    content->SetAnchoredPosition({0.0f, 0.0f});
    m_Builder = std::move(builder);
    m_Param = param;
    // Has to be set before the next call, since SetListItemCount throws on a list that is not
    // initialized.
    m_Initialized = true;
    SetListItemCount(itemTotalCount, true);
}

// Called by the row builder to get a row to fill. A pooled row comes back with whatever its last
// index left in it, so the builder must set everything that differs between rows. It must also
// return the row it took: only rows that update registers as shown find their way back to the
// pool.
std::shared_ptr<LoopListViewItem> LoopListView::NewListViewItem(const std::string& templateName)
{
    auto tpl = m_Templates.find(templateName);
    if (tpl == m_Templates.end()) {
        Core::Log::Error("LoopListView on '" + name() + "': no row template named '" + templateName + "'");
        return nullptr;
    }
    auto& pool = m_Pool[templateName];
    if (!pool.empty()) {
        auto item = pool.back();
        pool.pop_back();
        item->gameObject()->SetActive(true);
        return item;
    }
    auto content = m_ScrollRect->content()->gameObject();
    auto object = GameObject::Instantiate(tpl->second, content);
    auto item = object->GetOrAddComponent<LoopListViewItem>();
    item->m_TemplateName = templateName;
    item->m_List = this;
    // InitListView switched the template off, so the copy is switched on explicitly.
    object->SetActive(true);
    ++m_Created;
    return item;
}

size_t LoopListView::PooledItemCount() const
{
    size_t n = 0;
    for (const auto& [name, pool] : m_Pool) {
        n += pool.size();
    }
    return n;
}

int LoopListView::rowCount() const
{
    // Rounds up so that a partly filled last row counts: 10 items in 3 columns give (10 + 2) / 3 =
    // 4 rows.
    return m_Columns <= 1 ? m_Count : (m_Count + m_Columns - 1) / m_Columns;
}

float LoopListView::rowStart(int row) const
{
    if (m_Columns > 1) {
        return static_cast<float>(row) * ((verticalAxis() ? m_CellSize.y : m_CellSize.x) + m_Spacing);
    }
    // Fenwick prefix sum of (size + spacing) over the rows before `row`.
    double sum = 0.0;
    // Each step drops the lowest set bit of i. For row 6 it adds node 6 (rows 4 and 5), then node
    // 4 (rows 0 to 3), and stops at 0.
    for (int i = row; i > 0; i -= i & -i) {
        sum += m_Tree[static_cast<size_t>(i)];
    }
    return static_cast<float>(sum);
}

float LoopListView::rowSize(int row) const
{
    if (m_Columns > 1) {
        return verticalAxis() ? m_CellSize.y : m_CellSize.x;
    }
    return m_Sizes[static_cast<size_t>(row)];
}

// The row that covers a scroll position, clamped to the existing rows; an empty list gives 0, so
// callers must still compare with rowCount.
int LoopListView::rowAt(float position) const
{
    const int rows = rowCount();
    if (rows == 0 || position <= 0.0f) {
        return 0;
    }
    if (m_Columns > 1) {
        const float step = (verticalAxis() ? m_CellSize.y : m_CellSize.x) + m_Spacing;
        // The lower bound on the step keeps a zero-sized cell without spacing from dividing by
        // zero.
        return std::min(rows - 1, static_cast<int>(position / std::max(step, 1e-3f)));
    }
    // The number of rows that end at or before `position`: the row there is the next one.
    int index = 0;
    double remaining = position;
    int step = 1;
    while (step * 2 <= rows) {
        step *= 2;
    }
    // Walks down the tree in halving steps, taking a node while its sum still fits. With 5 rows of
    // 100 and spacing 10, position 250 skips node 4 (440), takes node 2 (220, 30 left) and skips
    // node 3 (110): row 2, which starts at 220.
    for (; step > 0; step /= 2) {
        const int next = index + step;
        if (next <= rows && m_Tree[static_cast<size_t>(next)] <= remaining) {
            index = next;
            remaining -= m_Tree[static_cast<size_t>(next)];
        }
    }
    return std::min(index, rows - 1);
}

// For one-column lists only, as a grid does not use the measured sizes. The row's start stays and
// the rows after it shift, so the content must be resized and the shown rows placed again
// afterwards; update does both once at its end.
void LoopListView::setRowSize(int row, float size)
{
    const float old = m_Sizes[static_cast<size_t>(row)];
    if (old == size) {
        return;
    }
    m_Sizes[static_cast<size_t>(row)] = size;
    const double delta = static_cast<double>(size) - old;
    // Climbs through the nodes whose range includes this row by adding the lowest set bit: with 5
    // rows, row 2 changes nodes 3 and 4, and the next, 8, is past the end.
    for (size_t i = static_cast<size_t>(row) + 1; i < m_Tree.size(); i += i & (~i + 1)) {
        m_Tree[i] += delta;
    }
}

float LoopListView::ContentSize() const
{
    const int rows = rowCount();
    if (rows == 0) {
        return 0.0f;
    }
    // The spacing after the last row is not counted: 5 rows of 100 with spacing 10 give 440 + 100
    // = 540.
    return rowStart(rows - 1) + rowSize(rows - 1);
}

float LoopListView::viewSize() const
{
    if (!m_ScrollRect) {
        return 0.0f;
    }
    const Rect view = m_ScrollRect->viewRect();
    auto parent = m_ScrollRect->content()->parent();
    const Vector3 scale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    // Divides by the scale of the content's parent to compare with row positions: a view height of
    // 600 under a scale of 2 shows 300 units of rows. A zero scale counts as 1 to avoid dividing
    // by zero.
    return verticalAxis() ? view.height / (scale.y != 0 ? scale.y : 1.0f)
                          : view.width / (scale.x != 0 ? scale.x : 1.0f);
}

float LoopListView::scrollPosition() const
{
    const Vector2 p = m_ScrollRect->content()->anchoredPosition();
    // Scrolling on moves the content up (positive y) or left (negative x); the sign is turned so
    // that the position grows from 0 on both axes.
    return verticalAxis() ? p.y : -p.x;
}

void LoopListView::setScrollPosition(float position)
{
    // Checked before the clamp, because NaN would pass through std::clamp and end up in the
    // content's position.
    if (!std::isfinite(position)) {
        Core::Log::Warning(
            fmt::format("LoopListView on '{}': scroll position {} is not a finite number; the list stays where it is",
                        name(), position));
        return;
    }
    // Content shorter than the view leaves 0 as the only position. The limit comes from the row
    // sizes, not from the content's rectangle.
    const float maxPosition = std::max(0.0f, ContentSize() - viewSize());
    position = std::clamp(position, 0.0f, maxPosition);
    auto content = m_ScrollRect->content();
    Vector2 p = content->anchoredPosition();
    if (verticalAxis()) {
        p.y = position;
    } else {
        p.x = -position;
    }
    content->SetAnchoredPosition(p);
}

void LoopListView::resizeContent()
{
    auto content = m_ScrollRect->content();
    const float size = ContentSize();
    content->SetSizeWithCurrentAnchors(verticalAxis() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                       size);
}

bool LoopListView::IsRaycastLocationValid(Platform::Engine::Vector2) const
{
    // The point is not looked at: an initialized list with items accepts any location, an empty
    // one none.
    return m_Initialized && m_Count > 0;
}

// Forgets the measured row sizes and builds the shown rows anew, even when the count is the same.
// A negative count becomes 0.
void LoopListView::SetListItemCount(int count, bool resetPos)
{
    ++m_Revision;
    if (!m_Initialized) {
        throw std::logic_error("LoopListView on '" + name() + "': SetListItemCount before InitListView");
    }
    count = std::max(0, count);
    m_Count = count;
    if (m_Columns <= 1) {
        // Rows not built yet count as the template's size.
        m_Sizes.assign(static_cast<size_t>(count), m_DefaultSize);
        // One slot more than there are rows, because the tree counts from 1 and slot 0 stays
        // unused.
        m_Tree.assign(static_cast<size_t>(count) + 1, 0.0);
        // Builds the tree in one pass, each finished node adding its sum to its parent. At 110 per
        // row, node 1 passes 110 to node 2, which passes 220 to node 4; with its own 110 and node
        // 3's, node 4 holds 440.
        for (size_t i = 1; i <= static_cast<size_t>(count); ++i) {
            m_Tree[i] += m_DefaultSize + m_Spacing;
            const size_t parent = i + (i & (~i + 1));
            if (parent <= static_cast<size_t>(count)) {
                m_Tree[parent] += m_Tree[i];
            }
        }
    }
    resizeContent();
    if (resetPos) {
        setScrollPosition(0.0f);
    } else {
        // Setting the current position again clamps it to the new length, in case the list became
        // shorter.
        setScrollPosition(scrollPosition());
    }
    update(true);
}

void LoopListView::RefreshAllShownItem()
{
    ++m_Revision;
    update(true);
}

void LoopListView::RefreshItemByItemIndex(int index)
{
    ++m_Revision;
    // A row that is not shown needs nothing, as the builder is asked again when it scrolls in. A
    // shown one goes to the pool, and the update fills the gap if the index still lies in the
    // building range.
    if (m_Shown.count(index) != 0) {
        recycle(index);
        update(false);
    }
}

void LoopListView::ResetListView(bool resetPos)
{
    ++m_Revision;
    SetListItemCount(m_Count, resetPos);
}

void LoopListView::MovePanelToItemIndex(int index, float offset)
{
    ++m_Revision;
    if (!m_Initialized || m_Count == 0) {
        return;
    }
    index = std::clamp(index, 0, m_Count - 1);
    // A positive offset leaves that much room before the row. With 3 columns, index 7 leads to row
    // 2. Rows not built since the last count change enter with the template's size.
    setScrollPosition(rowStart(index / m_Columns) - offset);
    update(false);
}

std::shared_ptr<LoopListViewItem> LoopListView::GetShownItemByItemIndex(int index) const
{
    auto it = m_Shown.find(index);
    return it != m_Shown.end() ? it->second : nullptr;
}

void LoopListView::recycle(int index)
{
    auto it = m_Shown.find(index);
    if (it == m_Shown.end()) {
        return;
    }
    auto item = it->second;
    m_Shown.erase(it);
    // A row object destroyed elsewhere is only forgotten; in the pool it would be handed out
    // again.
    if (IsAlive(item)) {
        item->m_ItemIndex = -1;
        item->gameObject()->SetActive(false);
        m_Pool[item->m_TemplateName].push_back(std::move(item));
    }
}

// Reads the row's own rectangle, so it must follow the row's layout and the final row sizes.
// Placing a row twice gives the same result.
void LoopListView::place(LoopListViewItem& item, int index)
{
    RectTransform* rt = rectOf(*item.gameObject());
    if (rt == nullptr) {
        return;
    }
    const int row = index / m_Columns;
    const int column = index % m_Columns;
    const Rect r = rt->rect();
    const Vector2 pivot = rt->pivot();
    const float start = rowStart(row);
    if (verticalAxis()) {
        // A one-column row stretched across the list keeps its stretch and its offset; others are
        // pinned to the content's top left corner and moved by column.
        const bool stretch = m_Columns == 1 && rt->anchorMin().x == 0.0f && rt->anchorMax().x == 1.0f;
        rt->SetAnchorMin({stretch ? 0.0f : 0.0f, 1.0f});
        rt->SetAnchorMax({stretch ? 1.0f : 0.0f, 1.0f});
        const float x = stretch ? rt->anchoredPosition().x
                                : static_cast<float>(column) * (m_CellSize.x + m_Spacing) + pivot.x * r.width;
        // The anchored position is that of the pivot: a row 100 high with pivot 0.5 that starts at
        // 220 gets y = -270.
        rt->SetAnchoredPosition({x, -(start + (1.0f - pivot.y) * r.height)});
    } else {
        const bool stretch = m_Columns == 1 && rt->anchorMin().y == 0.0f && rt->anchorMax().y == 1.0f;
        rt->SetAnchorMin({0.0f, stretch ? 0.0f : 1.0f});
        rt->SetAnchorMax({0.0f, 1.0f});
        const float y = stretch
                            ? rt->anchoredPosition().y
                            : -(static_cast<float>(column) * (m_CellSize.y + m_Spacing) + (1.0f - pivot.y) * r.height);
        rt->SetAnchoredPosition({start + pivot.x * r.width, y});
    }
}

// Recycles first, so that the builder can reuse those rows at once, then builds the missing ones,
// and places all shown rows last, because a newly measured size moves the rows after it.
void LoopListView::update(bool rebuildAll)
{
    if (!m_Initialized || !IsAlive(m_ScrollRect)) {
        return;
    }
    const float view = viewSize();
    const float s = scrollPosition();
    const float newStart = s - m_Param.distanceForNew0;
    const float newEnd = s + view + m_Param.distanceForNew1;
    // The recycle distances should not be smaller than the distances for new rows: a row between
    // the two limits would be pooled and built again on every update.
    const float recycleStart = s - m_Param.distanceForRecycle0;
    const float recycleEnd = s + view + m_Param.distanceForRecycle1;

    // Indices are gathered first because recycle erases from m_Shown, which must not happen while
    // it is being iterated.
    std::vector<int> gone;
    for (const auto& [index, item] : m_Shown) {
        if (rebuildAll || index >= m_Count || !IsAlive(item)) {
            gone.push_back(index);
            continue;
        }
        const int row = index / m_Columns;
        const float a = rowStart(row), b = a + rowSize(row);
        if (b < recycleStart || a > recycleEnd) {
            gone.push_back(index);
        }
    }
    for (int index : gone) {
        recycle(index);
    }

    const int rows = rowCount();
    bool sizesChanged = false;
    // The row start is read again at each step, so rows that turn out smaller than assumed let
    // more rows in, and larger ones end the loop sooner.
    for (int row = rowAt(std::max(0.0f, newStart)); row < rows && rowStart(row) < newEnd; ++row) {
        for (int c = 0; c < m_Columns; ++c) {
            const int index = row * m_Columns + c;
            if (index >= m_Count || m_Shown.count(index) != 0) {
                continue;
            }
            std::shared_ptr<LoopListViewItem> item;
            try {
                // An exception or a null row leaves only this index empty. It is not entered in
                // m_Shown, so the next update asks for it again.
                item = m_Builder ? m_Builder(*this, index) : nullptr;
            } catch (const std::exception& e) {
                Core::Log::Error("LoopListView on '" + name() + "': the row builder failed for index " +
                                 std::to_string(index) + ": " + e.what());
            }
            if (!item) {
                continue;
            }
            item->m_ItemIndex = index;
            item->m_List = this;
            auto object = item->gameObject();
            object->SetName(item->m_TemplateName + "[" + std::to_string(index) + "]");
            // Lays the row out now, since its size is measured just below and fitters or groups in
            // it may change that size.
            LayoutRebuilder::Rebuild(*object);
            m_Shown[index] = item;
            if (m_Columns == 1) {
                if (RectTransform* rt = rectOf(*object)) {
                    const float size = verticalAxis() ? rt->rect().height : rt->rect().width;
                    if (size != m_Sizes[static_cast<size_t>(row)]) {
                        setRowSize(row, size);
                        sizesChanged = true;
                    }
                }
            }
        }
    }
    if (sizesChanged) {
        resizeContent();
    }
    for (const auto& [index, item] : m_Shown) {
        place(*item, index);
    }
}

LoopListView::UpdateKey LoopListView::updateKey() const
{
    UpdateKey key;
    key.Hierarchy = Platform::Engine::Engine::hierarchyVersion();
    key.Revision = m_Revision;
    if (m_ScrollRect) {
        if (const auto& content = m_ScrollRect->content()) {
            // The highest version stands for all the rectangles the list depends on: the content
            // with its rows, its parents, and the viewport or, without one, the scroll rectangle
            // itself.
            key.Shapes = std::max(content->subtreeShapeVersion(), content->chainShapeVersion());
        }
        if (const auto& viewport = m_ScrollRect->viewport()) {
            key.Shapes = std::max(key.Shapes, viewport->chainShapeVersion());
        } else if (auto own = m_ScrollRect->transform()) {
            key.Shapes = std::max(key.Shapes, own->chainShapeVersion());
        }
    }
    return key;
}

// Two checks come before the work: a cheap one on global counters, then the key, which tells
// whether the change concerns this list. The public calls raise m_Revision, so a pass follows them
// here even though most have updated already.
void LoopListView::LateUpdate()
{
    // No rectangle anywhere changed: nothing to look up.
    if (m_LastUpdate && m_LastUpdate->Hierarchy == Platform::Engine::Engine::hierarchyVersion() &&
        m_LastUpdate->Revision == m_Revision && m_LastLookedAtLayout == Platform::Engine::Transform::layoutVersion()) {
        return;
    }
    // Noted even if the key turns out equal, so that a layout change elsewhere is looked into once
    // and not every frame.
    m_LastLookedAtLayout = Platform::Engine::Transform::layoutVersion();
    if (m_LastUpdate && *m_LastUpdate == updateKey()) {
        return;
    }
    ++m_Updates;
    update(false);
    // The update's own placing is part of the state it leaves.
    m_LastUpdate = updateKey();
    m_LastLookedAtLayout = Platform::Engine::Transform::layoutVersion();
}

void LoopListView::OnDestroy()
{
    m_Shown.clear();
    m_Pool.clear();
    m_Templates.clear();
    // Dropping the builder also releases whatever it captured.
    m_Builder = nullptr;
}

} // namespace Platform::UI
