// Layout groups, layout elements and content size fitters.
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/Layout/LayoutGroup.h"
#include "Platform/UI/Layout/LayoutRebuilder.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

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

// Every rectangle under `root`, by object path.
std::vector<std::pair<std::string, Rect>> snapshot(const std::shared_ptr<GameObject>& root)
{
    std::vector<std::pair<std::string, Rect>> out;
    auto visit = [&out](auto& self, const std::shared_ptr<GameObject>& node, const std::string& path) -> void {
        if (auto* rt = dynamic_cast<RectTransform*>(node->transform().get())) {
            out.emplace_back(path, WorldRectOf(*rt));
        }
        for (const auto& child : node->children()) {
            self(self, child, path + "/" + child->name());
        }
    };
    visit(visit, root, root->name());
    return out;
}

// The layout is kept while nothing it reads changes, and after each kind of change the frame's
// layout is the one full passes give: a change the runtime missed would leave rectangles a full
// pass moves.
TEST_F(UITest, TheLayoutIsKeptUntilSomethingItReadsChanges)
{
    auto world = GameObject::Create("World");
    auto canvas = MakeCanvas("C");
    canvas->SetParent(world);
    canvas->AddComponent<CanvasScaler>();
    auto panel = MakeRect(canvas, "Panel", 10, 10, 400, 600);
    auto panelRt = std::static_pointer_cast<RectTransform>(panel->transform());
    auto group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset{5, 5, 10, 10};
    group->spacing = 4;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = true;
    auto title = MakeRect(panel, "Title", 0, 0, 10, 10)->AddComponent<Text>();
    title->SetText("标题");
    auto row = MakeRect(panel, "Row", 0, 0, 10, 10);
    auto rowGroup = row->AddComponent<HorizontalLayoutGroup>();
    rowGroup->childControlWidth = true;
    rowGroup->childControlHeight = true;
    row->AddComponent<LayoutElement>()->preferredHeight = 40;
    auto a = MakeRect(row, "A", 0, 0, 10, 10)->AddComponent<LayoutElement>();
    a->preferredWidth = 50;
    MakeRect(row, "B", 0, 0, 10, 10)->AddComponent<LayoutElement>()->flexibleWidth = 1;
    auto body = MakeRect(panel, "Body", 0, 0, 10, 10)->AddComponent<Text>();
    body->SetText("江湖路远，镖局同行。押镖出城，一路平安。刀光剑影，侠义长存。");
    auto box = MakeRect(panel, "Box", 0, 0, 10, 10);
    box->AddComponent<LayoutElement>()->minHeight = 30;
    // A column that fits its labels, outside the group.
    auto column = MakeRect(canvas, "Column", 500, 10, 200, 10);
    auto columnGroup = column->AddComponent<VerticalLayoutGroup>();
    columnGroup->childControlHeight = true;
    columnGroup->childControlWidth = true;
    auto fitter = column->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto label = MakeRect(column, "Label", 0, 0, 10, 10)->AddComponent<Text>();
    label->SetText("第一行");
    MakeRect(column, "Label2", 0, 0, 10, 10)->AddComponent<Text>()->SetText("第二行 第二行 第二行");

    UIRuntime& ui = *UIRuntime::Current();
    Engine::Run(3);
    // Nothing changes: no pass, no new draw list.
    const uint64_t passes = ui.layoutPasses();
    const uint64_t lists = ui.drawListsCollected();
    Engine::Run(5);
    EXPECT_EQ(ui.layoutPasses(), passes);
    EXPECT_EQ(ui.drawListsCollected(), lists);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"panel size",
         [&] {
             panelRt->SetSizeDelta({300, 600});
         }},
        {"panel anchors",
         [&] {
             panelRt->SetAnchorMax({0.5f, 0.0f});
         }},
        {"screen size", [&] { Screen::SetSize(1000, 700); }},
        {"plain parent scale",
         [&] {
             world->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
         }},
        {"child hidden", [&] { row->SetActive(false); }},
        {"child shown", [&] { row->SetActive(true); }},
        {"child added", [&] { MakeRect(panel, "New", 0, 0, 10, 10)->AddComponent<LayoutElement>()->minHeight = 25; }},
        {"child removed", [&] { GameObject::DestroyImmediate(box); }},
        {"children reordered", [&] { body->transform()->SetAsFirstSibling(); }},
        {"child moved to another parent", [&] { label->gameObject()->SetParent(panel, false); }},
        {"text", [&] { body->SetText("短"); }},
        {"font size", [&] { title->SetFontSize(40); }},
        {"line spacing", [&] { body->SetLineSpacing(2.0f); }},
        {"wrapping", [&] { body->SetHorizontalOverflow(HorizontalWrapMode::Overflow); }},
        {"layout element size", [&] { a->preferredWidth = 120; }},
        {"layout element ignored", [&] { a->ignoreLayout = true; }},
        {"layout element disabled", [&] { a->SetEnabled(false); }},
        {"group spacing", [&] { group->spacing = 12; }},
        {"group padding side", [&] { group->padding.left = 30; }},
        {"group padding",
         [&] {
             group->padding = RectOffset{1, 2, 3, 4};
         }},
        {"group alignment", [&] { columnGroup->childAlignment = TextAnchor::LowerRight; }},
        {"group control", [&] { rowGroup->childControlHeight = false; }},
        {"fitter mode", [&] { fitter->verticalFit = ContentSizeFitter::FitMode::MinSize; }},
        {"group disabled", [&] { rowGroup->SetEnabled(false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const uint64_t before = ui.layoutPasses();
        change();
        Engine::Run(3);
        EXPECT_GT(ui.layoutPasses(), before);
        const auto kept = snapshot(canvas);
        for (int i = 0; i < 3; ++i) {
            LayoutRebuilder::Rebuild(*canvas);
        }
        EXPECT_EQ(snapshot(canvas), kept);
        // And it settles again.
        const uint64_t settled = ui.layoutPasses();
        Engine::Run(2);
        EXPECT_EQ(ui.layoutPasses(), settled);
    }
}

// Sizes that are not finite numbers state nothing, and a pass that would place a rectangle at
// NaN or infinity leaves it where it was (and says so): nothing reaches the renderer at NaN.
TEST_F(UITest, LayoutInputsThatAreNotFinitePlaceNothingAtNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    UseSoftwareRenderer();
    auto canvas = MakeCanvas("C");
    auto panel = MakeRect(canvas, "Panel", 0, 0, 200, 400);
    auto group = panel->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    auto a = MakeImage(panel, "A", 0, 0, 50, 30, Color::White())->gameObject();
    auto ea = a->AddComponent<LayoutElement>();
    ea->preferredHeight = inf;
    ea->minWidth = nan;
    auto b = MakeImage(panel, "B", 0, 0, 50, 30, Color::White())->gameObject();
    auto eb = b->AddComponent<LayoutElement>();
    eb->preferredHeight = 60;
    eb->flexibleHeight = inf;
    eb->preferredWidth = nan;
    auto fitted = MakeRect(canvas, "Fitted", 300, 0, 100, 100);
    fitted->AddComponent<LayoutElement>()->preferredWidth = inf;
    fitted->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Engine::StepFrame();
    EXPECT_EQ(worldRect(a), (Rect{0, 400, 0, 0}));
    EXPECT_EQ(worldRect(b), (Rect{0, 340, 0, 60}));
    EXPECT_EQ(worldRect(fitted), (Rect{300, 0, 0, 100}));
    // Spacing or padding at NaN would place every child at NaN: they stay where they were.
    Platform::Core::LogCapture log;
    group->spacing = nan;
    Engine::StepFrame();
    group->spacing = 0;
    group->padding.top = -inf;
    Engine::StepFrame();
    EXPECT_EQ(worldRect(b), (Rect{0, 340, 0, 60}));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Warning, "not a finite number"));
    for (const auto& [path, rect] : snapshot(canvas)) {
        EXPECT_TRUE(std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                    std::isfinite(rect.height))
            << path;
    }
}

} // namespace

