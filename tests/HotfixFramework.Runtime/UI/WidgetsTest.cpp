// The widgets: the meshes of the skewed image, the radar chart and the filling circle (and one
// circle drawn by the software renderer), the waiting label's dots, the sub-view's visibility,
// the drop-down's option images, and the link opener refusing anything but web addresses.
#include "../../Platform/UI/UITestSupport.h"

#include "HotfixFramework.Runtime/UI/Widgets/DropdownOptionSpriteSwap.h"
#include "HotfixFramework.Runtime/UI/Widgets/LinkOpener.h"
#include "HotfixFramework.Runtime/UI/Widgets/RadarMap.h"
#include "HotfixFramework.Runtime/UI/Widgets/SkewedImage.h"
#include "HotfixFramework.Runtime/UI/Widgets/UICircle.h"
#include "HotfixFramework.Runtime/UI/Widgets/UIFixSubViewBase.h"
#include "HotfixFramework.Runtime/UI/Widgets/WaitingText.h"
#include "Platform/Engine/UrlOpener.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Controls/Dropdown.h"

#include <cmath>

using namespace HotfixFramework::Runtime;
using namespace Platform::Engine;
using namespace Platform::UI;
using Platform::Engine::UrlOpener;

namespace {

// Each test builds its widgets on a fresh canvas, sets them up, and reads back what they produce:
// a mesh, a label's text, an active flag or a launched command. Some results are read straight
// after a setter, as with the skewed image and the circle. Others appear only once Engine::Run has
// stepped some frames, as with the radar, the waiting label and the tween. The one state that
// outlives a test is the launcher held by UrlOpener, which is static and is therefore reset after
// every test.
class WidgetsTest : public UITests::UITest
{
protected:
    void TearDown() override
    {
        // The link test installs a launcher that captures a local vector by reference. It has to
        // go before that vector's test is forgotten, or a later Open would write to a dead object.
        // TearDown also runs when an ASSERT has ended the test early.
        UrlOpener::SetLauncher(nullptr);
        UITest::TearDown();
    }
    // Copies the positions alone, so that a whole mesh can be compared with a list in one check,
    // whatever its colours and texture coordinates.
    static std::vector<Platform::Engine::Vector3> positions(const VertexHelper& m)
    {
        std::vector<Platform::Engine::Vector3> out;
        for (const auto& v : m.vertices()) {
            out.push_back(v.position);
        }
        return out;
    }
};

TEST_F(WidgetsTest, SkewedImageMovesItsCornersAndIgnoresAnythingButFourOffsets)
{
    auto canvas = MakeCanvas("C");
    auto image = MakeRect(canvas, "Skew", 0, 0, 100, 50)->AddComponent<SkewedImage>();
    image->SetColor({0.5f, 1.0f, 0.0f, 1.0f});
    image->SetSkew({{1, 2}, {3, 4}, {5, 6}});
    // The first offset given was (1, 2), so a zero here shows that a list of the wrong length is
    // dropped as a whole and not applied as far as it goes.
    EXPECT_EQ(image->SkewP0, (Platform::Engine::Vector2{0, 0})) << "three offsets are ignored";
    image->SetSkew({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    const auto& m = image->mesh();
    ASSERT_EQ(m.currentVertCount(), 4);
    // The corners run bottom left, top left, top right, bottom right, and each offset is added to
    // its own corner of the 100 by 50 rectangle: (0, 50) + (3, 4) = (3, 54) and (100, 50) + (5, 6)
    // = (105, 56).
    EXPECT_EQ(positions(m), (std::vector<Platform::Engine::Vector3>{{1, 2}, {3, 54}, {105, 56}, {107, 8}}));
    // Two triangles share the diagonal from corner 0 to corner 2, so four vertices are enough.
    EXPECT_EQ(m.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // 0.5 x 255 = 127.5 rounds to the even 128.
    EXPECT_EQ(m.vertices()[0].color, (Color32{128, 255, 0, 255}));
    EXPECT_EQ(m.vertices()[2].uv0, (Platform::Engine::Vector2{1, 1}));

    // The tween wants four targets as well. With any other count shown here it returns null, so a
    // caller must check before chaining on the result.
    EXPECT_EQ(image->DoSkew({{0, 0}}, 1.0f), nullptr);
    auto tween = image->DoSkew({{0, 0}, {0, 0}, {10, 0}, {20, 0}}, 0.5f);
    ASSERT_TRUE(tween);
    // Forty frames have to outlast the half-second tween, because the checks below expect its
    // exact end values.
    Engine::Run(40);
    EXPECT_EQ(image->SkewP3, (Platform::Engine::Vector2{20, 0}));
    EXPECT_EQ(image->SkewP0, (Platform::Engine::Vector2{0, 0}));
    // Corner 3 rests at (100, 0), so its final offset of 20 puts it at x = 120. This shows that
    // the tween reaches the mesh and not just the field.
    EXPECT_EQ(positions(image->mesh())[3], (Platform::Engine::Vector3{120, 0}));
}

TEST_F(WidgetsTest, RadarMapSkipsItsFirstRebuildKeepsSharesAndClampsThem)
{
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Radar", 0, 0, 100, 80);
    auto radar = go->AddComponent<RadarMap>();
    EXPECT_FLOAT_EQ(radar->MaxDistance, 40.0f) << "half the smaller side";
    Engine::Run(1); // the per-frame check takes the six sides and marks the mesh
    // SideCount is the number asked for and m_sideCount the number in use; the per-frame check
    // carries one over to the other. A new SideCount therefore shows no effect until a frame has
    // run.
    EXPECT_EQ(radar->m_sideCount, 6);
    EXPECT_EQ(radar->mesh().currentVertCount(), 0) << "the first rebuild draws nothing";

    radar->SideCount = 2;
    Engine::Run(1);
    EXPECT_EQ(radar->m_sideCount, 6) << "fewer than three sides are ignored";
    radar->EachPercent = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    radar->SideCount = 8;
    Engine::Run(1);
    // Going from six sides to eight keeps the six shares already set and fills the two new ones
    // with 1, a full share.
    EXPECT_EQ(radar->EachPercent, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f}));
    const auto& m = radar->mesh();
    // One centre vertex and one for each of the eight sides. The triangles form a fan around the
    // centre, one per side, which gives 24 indices.
    ASSERT_EQ(m.currentVertCount(), 9);
    EXPECT_EQ(m.currentIndexCount(), 8 * 3);
    // The last triangle wraps from the eighth rim vertex back to the first; without it the fan
    // would stay open by one side.
    EXPECT_EQ(std::vector<int>(m.indices().end() - 3, m.indices().end()), (std::vector<int>{0, 8, 1}));
    EXPECT_EQ(m.vertices()[0].position, (Platform::Engine::Vector3{0, 0, 0}));
    // Side 0 points along x: inner 5, outer 40; half way is 22.5; side 6 (share 1) at the rim.
    EXPECT_NEAR(m.vertices()[1].position.x, 22.5f, 1e-4);
    // The centre is vertex 0, so side i is vertex i + 1 and vertex 7 belongs to side 6. The
    // hypotenuse gives its distance from the centre whatever its direction.
    const float rim = std::hypot(m.vertices()[7].position.x, m.vertices()[7].position.y);
    EXPECT_NEAR(rim, 40.0f, 1e-4);

    // With radii 10 and 40, a share s lies at 10 + 30 x s. Unclamped, 1.4 would land at 52,
    // outside the outer radius, and -0.2 at 4, inside the inner one.
    radar->EachPercent[0] = 1.4f;
    radar->EachPercent[1] = -0.2f;
    radar->MinDistance = 10.0f; // a change of the inner radius rebuilds
    Engine::Run(1);
    const auto& clamped = radar->mesh();
    EXPECT_NEAR(clamped.vertices()[1].position.x, 40.0f, 1e-4) << "1.4 draws at the outer radius";
    EXPECT_NEAR(std::hypot(clamped.vertices()[2].position.x, clamped.vertices()[2].position.y), 10.0f, 1e-4)
        << "-0.2 draws at the inner radius";
}

TEST_F(WidgetsTest, UICircleSlicesByItsFillAmountAndDrawsNothingBelowTwoSteps)
{
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Circle", 0, 0, 100, 100);
    // With the pivot in the middle, vertex positions are relative to the circle's centre, which is
    // why the ring below starts at x = -50 and not at 0.
    std::static_pointer_cast<RectTransform>(go->transform())->SetPivot({0.5f, 0.5f});
    auto circle = go->AddComponent<UICircle>();
    Engine::Run(1);
    struct Case
    {
        float Amount;
        int Segments;
        bool Fill;
        int Vertices;
        int Indices;
    };
    // Amount times segments gives the steps, and an open arc has one slice fewer than steps: 0.1 x
    // 10 = 1 step draws nothing, 0.2 x 10 = 2 steps draw one slice, 0.5 x 360 = 180 steps draw
    // 179. A full circle closes on itself and keeps all 360. Slices share no vertices: a disc
    // slice takes 3 vertices and 3 indices, a ring slice 4 and 6.
    for (const Case& c : {Case{0.0f, 360, true, 0, 0}, Case{0.1f, 10, true, 0, 0}, Case{0.2f, 10, true, 3, 3},
                          Case{1.0f, 360, true, 360 * 3, 360 * 3}, Case{1.0f, 360, false, 360 * 4, 360 * 6},
                          Case{0.5f, 360, true, 179 * 3, 179 * 3}}) {
        SCOPED_TRACE(testing::Message() << c.Amount << " of " << c.Segments << (c.Fill ? " disc" : " ring"));
        // Segments and fill are plain fields, so they are set before SetFillAmount and the mesh is
        // read right after it, with no frame between. The fourth and fifth cases differ only in
        // fill, so a call with an unchanged amount must still yield the new shape.
        circle->segments = c.Segments;
        circle->fill = c.Fill;
        circle->SetFillAmount(c.Amount);
        const auto& m = circle->mesh();
        EXPECT_EQ(m.currentVertCount(), c.Vertices);
        EXPECT_EQ(m.currentIndexCount(), c.Indices);
    }
    // A ring's first slice starts on the x axis at the outer radius, which is left of the pivot.
    circle->fill = false;
    circle->SetFillAmount(1.0f);
    const auto& ring = circle->mesh();
    EXPECT_EQ(ring.vertices()[0].position, (Platform::Engine::Vector3{-50, 0}));
    EXPECT_EQ(ring.vertices()[3].position, (Platform::Engine::Vector3{-45, 0})) << "thickness 5";
    EXPECT_EQ(ring.vertices()[0].uv0, (Platform::Engine::Vector2{0, 1}));
}

TEST_F(WidgetsTest, TheSoftwareRendererDrawsACirclesMesh)
{
    auto renderer = UseSoftwareRenderer();
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Circle", 100, 100, 100, 100);
    std::static_pointer_cast<RectTransform>(go->transform())->SetPivot({0.5f, 0.5f});
    auto circle = go->AddComponent<UICircle>();
    circle->SetColor({1, 0, 0, 1});
    circle->segments = 90;
    circle->SetFillAmount(0.5f); // the lower half (from the left, turning through the bottom)
    Engine::Run(2);
    auto frame = renderer->ReadFrame();
    // The circle's centre is at (100, 100) with y up, so y down is height - 100.
    const int cy = frame->height() - 100;
    // Both sample points lie 25 from the centre of a circle of radius 50, well away from the rim
    // and from the dividing diameter. Fill is not set in this test, so the red pixel also relies
    // on a disc being the default: a thin ring would leave this point empty.
    EXPECT_EQ(frame->GetPixel(100, cy + 25), (Platform::Engine::Color{1, 0, 0, 1})) << "inside the lower half";
    EXPECT_NE(frame->GetPixel(100, cy - 25), (Platform::Engine::Color{1, 0, 0, 1})) << "the upper half stays empty";
}

TEST_F(WidgetsTest, WaitingTextCyclesItsDotsEveryHalfSecond)
{
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Wait", 0, 0, 200, 40);
    auto label = go->AddComponent<Text>();
    // The text has to be set before the component is added, since WaitingText takes its originText
    // from the label at that moment.
    label->SetText("连接中");
    auto waiting = go->AddComponent<WaitingText>();
    EXPECT_EQ(waiting->originText, "连接中");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 4 * 60 && seen.size() < 5; ++frame) {
        Engine::Run(1);
        // Only changes are recorded, so a text that stays for many frames is listed once. The loop
        // ends after five texts or 240 frames, so a label that stands still fails the comparison
        // instead of hanging the test.
        if (seen.empty() || seen.back() != label->text()) {
            seen.push_back(label->text());
        }
    }
    // The fifth text ends in a space: the cycle's step without dots is not the untouched original,
    // which appears only before the first change.
    EXPECT_EQ(seen, (std::vector<std::string>{"连接中", "连接中 .", "连接中 ..", "连接中 ...", "连接中 "}));
    waiting->SetText("下载中");
    Engine::Run(40);
    // rfind with position 0 is a starts-with test. The number of dots after 40 frames is left
    // open.
    EXPECT_EQ(label->text().rfind("下载中", 0), 0u);
}

TEST_F(WidgetsTest, SubViewsShowOnlyWhileAvailable)
{
    auto go = GameObject::Create("Sub", nullptr, TransformKind::Rect);
    auto view = go->AddComponent<UIFixSubViewBase>();
    view->SetVisible(true);
    // A request to show the view before OnOpen leaves it hidden. OnOpen makes it available and
    // visible at once, without a further SetVisible.
    EXPECT_FALSE(view->Visible()) << "not available yet";
    view->OnOpen({});
    EXPECT_TRUE(view->Visible());
    EXPECT_TRUE(go->activeSelf());
    view->SetVisible(false);
    EXPECT_FALSE(go->activeSelf());
    view->SetVisible(true);
    view->Close();
    // Close both hides the object and takes away its availability, so the view is back to refusing
    // SetVisible(true) until it is opened again.
    EXPECT_FALSE(view->Available());
    EXPECT_FALSE(go->activeSelf());
    view->SetName("Renamed");
    EXPECT_EQ(go->name(), "Renamed");
    auto item = go->AddComponent<UIScrollViewItemBase>();
    item->SetItemData(7, Platform::Core::Object("ignored"));
    EXPECT_EQ(item->m_ItemIndex, 7);
}

TEST_F(WidgetsTest, DropdownOptionImagesFollowTheirEntries)
{
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Drop", 0, 0, 200, 40);
    auto list = MakeRect(go, "Template", 0, -100, 200, 100);
    // The child names matter: the opened list is searched below by the path "Template/Item 1/Item
    // Image", which is derived from them.
    auto itemObject = MakeRect(list, "Item", 0, 0, 200, 30);
    MakeRect(itemObject, "Item Image", 0, 0, 30, 30)->AddComponent<Image>();
    MakeRect(itemObject, "Item Label", 40, 0, 150, 30)->AddComponent<Text>();
    go->SetActive(false); // the drop-down finds its list when it wakes
    // Added while the object is inactive, so the drop-down wakes only at SetActive(true), when the
    // template path and the options are already in place.
    auto dropdown = go->AddComponent<Dropdown>();
    dropdown->SetTemplatePath("Template");
    dropdown->SetOptions({"甲", "乙"});
    go->SetActive(true);
    auto swap = go->AddComponent<DropdownOptionSpriteSwap>();
    ASSERT_EQ(swap->dropdown, dropdown);
    auto texture = Platform::Engine::Texture::Create(40, 20);
    // Both sprites share one texture but are separate objects, so comparing pointers is enough to
    // tell which of them an entry shows.
    auto normal = std::make_shared<Platform::Engine::Sprite>(texture, Platform::Engine::Rect{0, 0, 40, 20}, "normal");
    auto selected =
        std::make_shared<Platform::Engine::Sprite>(texture, Platform::Engine::Rect{0, 0, 20, 20}, "selected");
    // One pair per option, in option order: the plain image first, the selected one second.
    // Entries start with the plain image.
    swap->UpdateOptionSprites({{normal, selected}, {normal, selected}});
    EXPECT_EQ(dropdown->optionImage(0), normal);
    if (auto rect = std::dynamic_pointer_cast<RectTransform>(list->transform())) {
        EXPECT_EQ(rect->sizeDelta(), (Platform::Engine::Vector2{70, 128}));
    }
    // Two options make 0 and 1 the valid indices. The calls with 2 and -1 must do nothing, neither
    // throw nor disturb entry 1.
    swap->SetOptionSelected(1, true);
    swap->SetOptionSelected(2, true); // no such entry
    swap->SetOptionSelected(-1, true);
    EXPECT_EQ(dropdown->optionImage(1), selected);
    dropdown->Show();
    // The selected image was set while the list was closed, so the item built by Show has to take
    // it from the option data.
    auto shown = go->FindChild("Template/Item 1/Item Image");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetComponent<Image>()->sprite(), selected);
    // An empty list is valid input: the height collapses to 0 and the width no longer follows the
    // earlier sprites.
    swap->UpdateOptionSprites({});
    if (auto rect = std::dynamic_pointer_cast<RectTransform>(list->transform())) {
        EXPECT_EQ(rect->sizeDelta(), (Platform::Engine::Vector2{270, 0}));
    }
}

