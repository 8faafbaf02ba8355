// Text: layout caching, placement, drawing and link hit testing.
#include "Platform/UI/Text/Text.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Render/TextureCache.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/UIChanges.h"

#include <cmath>
#include <set>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {
// Turns a label's string into drawn glyphs in lazy stages: parse into runs, lay out in pixels, cut
// to the box, place on screen. The setters that affect parsing or layout mark the stale stage, and
// the work waits until a caller needs the result. Draw and GetLinkAt both go through place, so
// what is hit matches what is shown. Placed entries point into the label's cached layouts and are
// good only until the next layout or cut. The layout count, default sprite sheet and error records
// are shared by all labels.
uint64_t g_LayoutCount = 0;
bool g_FontErrorLogged = false;
std::string g_DefaultSpriteAsset;
// An outline: the glyphs drawn at these offsets (in outline widths) under the text.
constexpr std::pair<float, float> kOutlineDirections[] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                                          {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// Sheets that could not be read, reported once each.
std::set<std::string> g_BadSpriteSheets;
} // namespace

void Text::SetDefaultSpriteAsset(std::string path)
{
    g_DefaultSpriteAsset = std::move(path);
}

const std::string& Text::DefaultSpriteAsset()
{
    return g_DefaultSpriteAsset;
}

uint64_t Text::LayoutCount()
{
    return g_LayoutCount;
}

void Text::SetText(std::string text)
{
    // An equal text returns without touching the flags, so setting the same string each frame
    // keeps the cached document and layout.
    if (text != m_Text) {
        m_Text = std::move(text);
        m_DocDirty = true;
        m_LayoutValid = false;
        markLayoutContent();
    }
}

void Text::SetFontSize(int size)
{
    // A size of 0 or less becomes 1. The parsed document stays valid because runs keep
    // percentages, which are resolved to pixels during layout.
    size = std::max(1, size);
    if (size != m_FontSize) {
        m_FontSize = size;
        m_LayoutValid = false;
        markLayoutContent();
    }
}

void Text::SetRichText(bool value)
{
    if (value != m_RichText) {
        m_RichText = value;
        m_DocDirty = true;
        m_LayoutValid = false;
        markLayoutContent();
    }
}

void Text::SetLineSpacing(float value)
{
    if (value != m_LineSpacing) {
        // The layout flag can stay set here: layoutFor compares the spacing itself with the one
        // the layout was made for.
        m_LineSpacing = value;
        markLayoutContent();
    }
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    // The preferred height depends on it: a label that does not wrap is one line high.
    if (mode != m_Horizontal) {
        m_Horizontal = mode;
        markLayoutContent();
    }
}

const RichTextDocument& Text::document()
{
    // Parsing waits for the first reader after a change, so several setter calls in a row cost one
    // parse.
    if (m_DocDirty) {
        m_Doc = ParseRichText(m_Text, m_RichText);
        m_DocDirty = false;
    }
    return m_Doc;
}

const std::string& Text::plainText()
{
    return document().plainText;
}

