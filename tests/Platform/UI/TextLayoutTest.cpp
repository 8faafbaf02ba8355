// Line breaking (with the fixed fallback advances, so the widths are exact) and the glyph cache.
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

namespace UITests {

namespace {

std::vector<std::string> lines(const std::string& text, float width, int px = 20)
{
    auto layout = LayoutText(ParseRichText(text), TextLayoutSettings{px, width, 1.0f});
    std::vector<std::string> out(layout.lines.size());
    for (const auto& p : layout.pieces) {
        out[static_cast<size_t>(p.line)] += p.text;
    }
    return out;
}

class TextLayoutTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // No font: CJK characters are 20 px wide, the others 10 px.
        FontLibrary::Instance().SetFontPath("/nonexistent/font.ttf");
    }
};

TEST_F(TextLayoutTest, CjkBreaksBetweenAnyTwoCharactersLatinAtSpaces)
{
    EXPECT_EQ(lines("押镖是一门古老的行当", 100), (std::vector<std::string>{"押镖是一门", "古老的行当"}));
    EXPECT_EQ(lines("one two three", 80), (std::vector<std::string>{"one two", "three"}));
    // Mixed: a Latin word stays whole, CJK around it breaks anywhere.
    EXPECT_EQ(lines("镖局ABCD镖局", 90), (std::vector<std::string>{"镖局ABCD", "镖局"}));
    // Line feeds always break; an empty line keeps its height.
    auto layout = LayoutText(ParseRichText("甲\n\n乙"), TextLayoutSettings{20, 0, 1.0f});
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_GT(layout.lines[1].height, 0.0f);
}

TEST_F(TextLayoutTest, PunctuationNeverStartsALineAndLongWordsBreak)
{
    // "，" would start the second line: it takes the character before it along.
    EXPECT_EQ(lines("甲乙丙丁戊，己", 100), (std::vector<std::string>{"甲乙丙丁", "戊，己"}));
    // An opening bracket does not end a line.
    EXPECT_EQ(lines("甲乙丙丁《戊己》", 100), (std::vector<std::string>{"甲乙丙丁", "《戊己》"}));
    EXPECT_EQ(lines("abcdefghijkl", 50), (std::vector<std::string>{"abcde", "fghij", "kl"}));
    // Without a width nothing wraps.
    EXPECT_EQ(lines("押镖是一门古老的行当", 0).size(), 1u);
}

TEST_F(TextLayoutTest, ABracketedSpanStaysOnOneLine)
{
    // A reward moves to the next line whole instead of breaking inside its brackets.
    EXPECT_EQ(lines("失败需要赔付[银两x2490]", 200), (std::vector<std::string>{"失败需要赔付", "[银两x2490]"}));
    EXPECT_EQ(lines("获得【上等丝绸】", 140), (std::vector<std::string>{"获得", "【上等丝绸】"}));
    // After the span, text breaks as before; a span wider than the line still breaks.
    EXPECT_EQ(lines("[甲]乙丙丁戊己", 60), (std::vector<std::string>{"[甲]乙", "丙丁戊", "己"}));
    EXPECT_GT(lines("[甲乙丙丁戊己]", 60).size(), 1u);
}

