// Layout groups, layout elements and content size fitters.
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/Layout/LayoutGroup.h"
#include "Platform/UI/Layout/LayoutRebuilder.h"
#include "UITestSupport.h"

namespace UITests {

namespace {

Rect worldRect(const std::shared_ptr<GameObject>& go)
{
    return WorldRectOf(*std::static_pointer_cast<RectTransform>(go->transform()));
}

TEST_F(UITest, VerticalGroupsStackTheirChildrenInsideThePadding)
{
    auto canvas = MakeCanvas("C");
    auto panel = MakeRect(canvas, "Panel", 0, 0, 200, 400);
    auto group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset{10, 10, 20, 0};
    group->spacing = 5;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->childControlHeight = true;
    auto a = MakeRect(panel, "A", 0, 0, 50, 30);
    a->AddComponent<LayoutElement>()->preferredHeight = 30;
    auto b = MakeRect(panel, "B", 0, 0, 50, 30);
    b->AddComponent<LayoutElement>()->preferredHeight = 60;
    auto hidden = MakeRect(panel, "Hidden", 0, 0, 50, 30);
    hidden->SetActive(false);
    auto ignored = MakeRect(panel, "Ignored", 0, 0, 50, 30);
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto c = MakeRect(panel, "C", 0, 0, 50, 30);
    c->AddComponent<LayoutElement>()->flexibleHeight = 1;
    UIRuntime::Current()->LayoutNow();
    // Top down from y = 400 - 20: A 30 high, 5 gap, B 60, 5 gap, then C takes what is left.
    EXPECT_EQ(worldRect(a), (Rect{10, 350, 180, 30}));
    EXPECT_EQ(worldRect(b), (Rect{10, 285, 180, 60}));
    EXPECT_EQ(worldRect(c), (Rect{10, 0, 180, 280}));
    EXPECT_EQ(worldRect(ignored), (Rect{0, 0, 50, 30}));
    // C states no size: it asks for none and takes what is free.
    EXPECT_FLOAT_EQ(LayoutRebuilder::PreferredSize(*panel, 1), 20 + 30 + 5 + 60 + 5 + 0);
}

TEST_F(UITest, HorizontalGroupsAlignAndFittersSizeToContent)
{
    auto canvas = MakeCanvas("C");
    auto row = MakeRect(canvas, "Row", 0, 0, 500, 100);
    auto group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleRight;
    auto a = MakeRect(row, "A", 0, 0, 100, 40);
    auto b = MakeRect(row, "B", 0, 0, 50, 20);
    UIRuntime::Current()->LayoutNow();
    // 160 wide in 500: pushed right; each centred vertically.
    EXPECT_EQ(worldRect(a), (Rect{340, 30, 100, 40}));
    EXPECT_EQ(worldRect(b), (Rect{450, 40, 50, 20}));
    auto fitter = row->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    UIRuntime::Current()->LayoutNow();
    EXPECT_FLOAT_EQ(worldRect(row).width, 160.0f);
}

} // namespace

} // namespace UITests
