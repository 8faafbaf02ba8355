// Colours, textures (decode, encode, errors), the software renderer's primitives, and the frames
// it keeps instead of drawing them again.
#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

using namespace Platform::Engine;

namespace {

TEST(Color, ParsesHexAndNames)
{
    EXPECT_EQ(Color::Parse("#FF8000")->ToHex(), "#FF8000FF");
    EXPECT_EQ(Color::Parse("#ff800080")->ToHex(), "#FF800080");
    EXPECT_EQ(Color::Parse("#f80")->ToHex(), "#FF8800FF");
    EXPECT_EQ(Color::Parse("Red")->ToHex(), "#FF0000FF");
    EXPECT_EQ(Color::Parse("blue")->ToHex(), "#0000FFFF");
    for (const char* bad : {"", "#", "#12345", "#GG0000", "reddish", "#1234567"}) {
        EXPECT_FALSE(Color::Parse(bad)) << bad;
    }
}

// The contrast ratio of two colours, and the black or white that stands further from a colour:
// for a light grey black, for a dark brown white; any colour lies at least 4.5 from one of them.
TEST(Color, ContrastAndTheContrastingBlackOrWhite)
{
    EXPECT_NEAR(Color::ContrastRatio(Color::Black(), Color::White()), 21.0f, 0.01f);
    EXPECT_NEAR(Color::ContrastRatio(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(Color::ContrastRatio(*Color::Parse("#978782"), *Color::Parse("#978782")), 1.0f, 1e-4f);
    EXPECT_NEAR(Color::ContrastRatio(*Color::Parse("#978782"), Color::White()), 3.44f, 0.02f);
    EXPECT_NEAR(Color::ContrastRatio(*Color::Parse("#777777"), Color::White()), 4.48f, 0.02f);
    EXPECT_EQ(Color::Parse("#978782")->ContrastingBlackOrWhite(), Color::Black());
    EXPECT_EQ(Color::Parse("#E38C08")->ContrastingBlackOrWhite(), Color::Black());
    EXPECT_EQ(Color::Parse("#3E3633")->ContrastingBlackOrWhite(), Color::White());
    EXPECT_EQ(Color::Parse("#004AAD")->ContrastingBlackOrWhite(), Color::White());
    for (int v = 0; v <= 255; v += 5) {
        const Color grey = Color::FromBytes(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v));
        EXPECT_GE(Color::ContrastRatio(grey, grey.ContrastingBlackOrWhite()), 4.5f) << v;
    }
}

TEST(Texture, PngAndJpegRoundTripsAndBadInputNamesTheFile)
{
    auto t = Texture::Create(3, 2, Color(0, 0, 1, 1), "t");
    t->SetPixel(2, 1, Color(1, 0, 0, 0.5f));
    auto back = Texture::FromBytes(t->EncodePng(), "png");
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->GetPixel(2, 1).ToHex(), "#FF000080");
    EXPECT_EQ(back->GetPixel(0, 0).ToHex(), "#0000FFFF");
    auto jpeg = t->EncodeJpeg(90);
    ASSERT_GT(jpeg.size(), 3u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(Texture::FromBytes(jpeg, "jpg")->height(), 2);
    EXPECT_THROW(t->GetPixel(3, 0), std::out_of_range);

    const auto dir = std::filesystem::temp_directory_path() / "quorvale-texture-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.png") << "not an image";
    try {
        Texture::Load(dir / "broken.png");
        ADD_FAILURE();
    } catch (const TextureError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos);
    }
    EXPECT_THROW(Texture::Load(dir / "missing.png"), TextureError);
    EXPECT_THROW(Texture::FromBytes({}, "empty"), TextureError);
    EXPECT_THROW(Texture::Create(0, 1), std::invalid_argument);
    std::filesystem::remove_all(dir);
}