namespace {

// A column of two 50 x 30 rows in a 200 x 400 panel, stacked by a vertical group.
struct Column
{
    std::shared_ptr<GameObject> Panel, A, B;
    std::shared_ptr<VerticalLayoutGroup> Group;
};

RectTransform& rectOf(const std::shared_ptr<GameObject>& go)
{
    return *std::static_pointer_cast<RectTransform>(go->transform());
}

} // namespace

TEST_F(UITest, APassLaysOutOnlyTheCanvasesAndGroupsInWhichSomethingMoved)
{
    auto makeColumn = [](const std::shared_ptr<GameObject>& canvas, const std::string& name, float x) {
        Column c;
        c.Panel = MakeRect(canvas, name, x, 0, 200, 400);
        c.Group = c.Panel->AddComponent<VerticalLayoutGroup>();
        c.Group->spacing = 10;
        c.A = MakeRect(c.Panel, name + "A", 0, 0, 50, 30);
        c.B = MakeRect(c.Panel, name + "B", 0, 0, 50, 30);
        return c;
    };
    auto first = MakeCanvas("First");
    auto second = MakeCanvas("Second");
    Column left = makeColumn(first, "L", 0);
    Column right = makeColumn(first, "R", 300);
    Column other = makeColumn(second, "O", 0);
    // A bar inside a row that is no group itself: its fill moves every frame in a game.
    auto fill = MakeRect(right.A, "Fill", 0, 0, 10, 30);
    auto& ui = *UIRuntime::Current();
    ui.LayoutNow();
    ui.LayoutNow();
    auto rebuilds = [](const std::shared_ptr<GameObject>& canvas) {
        return canvas->GetComponent<Canvas>()->layoutRebuilds();
    };
    struct Counts
    {
        uint64_t First, Second, Left, Right, Other;
    };
    auto counts = [&] {
        return Counts{rebuilds(first), rebuilds(second), left.Group->arrangeCount(), right.Group->arrangeCount(),
                      other.Group->arrangeCount()};
    };
    const Counts start = counts();
    EXPECT_EQ(worldRect(left.B), (Rect{0, 400 - 30 - 10 - 30, 50, 30}));

    // The left column's first row grows: its own group places B lower; the other group of that
    // canvas and the other canvas are not laid out.
    rectOf(left.A).SetSizeDelta({50, 80});
    ui.LayoutNow();
    const Counts grown = counts();
    EXPECT_EQ(worldRect(left.B), (Rect{0, 400 - 80 - 10 - 30, 50, 30}));
    EXPECT_GT(grown.First, start.First);
    EXPECT_GT(grown.Left, start.Left);
    EXPECT_EQ(grown.Right, start.Right);
    EXPECT_EQ(grown.Second, start.Second);
    EXPECT_EQ(grown.Other, start.Other);

    // The same places as a full pass of both canvases.
    std::vector<Rect> partial;
    for (const auto& go : {left.A, left.B, right.A, right.B, other.A, other.B, fill}) {
        partial.push_back(worldRect(go));
    }
    LayoutRebuilder::Rebuild(*first);
    LayoutRebuilder::Rebuild(*second);
    std::vector<Rect> full;
    for (const auto& go : {left.A, left.B, right.A, right.B, other.A, other.B, fill}) {
        full.push_back(worldRect(go));
    }
    EXPECT_EQ(partial, full);
    ui.LayoutNow();

    // A fill moving inside a row does not place the row's group again, nor the other canvas.
    const Counts before = counts();
    rectOf(fill).SetSizeDelta({25, 30});
    ui.LayoutNow();
    EXPECT_EQ(counts().Right, before.Right);
    EXPECT_EQ(counts().Second, before.Second);

    // A change in the other canvas still lays that one out.
    rectOf(other.A).SetSizeDelta({50, 100});
    ui.LayoutNow();
    EXPECT_GT(counts().Second, before.Second);
    EXPECT_GT(counts().Other, before.Other);
    EXPECT_EQ(worldRect(other.B), (Rect{0, 400 - 100 - 10 - 30, 50, 30}));

    // Moving the panel places its children again (they are laid out in its rectangle).
    const Counts moved = counts();
    rectOf(right.Panel).SetSizeDelta({200, 300});
    ui.LayoutNow();
    EXPECT_GT(counts().Right, moved.Right);
    EXPECT_EQ(worldRect(right.A), (Rect{300, 300 - 30, 50, 30}));
    EXPECT_EQ(counts().Left, moved.Left);

    // A change of the tree places again the group it lies in, and leaves the other group of that
    // canvas and the other canvas alone.
    const Counts tree = counts();
    auto late = MakeRect(left.Panel, "Late", 0, 0, 50, 30);
    ui.LayoutNow();
    EXPECT_GT(counts().First, tree.First);
    EXPECT_GT(counts().Left, tree.Left);
    EXPECT_EQ(worldRect(late), (Rect{0, 400 - 80 - 10 - 30 - 10 - 30, 50, 30}));
    EXPECT_EQ(counts().Right, tree.Right);
    EXPECT_EQ(counts().Second, tree.Second);
    EXPECT_EQ(counts().Other, tree.Other);
}

