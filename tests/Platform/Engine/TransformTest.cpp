// Transforms: world values from the parent chain, re-parenting, and the RectTransform layout.
#include "EngineFixture.h"

#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Transform.h"

#include <functional>
#include <vector>

using namespace Platform::Engine;
using namespace EngineTests;

namespace {

using TransformTest = EngineTest;

// Compares within 1e-4 because rotations go through trigonometry and seldom land on exact values.
// The label is printed with a failure, since the reported line is in this helper and not in the
// calling test.
void expectNear(Vector3 actual, Vector3 expected, const char* what)
{
    // An expected value written with two numbers leaves z at 0, so z is still checked there.
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// Builds a three-level chain in which the root alone is rotated and scaled, so whatever angle and
// scale the grandchild reports must have come down through the child.
TEST_F(TransformTest, WorldValuesFollowTheParentChain)
{
    auto root = GameObject::Create("Root");
    root->transform()->SetLocalPosition({10, 0, 1});
    root->transform()->SetLocalAngle(90);
    root->transform()->SetLocalScale({2, 2, 1});
    auto child = GameObject::Create("Child", root);
    child->transform()->SetLocalPosition({1, 0, 2});
    auto grandChild = GameObject::Create("Grand", child);
    grandChild->transform()->SetLocalPosition({0, 1});

    // Rotated 90 degrees and scaled 2: local +x points to world +y, twice as long.
    expectNear(child->transform()->position(), {10, 2, 3}, "child");
    // The grandchild sits at (1, 1, 2) in the root's space. Scaled by 2 that is (2, 2), turned by
    // 90 degrees (-2, 2), and moved by the root's (10, 0) it becomes (8, 2). The z is 2 * 1 + 1 =
    // 3.
    expectNear(grandChild->transform()->position(), {8, 2, 3}, "grandchild");
    EXPECT_FLOAT_EQ(grandChild->transform()->angle(), 90.0f);
    EXPECT_EQ(grandChild->transform()->lossyScale(), (Vector3{2, 2, 1}));
    // Undoes the trace above: the world point goes back to (1, 1, 2), the sum of the child's and
    // the grandchild's local positions.
    expectNear(root->transform()->InverseTransformPoint({8, 2, 3}), {1, 1, 2}, "inverse");

    // Setting a world position has to be turned back through the rotated and scaled parents into a
    // local one; the read after it goes down the chain again.
    grandChild->transform()->SetPosition({0, 0});
    expectNear(grandChild->transform()->position(), {0, 0}, "set world position");
}

// Covers both forms of SetParent: with one argument the world values stay and the local ones are
// recomputed, with false the local values stay and the world ones move.
TEST_F(TransformTest, ReparentingKeepsWorldValuesOrLocalValuesOnRequest)
{
    auto a = GameObject::Create("A");
    a->transform()->SetLocalPosition({5, 5});
    a->transform()->SetLocalScale({2, 4, 1});
    a->transform()->SetLocalAngle(30);
    auto b = GameObject::Create("B");
    b->transform()->SetLocalPosition({7, 9});
    b->transform()->SetLocalAngle(10);

    // B keeps its world angle of 10 under a parent turned by 30, so its local angle becomes 10 -
    // 30 = -20.
    b->transform()->SetParent(a->transform());
    expectNear(b->transform()->position(), {7, 9}, "world position kept");
    EXPECT_NEAR(b->transform()->angle(), 10.0f, 1e-4);
    EXPECT_NEAR(b->transform()->localAngle(), -20.0f, 1e-4);
    EXPECT_EQ(b->transform()->lossyScale(), (Vector3{1, 1, 1}));

    auto c = GameObject::Create("C");
    c->transform()->SetLocalPosition({1, 0});
    // With false the local position is carried over as it is, so (1, 0) is now measured in A's
    // rotated and scaled space.
    c->SetParent(a, false);
    EXPECT_EQ(c->transform()->localPosition(), (Vector3{1, 0}));
    EXPECT_EQ(c->transform()->parent(), a->transform());
}

TEST_F(TransformTest, RectLayoutInsideTheParent)
{
    auto canvas = GameObject::Create("Canvas", nullptr, TransformKind::Rect);
    auto canvasRect = canvas->GetComponent<RectTransform>();
    ASSERT_NE(canvasRect, nullptr);
    // A root rectangle has no parent rectangle to stretch over, so its size is the size delta
    // itself. The pivot in the middle puts the lower-left corner at (-400, -300).
    canvasRect->SetSizeDelta({800, 600});
    EXPECT_EQ(canvasRect->rect(), (Rect{-400, -300, 800, 600}));

    struct Case
    {
        const char* What;
        Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
        Rect ExpectedRect;     // in the child's own space
        Vector3 ExpectedLocal; // the pivot in the canvas's space
    };
    // Width is parent width * anchor span + size delta: the margin case gives 800 * 1 - 20 = 780,
    // and its left edge is -0.5 * 780 = -390. The local position starts from the canvas's
    // lower-left corner: (-400, -300) + (10, 20) = (-390, -280) in the corner case.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-390, -280}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {-40, -40, 40, 40}, {395, 295}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-390, -290, 780, 580}, {0, 0}},
        {"stretched horizontally, top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-400, -60, 800, 60}, {0, 300}},
    };
    auto panel = GameObject::Create("Panel", canvas, TransformKind::Rect);
    auto rt = panel->GetComponent<RectTransform>();
    // One panel goes through every case, so all five values are set each time and none leaks in
    // from the case before. The panel leaves the loop as the top bar, which the canvas resize
    // below relies on.
    for (const auto& c : cases) {
        rt->SetAnchorMin(c.AnchorMin);
        rt->SetAnchorMax(c.AnchorMax);
        rt->SetPivot(c.Pivot);
        rt->SetAnchoredPosition(c.AnchoredPosition);
        rt->SetSizeDelta(c.SizeDelta);
        EXPECT_EQ(rt->rect(), c.ExpectedRect) << c.What;
        expectNear(rt->localPosition(), c.ExpectedLocal, c.What);
    }

    // A change of the parent's size moves and resizes stretched children with it.
    canvasRect->SetSizeDelta({1000, 600});
    // The top bar spans the full width with a size delta of 0, so it grows from 800 to 1000. Its
    // pivot stays at the middle of the top edge, (0, 300), because the height did not change.
    EXPECT_EQ(rt->rect().width, 1000.0f);
    expectNear(rt->localPosition(), {0, 300}, "after the canvas grew");

    // Offsets and explicit sizes.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // Offsets are the distances of the rectangle's corners from their anchors. In a 1000 by 600
    // canvas they leave 1000 - 10 - 30 = 960 by 600 - 20 - 40 = 540, centred on the pivot.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->rect(), (Rect{-480, -270, 960, 540}));
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    // The anchors still span all 1000 units, so a width of 300 takes a size delta of -700 on that
    // axis.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(rt->rect().width, 300.0f);

    // Corners in world space follow the canvas's own position.
    canvasRect->SetLocalPosition({400, 300});
    // Both anchors and the pivot go to the lower-left corner, which is (-500, -300) in the canvas.
    // With the canvas at (400, 300) that is (-100, 0) in the world, and the opposite corner is
    // (100, 50) further on.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({100, 50});
    const auto corners = rt->GetWorldCorners();
    expectNear(corners[0], {-100, 0}, "lower-left");
    expectNear(corners[2], {0, 50}, "upper-right");
    expectNear(canvasRect->position(), {400, 300}, "canvas position");
}

// A copy of a rectangle object must get a RectTransform as its transform, with the anchors and
// size of the original, and not a plain Transform beside it.
TEST_F(TransformTest, InstantiatedRectTransformsKeepTheirLayout)
{
    auto canvas = GameObject::Create("Canvas", nullptr, TransformKind::Rect);
    auto button = GameObject::Create("Button", canvas, TransformKind::Rect);
    auto rt = button->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 1});
    rt->SetSizeDelta({120, 30});
    auto copy = GameObject::Instantiate(button, canvas);
    auto copyRect = copy->GetComponent<RectTransform>();
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(copyRect->sizeDelta(), (Vector2{120, 30}));
    EXPECT_EQ(copy->transform(), copyRect);
}