TEST_F(WidgetsTest, OnlyWebAddressesAreOpenedAndAsOneArgument)
{
    std::vector<std::vector<std::string>> launched;
    // Stands in for starting a program: it records the argument list and reports success, so
    // nothing is really launched.
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case
    {
        std::string Url;
        bool Opened;
    };
    for (const Case& c :
         {Case{"https://example.com/a?b=1&c=2", true}, Case{"HTTP://example.com", true},
          Case{"https://example.com/$(reboot); rm -rf ~", true}, Case{"http://", false},
          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}, Case{"--help", false},
          Case{"ftp://example.com", false}, Case{"https://example.com/\nrm", false},
          Case{std::string("https://a\x7f"), false}, Case{"", false}, Case{" https://example.com", false}}) {
        SCOPED_TRACE(c.Url);
        // Cleared for each case, so the count below belongs to this address alone.
        launched.clear();
        EXPECT_EQ(UrlOpener::Open(c.Url), c.Opened);
        if (c.Opened) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.Url}));
        } else {
            EXPECT_TRUE(launched.empty());
        }
    }

    // A click on a label's link goes through the same check.
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Links", 0, 0, 600, 60);
    auto label = go->AddComponent<Text>();
    label->SetRichText(true);
    // Centred text puts the link under (300, 30), the middle of the 600 by 60 label, where the
    // click is made.
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetText("<link=\"file:///etc/passwd\">本地文件本地文件本地文件</link>");
    auto opener = go->AddComponent<LinkOpener>();
    ASSERT_EQ(opener->text, label);
    Engine::Run(1);
    PointerEventData click;
    click.position = {300, 30};
    launched.clear();
    // Without this check, an empty launch list could simply mean that the click had missed the
    // link.
    ASSERT_TRUE(label->GetLinkAt(click.position).has_value()) << "the click lands on the link";
    opener->OnPointerClick(click);
    EXPECT_TRUE(launched.empty());
    label->SetText("<link=\"https://example.com/help\">帮助帮助帮助帮助帮助帮助</link>");
    Engine::Run(1);
    // The same click on the same spot now opens a page, so the refusal above came from the address
    // and not from the click handling.
    opener->OnPointerClick(click);
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/help"}}));
}

} // namespace