// A label's new text (or an image's new sprite) changes what its object asks of the layout, not
// any rectangle: the pass redoes the label's own size fitter and the groups that read its size, up
// through the groups above them, and leaves the rest of the canvas as it was, with the places a
// full pass gives.
TEST_F(UITest, ATextChangeLaysOutOnlyTheFitterAndGroupsThatReadIt)
{
    auto canvas = MakeCanvas("C");
    // A row laying out a column of labels beside a fixed box; the column is a group itself, so
    // the row reads the labels' sizes through it.
    auto row = MakeRect(canvas, "Row", 0, 0, 800, 100);
    auto rowGroup = row->AddComponent<HorizontalLayoutGroup>();
    rowGroup->childControlWidth = true;
    auto column = MakeRect(row, "Column", 0, 0, 10, 100);
    auto columnGroup = column->AddComponent<HorizontalLayoutGroup>();
    columnGroup->childControlWidth = true;
    auto label = MakeRect(column, "Label", 0, 0, 10, 30)->AddComponent<Text>();
    label->SetText("短");
    auto box = MakeRect(row, "Box", 0, 0, 80, 100);
    box->AddComponent<LayoutElement>()->preferredWidth = 80;
    // A label that fits itself, in no group.
    auto badge = MakeRect(canvas, "Badge", 0, 300, 10, 30)->AddComponent<Text>();
    badge->SetText("一");
    auto badgeFitter = badge->gameObject()->AddComponent<ContentSizeFitter>();
    badgeFitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // A group elsewhere on the canvas with a label of its own.
    auto other = MakeRect(canvas, "Other", 0, 200, 300, 60);
    auto otherGroup = other->AddComponent<VerticalLayoutGroup>();
    otherGroup->childControlHeight = true;
    MakeRect(other, "OtherLabel", 0, 0, 300, 10)->AddComponent<Text>()->SetText("别处");
    auto& ui = *UIRuntime::Current();
    Engine::Run(3);

    struct Counts
    {
        uint64_t Row, Column, Other;
        bool operator==(const Counts&) const = default;
    };
    auto counts = [&] {
        return Counts{rowGroup->arrangeCount(), columnGroup->arrangeCount(), otherGroup->arrangeCount()};
    };
    auto expectFullPassPlaces = [&](const char* what) {
        const auto kept = snapshot(canvas);
        for (int i = 0; i < 3; ++i) {
            LayoutRebuilder::Rebuild(*canvas);
        }
        EXPECT_EQ(snapshot(canvas), kept) << what;
    };

    const Counts start = counts();
    const float boxBefore = worldRect(box).x;
    label->SetText("长长长长长长长长长长");
    Engine::Run(3);
    const Counts grown = counts();
    EXPECT_GT(grown.Column, start.Column);
    EXPECT_GT(grown.Row, start.Row);
    EXPECT_EQ(grown.Other, start.Other);
    EXPECT_GT(worldRect(box).x, boxBefore);
    expectFullPassPlaces("the column's label");

    // The badge's fitter follows its text; no group reads it.
    const float badgeBefore = worldRect(badge->gameObject()).width;
    const Counts beforeBadge = counts();
    badge->SetText("一二三四五六");
    Engine::Run(3);
    EXPECT_GT(worldRect(badge->gameObject()).width, badgeBefore);
    EXPECT_EQ(counts(), beforeBadge);
    expectFullPassPlaces("the badge");

    // The same text again is no change at all.
    const uint64_t passes = ui.layoutPasses();
    label->SetText("长长长长长长长长长长");
    Engine::Run(2);
    EXPECT_EQ(ui.layoutPasses(), passes);
}