// World values are kept between asks; each kind of change below must show in the next answer,
// asked of a transform whose value was read (and kept) just before the change.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChange)
{
    // The chain is canvas, stretched panel, marker pinned to the panel's top-right corner, and a
    // plain leaf. A change at one level therefore has to reach the leaf through both layout and
    // matrices.
    auto canvas = GameObject::Create("Canvas", nullptr, TransformKind::Rect);
    auto canvasRect = canvas->GetComponent<RectTransform>();
    canvasRect->SetSizeDelta({200, 100});
    auto panel = GameObject::Create("Panel", canvas, TransformKind::Rect);
    auto panelRect = panel->GetComponent<RectTransform>();
    panelRect->SetAnchorMin({0, 0});
    panelRect->SetAnchorMax({1, 1});
    panelRect->SetSizeDelta({0, 0});
    auto marker = GameObject::Create("Marker", panel, TransformKind::Rect);
    auto markerRect = marker->GetComponent<RectTransform>();
    markerRect->SetAnchorMin({1, 1});
    markerRect->SetAnchorMax({1, 1});
    markerRect->SetSizeDelta({10, 10});
    auto leaf = GameObject::Create("Leaf", marker);
    leaf->transform()->SetLocalPosition({1, 0});
    auto other = GameObject::Create("Other");
    other->transform()->SetLocalPosition({1000, 0});

    struct Step
    {
        const char* what;
        std::function<void()> change;
        Vector3 leafWorld;
        float panelWidth;
    };
    // The steps build on each other, so their order matters. The panel's right edge goes from 100
    // to 200 to 150, and the leaf adds its local x of 1. Later the leaf's x is 5: the marker's
    // scale of 2 makes it 150 + 10 = 160, and the 90 degree turn moves those 10 units to y, giving
    // (150, 50).
    const std::vector<Step> steps = {
        {"as built", [] {}, {101, 50}, 200},
        {"root size", [&] { canvasRect->SetSizeDelta({400, 100}); }, {201, 50}, 400},
        {"stretched parent's size delta", [&] { panelRect->SetSizeDelta({-100, 0}); }, {151, 50}, 300},
        {"anchored position", [&] { markerRect->SetAnchoredPosition({0, -20}); }, {151, 30}, 300},
        {"plain local position", [&] { leaf->transform()->SetLocalPosition({5, 0}); }, {155, 30}, 300},
        {"root position", [&] { canvas->transform()->SetLocalPosition({0, 10}); }, {155, 40}, 300},
        {"parent's scale", [&] { marker->transform()->SetLocalScale({2, 2, 1}); }, {160, 40}, 300},
        {"parent's angle", [&] { marker->transform()->SetLocalAngle(90); }, {150, 50}, 300},
        {"moved under another parent", [&] { leaf->SetParent(other, false); }, {1005, 0}, 300},
        {"the new parent moved", [&] { other->transform()->SetLocalPosition({0, 0}); }, {5, 0}, 300},
    };
    for (const Step& step : steps) {
        // Read first, so the old values are kept; then change and read again.
        (void)leaf->transform()->position();
        (void)panelRect->rect();
        step.change();
        expectNear(leaf->transform()->position(), step.leafWorld, step.what);
        // The rectangle is checked beside the position because a change can affect one and not the
        // other: from the anchored position step on, the width must stay 300.
        EXPECT_FLOAT_EQ(panelRect->rect().width, step.panelWidth) << step.what;
    }

    // A copy has its own chain: its values are not the original's kept ones.
    auto copy = GameObject::Instantiate(marker, other);
    (void)marker->transform()->position();
    // The new parent is plain and has no rectangle, so the anchors add nothing and the anchored
    // position (0, -20) is all that is left. The original marker is still at (150, 40).
    expectNear(copy->transform()->position(), {0, -20}, "copy under another parent");
}

} // namespace

