// The virtualised list: rows only for what is visible, reused while scrolling, rows of their
// own sizes, grids, and 100,000 items without 100,000 objects.
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <limits>

namespace UITests {

namespace {

class LoopListTest : public UITest
{
protected:
    // A 300 x 400 list whose row template "Row" is 300 x 40.
    std::shared_ptr<LoopListView> Build()
    {
        auto canvas = MakeCanvas("C");
        auto listObject = MakeImage(canvas, "List", 0, 0, 300, 400, Color::Black())->gameObject();
        auto scroll = listObject->AddComponent<ScrollRect>();
        auto content = MakeRect(listObject, "Content", 0, 0, 300, 0);
        scroll->SetContent(std::static_pointer_cast<RectTransform>(content->transform()));
        auto row = MakeImage(content, "Row", 0, 0, 300, 40, Color::White());
        MakeRect(row->gameObject(), "Label", 0, 0, 300, 40)->AddComponent<Text>();
        m_Content = content;
        return listObject->AddComponent<LoopListView>();
    }

    static LoopListView::ItemBuilder Labeller(std::vector<int>* built = nullptr)
    {
        return [built](LoopListView& list, int index) {
            auto item = list.NewListViewItem("Row");
            item->gameObject()->GetComponentInChildren<Text>(true)->SetText("行" + std::to_string(index));
            if (built) {
                built->push_back(index);
            }
            return item;
        };
    }

    std::shared_ptr<GameObject> m_Content;
};

TEST_F(LoopListTest, OnlyVisibleRowsAreBuiltAndRowsAreReused)
{
    auto list = Build();
    std::vector<int> built;
    LoopListViewInitParam param;
    param.distanceForNew0 = param.distanceForNew1 = 0;
    param.distanceForRecycle0 = param.distanceForRecycle1 = 0;
    list->InitListView(1000, Labeller(&built), param);
    EXPECT_EQ(list->ShownItemCount(), 10); // 400 / 40
    EXPECT_EQ(built.front(), 0);
    EXPECT_EQ(built.back(), 9);
    EXPECT_FLOAT_EQ(list->ContentSize(), 40000.0f);
    auto first = list->GetShownItemByItemIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject()->name(), "Row[0]");
    list->MovePanelToItemIndex(500);
    EXPECT_FALSE(list->GetShownItemByItemIndex(0));
    auto row = list->GetShownItemByItemIndex(500);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->gameObject()->GetComponentInChildren<Text>()->text(), "行500");
    // Rows come from the pool: no more objects than one screen.
    EXPECT_LE(list->CreatedItemCount(), 11u);
    // The row is laid at its place: its top is 500 rows down the content (its pivot at its bottom).
    EXPECT_FLOAT_EQ(std::static_pointer_cast<RectTransform>(row->transform())->anchoredPosition().y, -20000.0f - 40.0f);
    // Beyond the end the position is clamped to show the last rows.
    list->MovePanelToItemIndex(999);
    EXPECT_TRUE(list->GetShownItemByItemIndex(999));
    EXPECT_TRUE(list->GetShownItemByItemIndex(990));
    EXPECT_EQ(list->ShownItemCount(), 10);
}

TEST_F(LoopListTest, CountChangesRefreshesAndScrolling)
{
    auto list = Build();
    std::vector<int> built;
    list->InitListView(0, Labeller(&built));
    EXPECT_EQ(list->ShownItemCount(), 0);
    list->SetListItemCount(3);
    EXPECT_EQ(list->ShownItemCount(), 3);
    built.clear();
    list->RefreshAllShownItem();
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2}));
    list->SetListItemCount(1, false);
    EXPECT_EQ(list->ShownItemCount(), 1);
    EXPECT_EQ(list->PooledItemCount(), 2u);
    // Scrolling with the wheel moves the rows through the frame's late update.
    list->SetListItemCount(200);
    QueueMouse(InputEventType::MouseMove, 150, 200);
    InputEvent wheel;
    wheel.Type = InputEventType::MouseWheel;
    wheel.Delta = {0, -25}; // 25 notches of 40 units: 1,000 units, 25 rows
    Input::QueueEvent(wheel);
    Engine::StepFrame();
    EXPECT_TRUE(list->GetShownItemByItemIndex(25));
    EXPECT_FALSE(list->GetShownItemByItemIndex(0));
    // An offset that is not a finite number leaves the list where it is, and says so.
    Platform::Core::LogCapture log;
    auto content = std::static_pointer_cast<RectTransform>(m_Content->transform());
    const Vector2 at = content->anchoredPosition();
    list->MovePanelToItemIndex(40, std::numeric_limits<float>::quiet_NaN());
    list->MovePanelToItemIndex(40, -std::numeric_limits<float>::infinity());
    Engine::StepFrame();
    EXPECT_EQ(content->anchoredPosition(), at);
    EXPECT_TRUE(list->GetShownItemByItemIndex(25));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Warning, "not a finite number"));
    // A missing template gives no row, and the error is logged.
    EXPECT_FALSE(list->NewListViewItem("Nope"));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "Nope"));
}