// A pass reads sizes, never where a rectangle sits: a marker that moves every frame (a team on
// the map) costs no pass, however it is moved, while a child that a group places is put back.
TEST_F(UITest, MovingARectangleNeedsNoPassUnlessAGroupPlacesIt)
{
    auto canvas = MakeCanvas("C");
    auto map = MakeRect(canvas, "Map", 0, 0, 800, 600);
    auto marker = MakeRect(map, "Marker", 100, 100, 10, 10);
    auto markerRt = std::static_pointer_cast<RectTransform>(marker->transform());
    auto badge = marker->AddComponent<HorizontalLayoutGroup>();
    badge->childControlWidth = true;
    auto fitter = marker->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    MakeRect(marker, "Name", 0, 0, 10, 10)->AddComponent<Text>()->SetText("镖队");
    auto column = MakeRect(canvas, "Column", 0, 0, 200, 300);
    auto group = column->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = true;
    auto first = MakeRect(column, "First", 0, 0, 50, 10);
    first->AddComponent<LayoutElement>()->preferredHeight = 40;
    auto second = MakeRect(column, "Second", 0, 0, 50, 10);
    second->AddComponent<LayoutElement>()->preferredHeight = 20;
    auto firstRt = std::static_pointer_cast<RectTransform>(first->transform());
    auto secondRt = std::static_pointer_cast<RectTransform>(second->transform());

    UIRuntime& ui = *UIRuntime::Current();
    Engine::Run(3);
    const auto expectFullPassAgrees = [&] {
        const auto kept = snapshot(canvas);
        LayoutRebuilder::Rebuild(*canvas);
        EXPECT_EQ(snapshot(canvas), kept);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"anchored position",
         [&] {
             markerRt->SetAnchoredPosition({300, 200});
         }},
        {"world position",
         [&] {
             markerRt->SetPosition({50, 60, 0});
         }},
        {"local position",
         [&] {
             markerRt->SetLocalPosition({70, 80, 0});
         }},
        {"the map under it",
         [&] {
             std::static_pointer_cast<RectTransform>(map->transform())->SetAnchoredPosition({-40, 0});
         }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        const uint64_t passes = ui.layoutPasses();
        const float width = worldRect(marker).width;
        move();
        Engine::Run(2);
        EXPECT_EQ(ui.layoutPasses(), passes);
        EXPECT_FLOAT_EQ(worldRect(marker).width, width);
        expectFullPassAgrees();
    }

    // Children of a group are the group's to place: moved by hand, the next pass puts them back.
    const Rect firstAt = worldRect(first);
    const Rect secondAt = worldRect(second);
    for (const auto& [what, move] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"first by anchored position",
              [&] {
                  firstRt->SetAnchoredPosition({90, -90});
              }},
             {"second by world position",
              [&] {
                  secondRt->SetPosition({120, 5, 0});
              }},
         }) {
        SCOPED_TRACE(what);
        const uint64_t passes = ui.layoutPasses();
        move();
        Engine::Run(2);
        EXPECT_GT(ui.layoutPasses(), passes);
        EXPECT_EQ(worldRect(first), firstAt);
        EXPECT_EQ(worldRect(second), secondAt);
    }
}