float Text::scale() const
{
    auto t = transform();
    // A mirrored (negative) scale counts by its size, and a zero scale becomes 1, since the
    // preferred sizes divide by this value.
    const float s = t ? std::abs(t->lossyScale().y) : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

// Returns the cached layout unless the pixel size, width or line spacing differ from those it was
// made with, or a setter cleared it. The reference is to m_Layout, which the next recomputation
// overwrites. A font size of 24 at scale 1.5 is laid out at 36 pixels.
const TextLayoutResult& Text::layoutFor(float widthPixels)
{
    const int px = std::max(1, static_cast<int>(std::lround(m_FontSize * scale())));
    // The small addition keeps float error from losing a pixel: 199.995 becomes 200, not 199.
    // Width 0 tells LayoutText not to wrap.
    const float width = m_Horizontal == HorizontalWrapMode::Wrap ? std::floor(widthPixels + 0.01f) : 0.0f;
    if (!m_LayoutValid || px != m_LayoutPixelSize || width != m_LayoutWidth || m_LineSpacing != m_LayoutLineSpacing) {
        const RichTextDocument& doc = document();
        m_Layout = LayoutText(doc, TextLayoutSettings{px, width, m_LineSpacing});
        m_LayoutValid = true;
        m_LayoutPixelSize = px;
        m_LayoutWidth = width;
        m_LayoutLineSpacing = m_LineSpacing;
        // The new generation makes place discard a cut made from the former layout.
        ++m_LayoutGeneration;
        ++g_LayoutCount;
    }
    return m_Layout;
}

float Text::preferredWidth()
{
    const RichTextDocument& doc = document();
    const int px = std::max(1, static_cast<int>(std::lround(m_FontSize * scale())));
    // Laid out apart from the cache, on one unlimited line, so that asking for the width does not
    // throw away the wrapped layout in m_Layout.
    return LayoutText(doc, TextLayoutSettings{px, 0.0f, m_LineSpacing}).width / scale();
}

float Text::preferredHeight()
{
    const RectTransform* rt = rectTransform();
    const float width = rt != nullptr ? WorldRectOf(*rt).width : 0.0f;
    return layoutFor(width).height / scale();
}

size_t Text::linesInside(const TextLayoutResult& layout, float heightPixels)
{
    // A line shows while its baseline lies inside the box (its descenders may hang out): the CJK
    // font's line height is well above its size, and rows sized to the font size still show their
    // text.
    size_t lines = 0;
    // Counting stops at the first line that fails, so the result is a run of lines from the top.
    // In a box 24 high, a first line with ascent 19 and height 29 counts, as 19 is within 24.5;
    // the second baseline, at 48, does not.
    while (lines < layout.lines.size() && layout.lines[lines].top + layout.lines[lines].ascent <= heightPixels + 0.5f) {
        ++lines;
    }
    return lines;
}

bool Text::FitsBox()
{
    const RectTransform* rt = rectTransform();
    // A label with no rectangle or no text has nothing to cut off and counts as fitting.
    if (rt == nullptr || m_Text.empty()) {
        return true;
    }
    const Rect box = WorldRectOf(*rt);
    const TextLayoutResult& layout = layoutFor(box.width);
    if (linesInside(layout, box.height) < layout.lines.size()) {
        return false;
    }
    return m_Horizontal == HorizontalWrapMode::Wrap || layout.width <= box.width + 0.5f;
}

void Text::place(const Rect& screen, std::vector<Placed>& out)
{
    out.clear();
    const TextLayoutResult* shown = &layoutFor(screen.width);
    // Both lines rely on the order of TextAnchor, three columns per row: MiddleRight is 5, so
    // column 5 % 3 = 2 and row 5 / 3 = 1.
    const int column = static_cast<int>(m_Alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(m_Alignment) / 3;    // 0 upper, 1 middle, 2 lower
    size_t visibleLines = shown->lines.size();
    float height = shown->height;
    if (m_Vertical == VerticalWrapMode::Truncate) {
        visibleLines = linesInside(*shown, screen.height);
        // With no visible line there is nothing to put the mark on, and the loop below then skips
        // every piece.
        if (visibleLines > 0 && visibleLines < shown->lines.size()) {
            // Lines are dropped: the last one shown ends in the mark.
            if (m_CutGeneration != m_LayoutGeneration || m_CutLines != visibleLines) {
                const int px = std::max(1, static_cast<int>(std::lround(m_FontSize * scale())));
                const float width = m_Horizontal == HorizontalWrapMode::Wrap ? m_LayoutWidth : 0.0f;
                m_Cut = TruncateWithEllipsis(*shown, document(), TextLayoutSettings{px, width, m_LineSpacing},
                                             visibleLines);
                // The first layout has generation 1, so the initial 0 here cannot pass for a valid
                // cut.
                m_CutGeneration = m_LayoutGeneration;
                m_CutLines = visibleLines;
            }
            shown = &m_Cut;
        }
        // Only the shown lines count towards the height, so middle and lower alignment position
        // what is visible rather than the full text.
        height = visibleLines > 0 ? shown->lines[visibleLines - 1].top + shown->lines[visibleLines - 1].height : 0.0f;
    }
    const TextLayoutResult& layout = *shown;
    // For a box 100 high and text 60 high, the middle row starts at 20 and the lower at 40. Text
    // taller than the box gives a negative offset and starts above it.
    const float offY = row == 0 ? 0.0f : row == 1 ? (screen.height - height) / 2 : screen.height - height;
    for (const TextPiece& p : layout.pieces) {
        if (static_cast<size_t>(p.line) >= visibleLines) {
            continue;
        }
        const TextLine& line = layout.lines[static_cast<size_t>(p.line)];
        const float offX = column == 0   ? 0.0f
                           : column == 1 ? (screen.width - line.width) / 2
                                         : screen.width - line.width;
        Placed placed;
        placed.piece = &p;
        // Positions are rounded to whole pixels so the glyph textures are not drawn between
        // pixels.
        placed.rect =
            Rect{std::round(screen.x + offX + p.x), std::round(screen.y + offY + line.top), p.width, line.height};
        placed.ascentOffset = line.ascent;
        out.push_back(placed);
    }
}

void Text::Draw(UIDrawContext& ctx)
{
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || m_Text.empty()) {
        return;
    }
    const Color base = DrawColor(ctx.Alpha);
    if (base.a <= 0.0f) {
        return;
    }
    if (!FontLibrary::Instance().Available()) {
        if (!g_FontErrorLogged) {
            g_FontErrorLogged = true;
            try {
                // Require is called for the reason carried by its exception. The flag is set
                // beforehand, so one message covers all labels.
                FontLibrary::Instance().Require();
            } catch (const FontError& e) {
                Core::Log::Error(std::string("text labels are not drawn: ") + e.what());
            }
        }
        return;
    }
    place(ctx.ScreenRect(*rt), m_Placed);
    const RichTextDocument& doc = document();
    // Pixels; at least one when there is an outline at all.
    const float outline = m_OutlineWidth > 0.0f ? std::max(1.0f, std::round(m_OutlineWidth * scale())) : 0.0f;
    for (const Placed& p : m_Placed) {
        const RichTextRun& run = doc.runs[p.piece->run];
        if (run.sprite >= 0) {
            // A sprite keeps its own colours; the label's alpha, tint and groups apply.
            Color c = Color::White().WithAlpha(color().a) * tint();
            c.a *= ctx.Alpha;
            drawSprite(ctx, p, run.sprite, c);
            continue;
        }
        // A colour tag replaces the label's colour; the label's alpha, tint and groups still apply.
        Color c = run.color ? run.color->WithAlpha(run.color->a * color().a) : color();
        // Glyph textures are rendered white and coloured here, so a change of colour or alpha
        // needs no new texture.
        c = c * tint();
        c.a *= ctx.Alpha;
        auto texture = GlyphCache::Instance().Get(p.piece->pixelSize, p.piece->bold, p.piece->italic, p.piece->text);
        const FontFace& face = FontLibrary::Instance().Face(p.piece->pixelSize, p.piece->bold, p.piece->italic);
        // Puts the run's baseline on the line's: with a line ascent of 40 and a face ascent of 20,
        // the small run starts 20 pixels lower than the tall one.
        const float y = p.rect.y + p.ascentOffset - static_cast<float>(face.ascent());
        const Rect src{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        const Rect dst{p.rect.x, y, src.width, src.height};
        // The strokes must come first, or they would cover the fill. They take the fill's alpha
        // and so fade with it.
        if (outline > 0.0f) {
            // The glyphs drawn around their place in the outline colour, then over it.
            const Color stroke = OutlineColorFor(c).WithAlpha(c.a);
            for (const auto& [dx, dy] : kOutlineDirections) {
                ctx.Renderer->DrawTexture(
                    texture, src, Rect{dst.x + dx * outline, dst.y + dy * outline, dst.width, dst.height}, stroke);
            }
        }
        ctx.Renderer->DrawTexture(texture, src, dst, c);
    }
}

Color Text::OutlineColorFor(const Color& fill) const
{
    return m_OutlineColor ? *m_OutlineColor : fill.ContrastingBlackOrWhite();
}

void Text::drawSprite(UIDrawContext& ctx, const Placed& placed, int index, Color color)
{
    const std::string& sheetPath = m_SpriteAsset.empty() ? g_DefaultSpriteAsset : m_SpriteAsset;
    // A sheet that failed to load is skipped from then on, which avoids a load attempt and a log
    // line in each frame.
    if (sheetPath.empty() || g_BadSpriteSheets.count(sheetPath) != 0) {
        return;
    }
    std::shared_ptr<Texture> sheet;
    try {
        sheet = TextureCache::Instance().Get(sheetPath);
    } catch (const TextureError& e) {
        g_BadSpriteSheets.insert(sheetPath);
        Core::Log::Error(std::string("inline sprites are not drawn: ") + e.what());
        return;
    }
    const float cell = static_cast<float>(sheet->height());
    // The whole cell must lie inside the sheet: a 160 by 32 sheet holds indices 0 to 4, and index
    // 5 would need 192 pixels of width.
    if (cell <= 0.0f || (static_cast<float>(index) + 1.0f) * cell > static_cast<float>(sheet->width())) {
        return;
    }
    // A square as high as the text, in the middle of its line.
    const float side = static_cast<float>(placed.piece->pixelSize);
    const Rect dst{placed.rect.x, std::round(placed.rect.y + (placed.rect.height - side) / 2), side, side};
    ctx.Renderer->DrawTexture(sheet, Rect{static_cast<float>(index) * cell, 0.0f, cell, cell}, dst, color);
}

std::optional<std::string> Text::GetLinkAt(Vector2 screenPoint)
{
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return std::nullopt;
    }
    UIDrawContext ctx;
    ctx.ScreenHeight = static_cast<float>(Screen::height());
    const Rect screen = ctx.ScreenRect(*rt);
    // Flips the y axis to match the placed rectangles: on a screen 1080 high, y 1000 becomes 80.
    const Vector2 p{screenPoint.x, ctx.ScreenHeight - screenPoint.y};
    std::vector<Placed> placed;
    place(screen, placed);
    const RichTextDocument& doc = document();
    for (const Placed& item : placed) {
        const int link = doc.runs[item.piece->run].link;
        // A link that wraps or changes style has several pieces, each tested by itself. The touch
        // area is the full line height, not just the glyphs.
        if (link >= 0 && item.rect.Contains(p)) {
            return doc.links[static_cast<size_t>(link)];
        }
    }
    return std::nullopt;
}

} // namespace Platform::UI