TEST(SoftwareRenderer, FillsDrawsTintsAndClips)
{
    SoftwareRenderer r(64, 32);
    r.BeginFrame(Color::Black());
    r.FillRect({0, 0, 10, 10}, Color(1, 0, 0, 1));
    r.FillRect({0, 0, 10, 10}, Color(0, 0, 1, 0.5f)); // blended over the red
    auto tex = Texture::Create(2, 2, Color::White(), "w");
    r.DrawTexture(tex, {0, 0, 2, 2}, {20, 0, 8, 8}, Color(0, 1, 0, 1));
    r.SetClip(Rect{40, 0, 4, 4});
    r.FillRect({30, 0, 30, 30}, Color::White());
    r.SetClip(std::nullopt);
    const Vertex tri[3] = {
        {{50, 20}, Color(1, 1, 0, 1), {}}, {{63, 20}, Color(1, 1, 0, 1), {}}, {{50, 31}, Color(1, 1, 0, 1), {}}};
    const int idx[3] = {0, 1, 2};
    r.DrawGeometry(nullptr, tri, 3, idx, 3);
    EXPECT_EQ(r.stats().DrawCalls, 5u);
    r.EndFrame();
    auto f = r.ReadFrame();
    const Color blend = f->GetPixel(5, 5);
    EXPECT_NEAR(blend.r, 0.5f, 0.02f);
    EXPECT_NEAR(blend.b, 0.5f, 0.02f);
    EXPECT_EQ(f->GetPixel(24, 4).ToHex(), "#00FF00FF");
    EXPECT_EQ(f->GetPixel(41, 1).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(f->GetPixel(35, 1).ToHex(), "#000000FF"); // outside the clip
    EXPECT_EQ(f->GetPixel(52, 22).ToHex(), "#FFFF00FF");
    // An upload per texture; a texture that is gone is dropped at the frame's end.
    EXPECT_EQ(r.UploadCount(), 1u);
    tex.reset();
    r.BeginFrame(Color::Black());
    r.EndFrame();
    EXPECT_EQ(r.UploadCount(), 0u);
    // A changed texture is uploaded again.
    auto t2 = Texture::Create(1, 1, Color::White(), "t2");
    r.BeginFrame(Color::Black());
    r.DrawTexture(t2, {0, 0, 1, 1}, {0, 0, 4, 4}, Color::White());
    r.EndFrame();
    t2->SetPixel(0, 0, Color(1, 0, 0, 1));
    r.BeginFrame(Color::Black());
    r.DrawTexture(t2, {0, 0, 1, 1}, {0, 0, 4, 4}, Color::White());
    r.EndFrame();
    EXPECT_EQ(r.ReadFrame()->GetPixel(1, 1).ToHex(), "#FF0000FF");
    EXPECT_THROW(SoftwareRenderer(0, 10), std::invalid_argument);
}

// A NaN or an infinity in a rectangle (a broken layout, input arithmetic) used to reach SDL, which
// turns coordinates into integers unchecked and crashed. Such drawing is skipped; a clip that is not
// finite lets nothing through.
TEST(SoftwareRenderer, SkipsRectanglesThatAreNotFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Rect bad[] = {{nan, 0, 10, 10}, {0, nan, 10, 10},  {0, 0, nan, 10}, {0, 0, 10, nan},
                        {inf, 0, 10, 10}, {-inf, 0, 10, 10}, {0, 0, inf, 10}, {0, -inf, 10, inf}};
    SoftwareRenderer r(64, 32);
    auto tex = Texture::Create(2, 2, Color::White(), "w");
    const int idx[3] = {0, 1, 2};
    for (const Rect& rect : bad) {
        SCOPED_TRACE(testing::Message() << rect.x << " " << rect.y << " " << rect.width << " " << rect.height);
        r.BeginFrame(Color::Black());
        r.FillRect(rect, Color::White());
        r.DrawTexture(tex, {0, 0, 2, 2}, rect, Color::White());
        r.DrawTexture(tex, rect, {0, 0, 8, 8}, Color::White());
        const Vertex tri[3] = {{{rect.x, rect.y}, Color::White(), {}},
                               {{rect.width, 20}, Color::White(), {}},
                               {{50, rect.height}, Color::White(), {rect.x, 0}}};
        r.DrawGeometry(nullptr, tri, 3, idx, 3);
        r.DrawGeometry(tex, tri, 3, idx, 3);
        EXPECT_EQ(r.stats().DrawCalls, 0u);
        // Under a clip that is not finite, a good rectangle draws nothing either.
        r.SetClip(rect);
        r.FillRect({0, 0, 64, 32}, Color::White());
        r.SetClip(std::nullopt);
        r.EndFrame();
        auto f = r.ReadFrame();
        for (int y = 0; y < 32; y += 3) {
            for (int x = 0; x < 64; x += 3) {
                ASSERT_EQ(f->GetPixel(x, y).ToHex(), "#000000FF") << x << "," << y;
            }
        }
    }
    // A clip wider than any int still clips the other way (no undefined conversion on the way).
    r.BeginFrame(Color::Black());
    r.SetClip(Rect{-1e38f, 0, 2e38f, 10});
    r.FillRect({0, 0, 64, 32}, Color::White());
    r.SetClip(std::nullopt);
    r.EndFrame();
    auto f = r.ReadFrame();
    EXPECT_EQ(f->GetPixel(1, 1).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(f->GetPixel(1, 20).ToHex(), "#000000FF");
}

// Every pixel of two frames, as text for a readable failure.
void expectSamePixels(const std::shared_ptr<Texture>& actual, const std::shared_ptr<Texture>& expected)
{
    ASSERT_EQ(actual->width(), expected->width());
    ASSERT_EQ(actual->height(), expected->height());
    for (int y = 0; y < actual->height(); ++y) {
        for (int x = 0; x < actual->width(); ++x) {
            ASSERT_EQ(actual->GetPixel(x, y).ToHex(), expected->GetPixel(x, y).ToHex()) << x << "," << y;
        }
    }
}

// What one frame draws, with the textures it draws from.
struct Scene
{
    Color clear = Color(0.1f, 0.2f, 0.3f, 1);
    Color fill = Color(0.8f, 0.4f, 0.2f, 1);
    Rect fillRect{2, 3, 20, 10};
    Color glass = Color(0, 0, 1, 0.5f);
    std::shared_ptr<Texture> texture = Texture::Create(4, 4, Color(0, 1, 0, 1), "scene");
    Color tint = Color::White();
    Rect clip{0, 0, 48, 24};
    Color corner = Color(1, 1, 0, 1);
    bool fillsFirst = true;

    void Draw(SoftwareRenderer& r) const
    {
        r.BeginFrame(clear);
        auto fills = [&] {
            r.FillRect(fillRect, fill);
            r.FillRect({10, 5, 20, 20}, glass);
        };
        if (fillsFirst) {
            fills();
        }
        r.SetClip(clip);
        r.DrawTexture(texture, {0, 0, 4, 4}, {30, 8, 16, 16}, tint);
        r.SetClip(std::nullopt);
        if (!fillsFirst) {
            fills();
        }
        const Vertex tri[3] = {{{50, 20}, corner, {}}, {{63, 20}, corner, {}}, {{50, 31}, corner, {}}};
        const int idx[3] = {0, 1, 2};
        r.DrawGeometry(nullptr, tri, 3, idx, 3);
        r.EndFrame();
    }
};

// An unchanged frame is not drawn again, and what it shows stays the frame's.
TEST(SoftwareRenderer, AFrameThatAsksForTheSameIsKept)
{
    SoftwareRenderer r(64, 32);
    const Scene scene;
    scene.Draw(r);
    const auto first = r.ReadFrame();
    EXPECT_EQ(r.stats().FramesReused, 0u);
    for (int i = 0; i < 3; ++i) {
        scene.Draw(r);
    }
    EXPECT_EQ(r.stats().FramesReused, 3u);
    EXPECT_EQ(r.stats().DrawCalls, 4u);
    expectSamePixels(r.ReadFrame(), first);
    // Forgetting the shown frame (a window uncovered) draws the next one in full.
    r.ForgetShownFrame();
    scene.Draw(r);
    EXPECT_EQ(r.stats().FramesReused, 3u);
    expectSamePixels(r.ReadFrame(), first);
}

// Whatever differs from the frame shown draws the frame again: the result is what a renderer that
// never kept a frame makes of it.
TEST(SoftwareRenderer, AnyChangeDrawsTheFrameAgain)
{
    struct Change
    {
        const char* name;
        std::function<void(Scene&)> apply;
    };
    const std::vector<Change> changes = {
        {"clear colour", [](Scene& s) { s.clear = Color(0, 0, 0, 1); }},
        {"fill colour", [](Scene& s) { s.fill = Color(0.8f, 0.4f, 0.21f, 1); }},
        {"fill rectangle", [](Scene& s) { s.fillRect.x += 0.5f; }},
        {"translucent colour", [](Scene& s) { s.glass = Color(0, 0, 1, 0.6f); }},
        {"texture pixels", [](Scene& s) { s.texture->SetPixel(1, 1, Color(1, 0, 0, 1)); }},
        {"another texture, same pixels", [](Scene& s) { s.texture = s.texture->Clone("other"); }},
        {"tint", [](Scene& s) { s.tint = Color(1, 1, 1, 0.5f); }},
        {"clip", [](Scene& s) { s.clip.width = 36; }},
        {"vertex colour", [](Scene& s) { s.corner = Color(0, 1, 1, 1); }},
        {"order of the calls", [](Scene& s) { s.fillsFirst = false; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        SoftwareRenderer r(64, 32);
        Scene scene;
        scene.Draw(r);
        scene.Draw(r);
        ASSERT_EQ(r.stats().FramesReused, 1u);
        change.apply(scene);
        scene.Draw(r);
        EXPECT_EQ(r.stats().FramesReused, 1u);
        SoftwareRenderer fresh(64, 32);
        scene.Draw(fresh);
        expectSamePixels(r.ReadFrame(), fresh.ReadFrame());
    }
}

// A texture changed between two draws of one frame: the first draw shows the old pixels, as if
// every draw went to the target at once; and a frame read before its end shows what it drew so far.
TEST(SoftwareRenderer, DrawsKeepTheirOrderAgainstTextureChangesAndReads)
{
    SoftwareRenderer r(16, 8);
    auto t = Texture::Create(1, 1, Color(1, 0, 0, 1), "t");
    for (int frame = 0; frame < 2; ++frame) {
        t->SetPixel(0, 0, Color(1, 0, 0, 1));
        r.BeginFrame(Color::Black());
        r.DrawTexture(t, {0, 0, 1, 1}, {0, 0, 4, 4}, Color::White());
        t->SetPixel(0, 0, Color(0, 0, 1, 1));
        r.DrawTexture(t, {0, 0, 1, 1}, {8, 0, 4, 4}, Color::White());
        const auto midway = r.ReadFrame();
        EXPECT_EQ(midway->GetPixel(1, 1).ToHex(), "#FF0000FF");
        EXPECT_EQ(midway->GetPixel(9, 1).ToHex(), "#0000FFFF");
        EXPECT_EQ(midway->GetPixel(13, 1).ToHex(), "#000000FF");
        r.FillRect({12, 0, 4, 4}, Color::White());
        r.EndFrame();
        const auto f = r.ReadFrame();
        EXPECT_EQ(f->GetPixel(1, 1).ToHex(), "#FF0000FF");
        EXPECT_EQ(f->GetPixel(9, 1).ToHex(), "#0000FFFF");
        EXPECT_EQ(f->GetPixel(13, 1).ToHex(), "#FFFFFFFF");
    }
    // The second frame asked for the same as the first, but drew with pixels that changed within it.
    EXPECT_EQ(r.stats().FramesReused, 0u);
}

// Opaque fills are drawn without blending: over any background they give exactly their colour,
// as blending an opaque colour does.
TEST(SoftwareRenderer, OpaqueFillsCoverWhatIsUnderThem)
{
    SoftwareRenderer r(32, 32);
    auto noise = Texture::Create(32, 32, Color::Clear(), "noise");
    std::mt19937 random(7);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            noise->SetPixel(x, y, Color::FromBytes(random() & 255, random() & 255, random() & 255, random() & 255));
        }
    }
    r.BeginFrame(Color::Black());
    r.DrawTexture(noise, {0, 0, 32, 32}, {0, 0, 32, 32}, Color::White());
    r.FillRect({4.25f, 4.5f, 20.5f, 19.75f}, Color::FromBytes(200, 17, 99, 255));
    r.FillRect({0, 0, 4, 4}, Color::FromBytes(10, 20, 30, 128));
    r.EndFrame();
    const auto f = r.ReadFrame();
    // Inside the rectangle, clear of how its fractional edges round.
    for (int y = 6; y < 22; ++y) {
        for (int x = 6; x < 23; ++x) {
            ASSERT_EQ(f->GetPixel(x, y).ToHex(), "#C81163FF") << x << "," << y;
        }
    }
    // The translucent one still blends with what is under it.
    EXPECT_NE(f->GetPixel(1, 1).ToHex(), "#0A141E80");
}

} // namespace
