// What the software renderer draws: sorting order, opacity, masks, fills, sprites, inline sprites
// and outlines of text, screenshots.
#include "Platform/Engine/Render/TextureCache.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <filesystem>

namespace UITests {

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kClear{0, 0, 0, 1};

class DrawingTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        m_Renderer = UseSoftwareRenderer();
        UIRuntime::SetClearColor(kClear);
    }
    std::shared_ptr<Texture> Frame()
    {
        Engine::StepFrame();
        return m_Renderer->ReadFrame();
    }
    std::shared_ptr<SoftwareRenderer> m_Renderer;
};

TEST_F(DrawingTest, LayersDrawBySortingOrderAndNestedOverrides)
{
    auto top = MakeCanvas("Top", 10);
    auto bottom = MakeCanvas("Bottom", 0);
    MakeImage(top, "Red", 0, 0, 100, 100, kRed);
    MakeImage(bottom, "Blue", 50, 0, 100, 100, kBlue);
    // A nested layer of the bottom canvas that sorts above everything.
    auto nested = MakeRect(bottom, "Nested", 0, 200, 100, 100);
    auto nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(20);
    MakeImage(nested, "BlueOnTop", 0, 0, 100, 100, kBlue);
    MakeImage(top, "RedUnder", 0, 200, 100, 100, kRed);
    auto frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 75, 50), kRed));   // top canvas over the bottom one
    EXPECT_TRUE(Near(Pixel(frame, 125, 50), kBlue)); // only blue there
    EXPECT_TRUE(Near(Pixel(frame, 50, 250), kBlue)); // the override layer is above the top canvas
    EXPECT_TRUE(Near(Pixel(frame, 500, 500), kClear));
    // Without the override the nested canvas draws with its parent, under the top canvas.
    nestedCanvas->SetOverrideSorting(false);
    EXPECT_TRUE(Near(Pixel(Frame(), 50, 250), kRed));
}

TEST_F(DrawingTest, GroupAlphaMasksAndFills)
{
    auto canvas = MakeCanvas("C");
    auto faded = MakeRect(canvas, "Faded", 0, 0, 100, 100);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage(faded, "Red", 0, 0, 100, 100, kRed);
    auto mask = MakeRect(canvas, "Mask", 200, 0, 50, 50);
    mask->AddComponent<RectMask2D>();
    MakeImage(mask, "BigBlue", 0, 0, 200, 200, kBlue);
    auto fill = MakeImage(canvas, "Fill", 400, 0, 100, 100, kRed);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.5f);
    auto frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 50, 50), Color(0.5f, 0, 0, 1), 0.03f));
    EXPECT_TRUE(Near(Pixel(frame, 225, 25), kBlue));
    EXPECT_TRUE(Near(Pixel(frame, 225, 100), kClear)); // clipped by the mask
    EXPECT_TRUE(Near(Pixel(frame, 425, 50), kRed));
    EXPECT_TRUE(Near(Pixel(frame, 475, 50), kClear)); // the unfilled half
    fill->SetFillOrigin(1);
    frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 425, 50), kClear));
    EXPECT_TRUE(Near(Pixel(frame, 475, 50), kRed));
}

TEST_F(DrawingTest, SpritesFromFilesAreTintedAndShared)
{
    const auto dir = std::filesystem::temp_directory_path() / "quorvale-drawing-test";
    std::filesystem::create_directories(dir);
    auto source = Texture::Create(4, 4, Color::White(), "white");
    source->SetPixel(0, 0, kBlue);
    source->SavePng(dir / "white.png");
    auto& cache = TextureCache::Instance();
    cache.Clear();
    const uint64_t loads = cache.LoadCount();
    auto sprite = cache.GetSprite((dir / "white.png").string());
    EXPECT_EQ(cache.GetSprite((dir / "white.png").string()), sprite);
    EXPECT_EQ(cache.LoadCount(), loads + 1);
    EXPECT_EQ(sprite->name(), "white");
    auto canvas = MakeCanvas("C");
    auto image = MakeImage(canvas, "Img", 0, 0, 100, 100, Color(0, 1, 0, 1));
    image->SetSprite(sprite);
    auto frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 60, 40), Color(0, 1, 0, 1)));
    // The sprite's top-left pixel, blue, stays blue under a green tint: black.
    EXPECT_TRUE(Near(Pixel(frame, 5, 95), Color(0, 0, 0, 1)));
    GameObject::DestroyImmediate(canvas);
    image.reset();
    sprite.reset();
    EXPECT_EQ(cache.ReleaseUnused(), 1u);
    EXPECT_FALSE(cache.Contains((dir / "white.png").string()));
    std::filesystem::remove_all(dir);
}