TEST_F(LoopListTest, ThePerFrameChecksRunOnlyAfterTheListOrItsViewMoved)
{
    auto list = Build();
    auto elsewhere = MakeRect(MakeCanvas("Elsewhere"), "Bar", 0, 0, 10, 10);
    list->InitListView(1000, Labeller());
    auto scroll = list->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    Engine::StepFrame();
    Engine::StepFrame();
    const uint64_t updates = list->updateCount();
    const uint64_t checks = scroll->lateChecks();
    // Frames in which nothing moved, or only a rectangle in another tree did.
    for (int i = 0; i < 5; ++i) {
        std::static_pointer_cast<RectTransform>(elsewhere->transform())->SetSizeDelta({10.0f + i, 10});
        Engine::StepFrame();
    }
    EXPECT_EQ(list->updateCount(), updates);
    EXPECT_EQ(scroll->lateChecks(), checks);
    // The content moved by hand: the next frame shows the rows of the new place and keeps the
    // content inside.
    auto content = std::static_pointer_cast<RectTransform>(m_Content->transform());
    content->SetAnchoredPosition({0, 4000});
    Engine::StepFrame();
    EXPECT_GT(list->updateCount(), updates);
    EXPECT_GT(scroll->lateChecks(), checks);
    EXPECT_TRUE(list->GetShownItemByItemIndex(100));
    EXPECT_FALSE(list->GetShownItemByItemIndex(0));
    // The viewport shrinks: fewer rows are kept.
    const int shown = list->ShownItemCount();
    std::static_pointer_cast<RectTransform>(scroll->transform())->SetSizeDelta({300, 200});
    Engine::StepFrame();
    EXPECT_LT(list->ShownItemCount(), shown);
    // Content pushed past its end is brought back inside by the scroll rect's own check.
    content->SetAnchoredPosition({0, 1.0e6f});
    Engine::StepFrame();
    EXPECT_FLOAT_EQ(scroll->contentRect().y, scroll->viewRect().y);
}

TEST_F(LoopListTest, RowsKeepTheirOwnSizes)
{
    auto list = Build();
    list->InitListView(100, [](LoopListView& l, int index) {
        auto item = l.NewListViewItem("Row");
        auto rt = std::static_pointer_cast<RectTransform>(item->transform());
        rt->SetSizeDelta({300, index % 2 == 0 ? 40.0f : 80.0f});
        return item;
    });
    auto r1 = list->GetShownItemByItemIndex(1);
    auto r2 = list->GetShownItemByItemIndex(2);
    ASSERT_TRUE(r1 && r2);
    auto top = [](const std::shared_ptr<LoopListViewItem>& i) {
        auto rt = std::static_pointer_cast<RectTransform>(i->transform());
        return -(rt->anchoredPosition().y + (1 - rt->pivot().y) * rt->rect().height);
    };
    EXPECT_FLOAT_EQ(top(r1), 40.0f);
    EXPECT_FLOAT_EQ(top(r2), 120.0f);
    list->MovePanelToItemIndex(50);
    EXPECT_TRUE(list->GetShownItemByItemIndex(50));
}

TEST_F(LoopListTest, GridsLayCellsInColumns)
{
    auto list = Build();
    list->SetColumns(3);
    list->InitListView(10, Labeller());
    // Four rows of 40 (the last one holding one cell), all visible.
    EXPECT_EQ(list->ShownItemCount(), 10);
    EXPECT_FLOAT_EQ(list->ContentSize(), 160.0f);
    auto cell = list->GetShownItemByItemIndex(4); // row 1, column 1
    auto rt = std::static_pointer_cast<RectTransform>(cell->transform());
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 300.0f * 0.0f + 300.0f + 0.0f);
}

TEST_F(LoopListTest, AHundredThousandItemsKeepAFewDozenRows)
{
    auto list = Build();
    list->InitListView(100000, Labeller());
    size_t maxShown = 0;
    for (int index = 0; index < 100000; index += 997) {
        list->MovePanelToItemIndex(index);
        Engine::StepFrame();
        maxShown = std::max(maxShown, static_cast<size_t>(list->ShownItemCount()));
    }
    EXPECT_LE(maxShown, 25u);
    EXPECT_LE(list->CreatedItemCount(), 30u);
    EXPECT_EQ(m_Content->childCount(), list->CreatedItemCount() + 1); // the rows and the template
}

// A list lying over a button: while it has no rows, a click on its empty frame reaches the
// button under it (before the list is set up too); once it shows rows, the list takes the press.
TEST_F(LoopListTest, AnEmptyListLetsThePointerThroughToWhatLiesUnderIt)
{
    auto canvas = MakeCanvas("Under");
    auto button = MakeImage(canvas, "Button", 100, 100, 100, 100, Color::White())->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    auto list = Build();
    // Before InitListView, after it with no rows, and with rows again removed.
    for (int rows : {-1, 0, 3, 0}) {
        SCOPED_TRACE(rows);
        if (rows >= 0 && !list->initialized()) {
            list->InitListView(rows, Labeller());
        } else if (rows >= 0) {
            list->SetListItemCount(rows);
        }
        Engine::StepFrame();
        const int before = clicks;
        // Inside the list's frame, below its third row (x 150, y 150), and on its first row.
        Click(150, 150);
        auto top = UIRuntime::Ensure().RaycastTop({150, 380});
        if (rows > 0) {
            EXPECT_EQ(clicks, before);
            EXPECT_TRUE(top);
        } else {
            EXPECT_EQ(clicks, before + 1);
            EXPECT_FALSE(top);
        }
    }
}

TEST_F(UITest, ListsWithoutAScrollRectOrTemplateRefuse)
{
    auto canvas = MakeCanvas("C");
    auto bare = MakeRect(canvas, "Bare", 0, 0, 100, 100)->AddComponent<LoopListView>();
    EXPECT_THROW(bare->InitListView(3, nullptr), std::logic_error);
    auto listObject = MakeRect(canvas, "Empty", 0, 0, 100, 100);
    auto scroll = listObject->AddComponent<ScrollRect>();
    scroll->SetContent(
        std::static_pointer_cast<RectTransform>(MakeRect(listObject, "Content", 0, 0, 1, 1)->transform()));
    EXPECT_THROW(listObject->AddComponent<LoopListView>()->InitListView(3, nullptr), std::logic_error);
}

} // namespace

} // namespace UITests