// Root canvases fill the screen at their scaler's scale. What they are sized from is the screen,
// the scaler's settings and their own values: a change of any of them resizes them on the next
// frame, and a rectangle moving on them does not disturb them.
TEST_F(UITest, RootCanvasesFollowTheScreenTheirScalerAndHandChanges)
{
    Screen::SetSize(1280, 720);
    auto canvas = MakeCanvas("C");
    auto scaler = canvas->AddComponent<CanvasScaler>();
    auto rt = std::static_pointer_cast<RectTransform>(canvas->transform());
    auto marker = MakeRect(canvas, "Marker", 10, 10, 20, 20);
    const auto expectSized = [&](float scale) {
        EXPECT_FLOAT_EQ(rt->localScale().x, scale);
        EXPECT_FLOAT_EQ(rt->sizeDelta().x * scale, static_cast<float>(Screen::width()));
        EXPECT_FLOAT_EQ(rt->sizeDelta().y * scale, static_cast<float>(Screen::height()));
        EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
    };
    Engine::Run(1);
    expectSized(1.0f);
    const std::vector<std::tuple<const char*, std::function<void()>, float>> changes = {
        {"marker moved",
         [&] {
             std::static_pointer_cast<RectTransform>(marker->transform())->SetAnchoredPosition({50, 50});
         },
         1.0f},
        {"reference resolution",
         [&] {
             scaler->SetReferenceResolution({640, 360});
         },
         2.0f},
        {"match", [&] { scaler->SetMatchWidthOrHeight(1.0f); }, 2.0f},
        {"screen", [&] { Screen::SetSize(1920, 1080); }, 3.0f},
        {"canvas moved by hand",
         [&] {
             rt->SetAnchoredPosition({100, 40});
         },
         3.0f},
        {"canvas resized by hand",
         [&] {
             rt->SetSizeDelta({10, 10});
         },
         3.0f},
        {"canvas scaled by hand",
         [&] {
             rt->SetLocalScale({1, 1, 1});
         },
         3.0f},
    };
    for (const auto& [what, change, scale] : changes) {
        SCOPED_TRACE(what);
        change();
        Engine::Run(1);
        expectSized(scale);
    }
}

