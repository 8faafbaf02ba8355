// Colours, textures (decode, encode, errors) and the software renderer's primitives.
#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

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

} // namespace
