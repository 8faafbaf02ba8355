// Text: a rich-text label (see RichText.h for the markup). It lays its text out in its rectangle
// (wrapping or not, aligned, the lines whose baseline falls below the box dropped or drawn past the
// bottom) and keeps the layout until the text, the size or the rectangle change. A text cut short
// at the bottom says so: its last shown line ends in "…". The drawn runs come from the glyph cache,
// so a frame that changes no text renders no glyphs. Sizes are canvas units; glyphs are rendered
// at the canvas's scale so they stay sharp.
//
// A label with an outline draws each run of its text with a stroke that far around its glyphs
// (canvas units), in the outline colour or, without one, in black or white, whichever stands
// further from the run's colour: a name in any colour then reads on any cell.
//
// Inline sprites (<sprite=N>) come from the label's sprite sheet: an image whose sprites are
// squares as high as the image, side by side from the left, sprite N the (N+1)-th. A label names
// its sheet (installation-relative path) or uses the default sheet; a sprite the sheet lacks
// keeps its place empty.
#pragma once

#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text/RichText.h"
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Platform::UI {

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode
{
    Wrap,
    Overflow,
};

enum class VerticalWrapMode
{
    Truncate,
    Overflow,
};

class Text : public Graphic
{
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    bool richText() const { return m_RichText; }
    void SetRichText(bool value);
    HorizontalWrapMode horizontalOverflow() const { return m_Horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return m_Vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_Vertical = mode; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value);
    // Canvas units; 0: no outline.
    float outlineWidth() const { return m_OutlineWidth; }
    void SetOutlineWidth(float width) { m_OutlineWidth = std::max(0.0f, width); }
    // None: black or white by each run's colour.
    const std::optional<Platform::Engine::Color>& outlineColor() const { return m_OutlineColor; }
    void SetOutlineColor(std::optional<Platform::Engine::Color> color) { m_OutlineColor = color; }
    // The colour a run of `fill` is outlined in.
    Platform::Engine::Color OutlineColorFor(const Platform::Engine::Color& fill) const;
    // The sheet of the inline sprites; empty: the default sheet.
    const std::string& spriteAsset() const { return m_SpriteAsset; }
    void SetSpriteAsset(std::string path) { m_SpriteAsset = std::move(path); }
    static void SetDefaultSpriteAsset(std::string path);
    static const std::string& DefaultSpriteAsset();

    // The text without markup.
    const std::string& plainText();
    const RichTextDocument& document();

    // Canvas units: the width of the text on one line, and its height when wrapped at the
    // rectangle's current width.
    float preferredWidth();
    float preferredHeight();
    // Whether the whole text shows inside the rectangle as it is laid out now: no line dropped at
    // the bottom or drawn past it, and, when it does not wrap, no line wider than the box.
    bool FitsBox();

    // The id of the link under `screenPoint` (canvas coordinates, y up); none when no link is there.
    std::optional<std::string> GetLinkAt(Platform::Engine::Vector2 screenPoint);

    void Draw(UIDrawContext& ctx) override;

    // Layouts computed by every label so far (tests: an unchanged label computes none).
    static uint64_t LayoutCount();

private:
    struct Placed
    {
        const TextPiece* piece;
        Platform::Engine::Rect rect; // screen pixels, y down
        float ascentOffset;
    };
    float scale() const;
    const TextLayoutResult& layoutFor(float widthPixels);
    // The lines of `layout` whose baseline lies inside a box `heightPixels` high.
    static size_t linesInside(const TextLayoutResult& layout, float heightPixels);
    // Pieces placed in `screen` (y down), the lines that do not fit dropped when truncating.
    void place(const Platform::Engine::Rect& screen, std::vector<Placed>& out);
    void drawSprite(UIDrawContext& ctx, const Placed& placed, int index, Platform::Engine::Color color);

    std::string m_Text;
    int m_FontSize = 24;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_Horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_Vertical = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    std::string m_SpriteAsset;
    float m_OutlineWidth = 0.0f;
    std::optional<Platform::Engine::Color> m_OutlineColor;

    bool m_DocDirty = true;
    RichTextDocument m_Doc;
    // The layout cache: valid for these inputs.
    bool m_LayoutValid = false;
    int m_LayoutPixelSize = 0;
    float m_LayoutWidth = -1.0f;
    float m_LayoutLineSpacing = 1.0f;
    TextLayoutResult m_Layout;
    uint64_t m_LayoutGeneration = 0;
    // The layout cut short with its mark, for the layout generation and line count it was made for.
    TextLayoutResult m_Cut;
    uint64_t m_CutGeneration = 0;
    size_t m_CutLines = 0;
    std::vector<Placed> m_Placed;
};

} // namespace Platform::UI