TEST_F(DrawingTest, ScreenshotsAreWrittenAsPngAndChineseTextDraws)
{
    if (!FontAvailable()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    auto canvas = MakeCanvas("C");
    auto label = MakeRect(canvas, "Label", 0, 600, 400, 100)->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetColor(Color::White());
    label->SetText("镖局");
    const auto file = std::filesystem::temp_directory_path() / "quorvale-shot-test.png";
    std::string error = "not called";
    UIRuntime::Current()->RequestScreenshot(file, [&](const std::string& e) { error = e; });
    Engine::StepFrame();
    EXPECT_EQ(error, "");
    auto shot = Texture::Load(file);
    EXPECT_EQ(shot->width(), Screen::width());
    EXPECT_EQ(shot->height(), Screen::height());
    // Some pixels of the glyphs are lit inside the label's box, none outside it.
    int lit = 0;
    for (int y = 600; y < 700; ++y) {
        for (int x = 0; x < 100; ++x) {
            lit += Pixel(shot, x, y).r > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(Near(Pixel(shot, 300, 300), kClear));
    std::filesystem::remove(file);
    // A folder that does not exist: the error names the file.
    UIRuntime::Current()->RequestScreenshot("/nonexistent-dir/x.png", [&](const std::string& e) { error = e; });
    Engine::StepFrame();
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

// "<sprite=N>" draws the N-th square of the label's sheet (or of the default sheet) as high as the
// text, before the words that follow it; a sheet that lacks it leaves its place empty.
TEST_F(DrawingTest, InlineSpritesDrawFromTheSheetInTheFlowOfTheText)
{
    if (!FontAvailable()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    const Color kGreen{0, 1, 0, 1};
    const auto dir = std::filesystem::temp_directory_path() / "quorvale-sprite-test";
    std::filesystem::create_directories(dir);
    auto sheet = Texture::Create(16, 8, kBlue, "sheet");
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            sheet->SetPixel(x, y, kGreen);
        }
    }
    const std::string path = (dir / "sheet.png").string();
    sheet->SavePng(path);
    TextureCache::Instance().Clear();

    auto canvas = MakeCanvas("C");
    auto label = MakeRect(canvas, "Label", 0, 600, 600, 60)->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetColor(Color::White());
    label->SetAlignment(TextAnchor::MiddleLeft);
    // Counts the pixels of a colour in the label's first `width` pixels.
    auto count = [&](const std::shared_ptr<Texture>& frame, int x0, int x1, auto test) {
        int n = 0;
        for (int y = 600; y < 660; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(Pixel(frame, x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    auto green = [](Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; };
    auto blue = [](Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; };
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };

    label->SetSpriteAsset(path);
    label->SetText("<sprite=1>镖局");
    auto frame = Frame();
    // A 40 x 40 green square at the start; the words after it, white.
    EXPECT_NEAR(count(frame, 0, 48, green), 40 * 40, 80);
    EXPECT_EQ(count(frame, 0, 600, blue), 0);
    EXPECT_EQ(count(frame, 0, 40, white), 0);
    EXPECT_GT(count(frame, 48, 140, white), 100);

    // Without a sheet of its own the label takes the default one; a sprite it lacks shows nothing.
    label->SetSpriteAsset("");
    Text::SetDefaultSpriteAsset(path);
    label->SetText("<sprite=0>镖局");
    frame = Frame();
    EXPECT_NEAR(count(frame, 0, 48, blue), 40 * 40, 80);
    label->SetText("<sprite=2>镖局");
    frame = Frame();
    EXPECT_EQ(count(frame, 0, 48, blue) + count(frame, 0, 48, green) + count(frame, 0, 40, white), 0);
    EXPECT_GT(count(frame, 48, 140, white), 100);
    Text::SetDefaultSpriteAsset("");
    std::filesystem::remove_all(dir);
}

// An outlined label strokes each run in black or white, whichever stands further from the run's
// colour (or in the outline colour it names); without an outline nothing is drawn around it.
TEST_F(DrawingTest, OutlinesStrokeEachRunInTheContrastingColour)
{
    if (!FontAvailable()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    const Color kGrey{0.5f, 0.5f, 0.5f, 1};
    auto canvas = MakeCanvas("C");
    MakeImage(canvas, "Cell", 0, 600, 600, 60, kGrey);
    auto label = MakeRect(canvas, "Label", 0, 600, 600, 60)->AddComponent<Text>();
    label->SetFontSize(40);
    auto count = [&](const std::shared_ptr<Texture>& frame, auto test) {
        int n = 0;
        for (int y = 600; y < 660; ++y) {
            for (int x = 0; x < 600; ++x) {
                n += test(Pixel(frame, x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    auto black = [](Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; };
    auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };

    label->SetText("<color=#978782>镖局</color><color=#3E3633>布衣</color>");
    auto frame = Frame();
    EXPECT_EQ(count(frame, black), 0);
    EXPECT_EQ(count(frame, white), 0);

    label->SetOutlineWidth(2);
    frame = Frame();
    // The light grey run in black, the dark one in white, each beside its own glyphs.
    int leftBlack = 0, rightWhite = 0, leftWhite = 0;
    for (int y = 600; y < 660; ++y) {
        for (int x = 0; x < 600; ++x) {
            const Color c = Pixel(frame, x, y);
            // The first two characters end at 80 pixels; their outlines meet there.
            const bool left = x < 76, right = x >= 86;
            leftBlack += left && black(c) ? 1 : 0;
            leftWhite += left && white(c) ? 1 : 0;
            rightWhite += right && white(c) ? 1 : 0;
        }
    }
    EXPECT_GT(leftBlack, 50);
    EXPECT_EQ(leftWhite, 0);
    EXPECT_GT(rightWhite, 50);

    label->SetOutlineColor(Color(1, 0, 0, 1));
    frame = Frame();
    EXPECT_GT(count(frame, [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }), 100);
    EXPECT_EQ(count(frame, white), 0);
}

TEST_F(UITest, ScreenshotsWithoutARendererReportIt)
{
    MakeCanvas("C");
    std::string error;
    UIRuntime::Current()->RequestScreenshot("x.png", [&](const std::string& e) { error = e; });
    Engine::StepFrame();
    EXPECT_NE(error.find("no renderer"), std::string::npos);
}

} // namespace

} // namespace UITests