// Cut to fewer lines, the last line kept ends in the mark, with characters taken off its end until
// it fits the width (CJK 20 px, others and the mark 10 px without a font).
TEST_F(TextLayoutTest, TextCutShortEndsInAnEllipsis)
{
    struct Case
    {
        std::string text;
        float width;
        size_t keep;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"押镖是一门古老的行当", 100, 1, {"押镖是一…"}},
        {"押镖是一门古老的行当", 110, 1, {"押镖是一门…"}},
        {"押镖是一门古老的行当押镖", 100, 2, {"押镖是一门", "古老的行…"}},
        // Latin text is cut by characters too; a narrow line keeps at least the mark.
        {"one two three", 80, 1, {"one two…"}},
        {"one two three", 70, 1, {"one tw…"}},
        {"甲乙", 5, 1, {"…"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto doc = ParseRichText(c.text);
        const TextLayoutSettings settings{20, c.width, 1.0f};
        const auto cut = TruncateWithEllipsis(LayoutText(doc, settings), doc, settings, c.keep);
        std::vector<std::string> shown(cut.lines.size());
        for (const auto& p : cut.pieces) {
            shown[static_cast<size_t>(p.line)] += p.text;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(cut.lines.back().width, std::max(c.width, 10.0f));
    }
}

TEST_F(TextLayoutTest, ALabelTellsWhetherItsTextFitsItsBox)
{
    auto canvas = MakeCanvas("C");
    auto label = MakeRect(canvas, "Label", 0, 0, 100, 30)->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("押镖是一门");
    EXPECT_TRUE(label->FitsBox());
    // A second line does not fit a box one line high; a taller box shows it.
    label->SetText("押镖是一门古老");
    EXPECT_FALSE(label->FitsBox());
    std::static_pointer_cast<RectTransform>(label->transform())->SetSizeDelta({100, 60});
    EXPECT_TRUE(label->FitsBox());
    // Without wrapping, a line wider than the box does not fit either.
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FALSE(label->FitsBox());
}

TEST_F(TextLayoutTest, SizesAndStylesFollowTheRuns)
{
    auto layout = LayoutText(ParseRichText("a<size=200%>b</size><size=15>c</size>"), TextLayoutSettings{20, 0, 1.0f});
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[1].pixelSize, 40);
    EXPECT_EQ(layout.pieces[2].pixelSize, 15);
    EXPECT_FLOAT_EQ(layout.width, 10 + 20 + 7.5f);
}

TEST_F(UITest, LinksAreFoundUnderThePointer)
{
    auto canvas = MakeCanvas("C");
    auto go = MakeRect(canvas, "Label", 100, 500, 600, 60);
    auto text = go->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("请阅读<link=privacy>《隐私协议》</link>后继续");
    UIRuntime::Current()->LayoutNow();
    // The label's top line runs from y = 560 down; the link starts after the five-character prefix.
    const float prefix = LayoutText(ParseRichText("请阅读"), TextLayoutSettings{20, 0, 1.0f}).width;
    EXPECT_EQ(text->GetLinkAt({100 + prefix + 10, 550}), std::optional<std::string>("privacy"));
    EXPECT_EQ(text->GetLinkAt({105, 550}), std::nullopt);
    EXPECT_EQ(text->GetLinkAt({100 + prefix + 10, 400}), std::nullopt);
}

TEST_F(UITest, AFrameThatChangesNoTextRendersNoGlyphs)
{
    if (!FontAvailable()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    UseSoftwareRenderer();
    auto canvas = MakeCanvas("C");
    auto text = MakeRect(canvas, "Label", 10, 10, 400, 100)->AddComponent<Text>();
    text->SetText("第一行：江湖路远\n<color=red>第二行</color>");
    Engine::StepFrame();
    const uint64_t rendered = GlyphCache::Instance().renderCount();
    const uint64_t layouts = Text::LayoutCount();
    EXPECT_GT(rendered, 0u);
    Engine::StepFrame();
    Engine::StepFrame();
    EXPECT_EQ(GlyphCache::Instance().renderCount(), rendered);
    EXPECT_EQ(Text::LayoutCount(), layouts);
    text->SetText("第一行：江湖路远\n<color=red>第三行</color>");
    Engine::StepFrame();
    // Only the changed run is rendered; the unchanged first line comes from the cache.
    EXPECT_EQ(GlyphCache::Instance().renderCount(), rendered + 1);
}

} // namespace

TEST_F(UITest, AFallbackFontServesWhenTheSettingsFontIsMissing)
{
    auto& fonts = FontLibrary::Instance();
    if (!fonts.Available()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    fonts.Reset();
    fonts.SetFontPath("/nonexistent/font.ttf");
    EXPECT_FALSE(fonts.Available());
    try {
        fonts.Require();
        ADD_FAILURE() << "a missing font is reported";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos) << e.what();
    }
    // A missing fallback is passed over, a present one serves, and a second listing is ignored.
    fonts.AddFallbackFont("/nonexistent/fallback.ttc");
    fonts.AddFallbackFont(FontLibrary::kDefaultFontPath);
    fonts.AddFallbackFont(FontLibrary::kDefaultFontPath);
    EXPECT_EQ(fonts.FallbackFonts(),
              (std::vector<std::string>{"/nonexistent/fallback.ttc", FontLibrary::kDefaultFontPath}));
    EXPECT_TRUE(fonts.Available());
    EXPECT_GT(fonts.Face(20).Measure("镖局"), 0.0f);
    fonts.Reset();
    EXPECT_TRUE(fonts.FallbackFonts().empty());
}

} // namespace UITests