namespace {

// World values worked out from scratch from every transform's own values, the way the engine
// defines them, to check what the transforms keep between changes.
Rect freshRect(const Transform& t);

// Gives an empty rectangle for a root and for a child of a plain transform, so layout does not
// pass through a plain transform to a rectangle further up. This also ends the recursion with
// freshRect.
Rect freshParentRect(const Transform& t)
{
    auto parent = t.parent();
    return parent && dynamic_cast<const RectTransform*>(parent.get()) != nullptr ? freshRect(*parent) : Rect{};
}

Rect freshRect(const Transform& t)
{
    const auto* rt = dynamic_cast<const RectTransform*>(&t);
    if (rt == nullptr) {
        return {};
    }
    const Rect p = freshParentRect(t);
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 *
    // 0.5 + 20 = 420. A pivot of 0.5 then puts the left edge at -210.
    const Vector2 size = Vector2::Scale(p.size(), rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
    return Rect{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
}

// Multiplies the matrices from the root down, reading anchors, pivot and anchored position for a
// rectangle. The local position of a rectangle is derived, so it is worked out here and not taken
// from the transform under test.
Matrix2D freshWorld(const Transform& t)
{
    Vector3 local = t.localPosition();
    if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) {
        const Rect p = freshParentRect(t);
        // The reference point lies between the anchors at the pivot's fraction. Anchors (0, 1) and
        // (1, 1) with pivot (0.5, 1) give (0.5, 1), which in an 800 by 600 parent is (-400, -300)
        // + (400, 600) = (0, 300).
        const Vector2 at = p.min() +
                           Vector2::Scale(p.size(), Vector2::Lerp(rt->anchorMin(), rt->anchorMax(), rt->pivot())) +
                           rt->anchoredPosition();
        local = Vector3{at.x, at.y, 0.0f};
    }
    const Matrix2D own = Matrix2D::TRS(local, t.localAngle(), t.localScale());
    auto parent = t.parent();
    // The parent's matrix stands on the left, so a point goes through the transform's own values
    // first and its ancestors' after.
    return parent ? freshWorld(*parent) * own : own;
}

} // namespace

// World matrices and rectangles are kept per transform and dropped only below what changed. In a
// tree of plain and rectangle transforms, changes of every kind (own values, a parent's, the
// tree) made between reads of random parts of it always leave every kept value equal to the one
// worked out from scratch.
TEST_F(TransformTest, KeptChainValuesMatchFreshOnesAfterAnySequenceOfChanges)
{
    std::vector<std::shared_ptr<GameObject>> nodes;
    // The seed is fixed so that a step named in a failure can be reached again by another run.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few draws, so they are shifted out before
        // the remainder is taken. n must not be 0.
        return (seed >> 8) % n;
    };
    // Both ends can be drawn: next(1000) gives 0 to 999, and 999 / 999 yields hi.
    auto value = [&next](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next(1000)) / 999.0f; };
    for (int i = 0; i < 24; ++i) {
        // The first node is a root, and later ones are roots about one time in five. Other parents
        // come from nodes made earlier, so the starting tree has no cycle.
        const auto parent = nodes.empty() || next(5) == 0 ? nullptr : nodes[next(static_cast<uint32_t>(nodes.size()))];
        nodes.push_back(GameObject::Create("N" + std::to_string(i), parent,
                                           next(3) == 0 ? TransformKind::Plain : TransformKind::Rect));
    }
    auto check = [&](int step) {
        for (const auto& node : nodes) {
            const auto t = node->transform();
            const Matrix2D kept = t->localToWorldMatrix();
            const Matrix2D fresh = freshWorld(*t);
            // Three points settle a 2D affine map: the origin gives the translation, the other two
            // the images of the axes. The tolerance is wider than in expectNear because rounding
            // adds up along deep chains.
            for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{10, 0, 0}, Vector3{0, 10, 0}}) {
                const Vector3 a = kept.Apply(p), b = fresh.Apply(p);
                ASSERT_NEAR(a.x, b.x, 1e-2) << node->name() << " after step " << step;
                ASSERT_NEAR(a.y, b.y, 1e-2) << node->name() << " after step " << step;
            }
            if (auto rt = std::dynamic_pointer_cast<RectTransform>(t)) {
                const Rect r = rt->rect(), f = freshRect(*t);
                ASSERT_NEAR(r.x, f.x, 1e-2) << node->name() << " after step " << step;
                ASSERT_NEAR(r.width, f.width, 1e-2) << node->name() << " after step " << step;
                ASSERT_NEAR(r.height, f.height, 1e-2) << node->name() << " after step " << step;
            }
        }
    };
    // Reads every node before the first change, so the random steps start with all values kept.
    check(0);
    for (int step = 1; step <= 600; ++step) {
        // The list of nodes no longer grows, so references into it stay valid through the step.
        const auto& node = nodes[next(static_cast<uint32_t>(nodes.size()))];
        const auto t = node->transform();
        auto rt = std::dynamic_pointer_cast<RectTransform>(t);
        switch (next(8)) {
        case 0:
            t->SetLocalScale({value(0.5f, 2.0f), value(0.5f, 2.0f), 1.0f});
            break;
        case 1:
            t->SetLocalAngle(value(-90.0f, 90.0f));
            break;
        case 2:
            // Size deltas may be negative, which also covers rectangles of negative size. A plain
            // node has no size and gets a new position instead.
            if (rt) {
                rt->SetSizeDelta({value(-50, 200), value(-50, 200)});
            } else {
                t->SetLocalPosition({value(-100, 100), value(-100, 100), 0});
            }
            break;
        case 3:
            if (rt) {
                // The ranges meet at 0.5, so the minimum anchor never passes the maximum.
                rt->SetAnchorMin({value(0, 0.5f), value(0, 0.5f)});
                rt->SetAnchorMax({value(0.5f, 1), value(0.5f, 1)});
            }
            break;
        case 4:
            if (rt) {
                rt->SetPivot({value(0, 1), value(0, 1)});
                rt->SetAnchoredPosition({value(-100, 100), value(-100, 100)});
            }
            break;
        case 5: {
            const auto& parent = nodes[next(static_cast<uint32_t>(nodes.size()))];
            // Keeps a node from being hung below its own descendant, which would close a loop in
            // the parent chain. Such a step changes nothing.
            if (!parent->IsChildOf(*node)) {
                // Two separate draws choose between the picked parent and the root level, and
                // between keeping world and keeping local values.
                node->SetParent(next(2) == 0 ? parent : nullptr, next(2) == 0);
            }
            break;
        }
        default:
            // Reads fill the kept values of some chains and leave others empty.
            for (int r = 0; r < 3; ++r) {
                const auto& read = nodes[next(static_cast<uint32_t>(nodes.size()))];
                (void)read->transform()->position();
                if (auto readRect = std::dynamic_pointer_cast<RectTransform>(read->transform())) {
                    (void)readRect->rect();
                }
            }
            // This continues the step loop, not the switch, so a reading step skips the full check
            // even when its number is a multiple of 7.
            continue;
        }
        // The check reads every node and so fills all kept values. Running it only now and then
        // leaves stretches in which changes meet chains that are partly filled.
        if (step % 7 == 0) {
            check(step);
        }
    }
    // The last multiple of 7 is 595, so this covers the changes of steps 596 to 600; 601 is just a
    // label past the last step.
    check(601);
}
