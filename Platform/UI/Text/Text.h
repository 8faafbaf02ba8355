// Text: a rich-text label (see RichText.h for the markup). It lays its text out in its rectangle
// (wrapping or not, aligned, the lines whose baseline falls below the box dropped or drawn past the
// bottom) and keeps the layout until the text, the size or the rectangle change. A text cut short
// at the bottom says so: its last shown line ends in "…". The drawn runs come from the glyph cache,
// so a frame that changes no text renders no glyphs. Sizes are canvas units; glyphs are rendered
// at the canvas's scale so they stay sharp.
#pragma once

#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text/RichText.h"
#include "Platform/UI/Text/TextLayout.h"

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

    std::string m_Text;
    int m_FontSize = 24;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_Horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_Vertical = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;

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
