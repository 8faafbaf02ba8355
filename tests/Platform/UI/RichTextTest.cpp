// Rich-text markup and UTF-8 helpers.
#include "Platform/UI/Text/RichText.h"

#include <gtest/gtest.h>

using namespace Platform::UI;
using Platform::Engine::Color;

namespace {

TEST(RichText, ParsesTheTagsIntoStyledRuns)
{
    auto doc = ParseRichText("对<color=#3E3633>张三</color>造成 <color=#ff5757><size=120%>99</size></color> 伤害");
    ASSERT_EQ(doc.runs.size(), 5u);
    EXPECT_EQ(doc.runs[0].text, "对");
    EXPECT_FALSE(doc.runs[0].color);
    EXPECT_EQ(doc.runs[1].text, "张三");
    EXPECT_EQ(doc.runs[1].color->ToHex(), "#3E3633FF");
    EXPECT_EQ(doc.runs[3].text, "99");
    EXPECT_EQ(doc.runs[3].sizePercent, 120.0f);
    EXPECT_EQ(doc.runs[3].color->ToHex(), "#FF5757FF");
    EXPECT_EQ(doc.plainText, "对张三造成 99 伤害");
}

TEST(RichText, BoldNamedColoursLinksAndBreaks)
{
    auto doc =
        ParseRichText("确认删除此存档？\n<b><color=red>删除后数据将清空</color></b><br><link=\"https://x.test/p\">"
                      "《隐私协议》</link>");
    ASSERT_EQ(doc.links.size(), 1u);
    EXPECT_EQ(doc.links[0], "https://x.test/p");
    bool sawBoldRed = false, sawLink = false;
    for (const auto& r : doc.runs) {
        sawBoldRed |= r.text == "删除后数据将清空" && r.bold && r.color == Color(1, 0, 0, 1);
        sawLink |= r.text == "《隐私协议》" && r.link == 0 && !r.bold;
    }
    EXPECT_TRUE(sawBoldRed);
    EXPECT_TRUE(sawLink);
    EXPECT_EQ(doc.plainText, "确认删除此存档？\n删除后数据将清空\n《隐私协议》");
}

// An inline sprite is a run of its own holding one placeholder, in the style around it; the
// plain text leaves it out.
TEST(RichText, SpritesAreRunsOfTheirOwn)
{
    auto doc = ParseRichText("<sprite=0>助力礼包");
    ASSERT_EQ(doc.runs.size(), 2u);
    EXPECT_EQ(doc.runs[0].sprite, 0);
    std::string placeholder;
    AppendUtf8(placeholder, kSpritePlaceholder);
    EXPECT_EQ(doc.runs[0].text, placeholder);
    EXPECT_EQ(doc.runs[1].sprite, -1);
    EXPECT_EQ(doc.runs[1].text, "助力礼包");
    EXPECT_EQ(doc.plainText, "助力礼包");

    // Two sprites side by side stay two; one inside a colour and a link takes both.
    doc = ParseRichText("<link=a><color=red>x<sprite=2><sprite=2>y</color></link>");
    ASSERT_EQ(doc.runs.size(), 4u);
    EXPECT_EQ(doc.runs[1].sprite, 2);
    EXPECT_EQ(doc.runs[2].sprite, 2);
    EXPECT_EQ(doc.runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(doc.runs[2].link, 0);
    EXPECT_EQ(doc.runs[3].text, "y");
    EXPECT_EQ(doc.plainText, "xy");
    // A plain label shows the tag as written.
    EXPECT_EQ(ParseRichText("<sprite=0>x", false).plainText, "<sprite=0>x");
}

TEST(RichText, UnknownOrBadTagsStayAsTextAndStrayClosingTagsGo)
{
    const struct
    {
        const char* In;
        const char* Plain;
    } cases[] = {
        {"a<foo>b", "a<foo>b"},
        {"<color=nocolour>x</color>", "<color=nocolour>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"x</b></color></size></link>y", "xy"},
        {"a < b", "a < b"},
        {"unclosed <b", "unclosed <b"},
        {"<size=30>px</size>", "px"},
        {"<sprite=x>a", "<sprite=x>a"},
        {"<sprite=-1>a", "<sprite=-1>a"},
        {"<sprite>a", "<sprite>a"},
        {"<sprite=>a", "<sprite=>a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRichText(c.In).plainText, c.Plain) << c.In;
    }
    EXPECT_EQ(ParseRichText("<size=30>px</size>").runs[0].sizePixels, 30);
    // Plain labels show the markup as written.
    EXPECT_EQ(ParseRichText("<b>x</b>", false).plainText, "<b>x</b>");
}

TEST(RichText, Utf8Helpers)
{
    std::string s = "镖a局";
    EXPECT_EQ(CodePointCount(s), 3u);
    EXPECT_TRUE(PopCodePoint(s));
    EXPECT_EQ(s, "镖a");
    EXPECT_TRUE(PopCodePoint(s));
    EXPECT_TRUE(PopCodePoint(s));
    EXPECT_FALSE(PopCodePoint(s));
    std::string out;
    AppendUtf8(out, U'镖');
    AppendUtf8(out, U'😀');
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(out, i), U'镖');
    EXPECT_EQ(NextCodePoint(out, i), U'😀');
    // A broken sequence reads as one replacement character per byte, never past the end.
    std::string broken = "\xE9\x95";
    i = 0;
    EXPECT_EQ(NextCodePoint(broken, i), char32_t(0xFFFD));
    EXPECT_EQ(i, 1u);
}

} // namespace