// A change of the tree (an object shown, hidden, added, removed, reordered or moved, a component
// added or switched) lays out the canvases it lies in or above, and leaves the others as they are:
// toasts coming and going must not lay out the main screen. Each result is the full pass's.
TEST_F(UITest, TreeChangesLayOutOnlyTheCanvasesTheyTouch)
{
    auto holder = GameObject::Create("Holder", nullptr, TransformKind::Rect);
    auto first = MakeCanvas("First");
    auto second = MakeCanvas("Second");
    second->SetParent(holder, false);
    const auto makeColumn = [](const std::shared_ptr<GameObject>& canvas) {
        auto panel = MakeRect(canvas, canvas->name() + "Panel", 0, 0, 200, 400);
        auto group = panel->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->childControlHeight = true;
        for (const char* row : {"A", "B"}) {
            MakeRect(panel, row, 0, 0, 50, 30)->AddComponent<LayoutElement>()->preferredHeight = 30;
        }
        // A row that is a group: its height comes from its own rows.
        auto nested = MakeRect(panel, "C", 0, 0, 50, 30);
        nested->AddComponent<VerticalLayoutGroup>()->childControlHeight = true;
        for (const char* row : {"C1", "C2"}) {
            MakeRect(nested, row, 0, 0, 50, 30)->AddComponent<LayoutElement>()->preferredHeight = 20;
        }
        return panel;
    };
    auto left = makeColumn(first);
    auto right = makeColumn(second);
    UIRuntime& ui = *UIRuntime::Current();
    Engine::Run(2);
    const auto rebuilds = [](const std::shared_ptr<GameObject>& canvas) {
        return canvas->GetComponent<Canvas>()->layoutRebuilds();
    };
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool firstLaidOut;
        bool secondLaidOut;
    };
    const std::vector<Case> cases = {
        {"row of a row hidden", [&] { left->transform()->Find("C/C1")->gameObject()->SetActive(false); }, true, false},
        {"row of a row shown", [&] { left->transform()->Find("C/C1")->gameObject()->SetActive(true); }, true, false},
        {"row of a row added", [&] { MakeRect(left->transform()->Find("C")->gameObject(), "C3", 0, 0, 50, 50); }, true,
         false},
        {"row hidden", [&] { left->transform()->GetChild(0)->gameObject()->SetActive(false); }, true, false},
        {"row shown", [&] { left->transform()->GetChild(0)->gameObject()->SetActive(true); }, true, false},
        {"row added", [&] { MakeRect(left, "D", 0, 0, 50, 50); }, true, false},
        {"rows reordered", [&] { left->transform()->GetChild(3)->SetAsFirstSibling(); }, true, false},
        {"row removed", [&] { GameObject::DestroyImmediate(left->transform()->GetChild(1)->gameObject()); }, true,
         false},
        {"element disabled",
         [&] { left->transform()->GetChild(1)->gameObject()->GetComponent<LayoutElement>()->SetEnabled(false); }, true,
         false},
        {"fitter added", [&] { left->AddComponent<ContentSizeFitter>(); }, true, false},
        {"row moved to the other canvas",
         [&] { left->transform()->GetChild(0)->gameObject()->SetParent(right, false); }, true, true},
        {"holder hidden", [&] { holder->SetActive(false); }, false, false},
        {"holder shown", [&] { holder->SetActive(true); }, false, true},
        // The second canvas lies in the first from here: it is laid out as part of it.
        {"holder moved under the first canvas", [&] { holder->SetParent(first, false); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t firstBefore = rebuilds(first);
        const uint64_t secondBefore = rebuilds(second);
        c.change();
        Engine::Run(3);
        EXPECT_EQ(rebuilds(first) > firstBefore, c.firstLaidOut);
        EXPECT_EQ(rebuilds(second) > secondBefore, c.secondLaidOut);
        const auto keptFirst = snapshot(first);
        const auto keptSecond = snapshot(second);
        for (int i = 0; i < 2; ++i) {
            LayoutRebuilder::Rebuild(*first);
            LayoutRebuilder::Rebuild(*second);
        }
        EXPECT_EQ(snapshot(first), keptFirst);
        EXPECT_EQ(snapshot(second), keptSecond);
    }
    EXPECT_GT(ui.layoutPasses(), 0u);
}

} // namespace UITests
