// Text layout: a parsed rich text broken into lines for a width, and the glyph-run cache that
// turns each piece of one style into a texture once.
//
// Breaking: a line may break after a space or between any two CJK characters; a word of other
// characters breaks only when it alone is wider than the line. Closing punctuation ("，。！？、"
// and the like, and ASCII ".,!?;:") never starts a line and opening brackets never end one. A
// span in square brackets ("[银两x2490]", "【镖物】": a reward, a tag) stays on one line unless it alone
// is wider than the line. Spaces at a break are dropped.
#pragma once

#include "Platform/Engine/Render/Texture.h"
#include "Platform/UI/Text/RichText.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::UI {

class FontFace;

// CJK ideographs, kana, hangul, CJK punctuation and full-width forms.
bool IsWideCodePoint(char32_t cp);

struct TextPiece
{
    std::string text;
    size_t run = 0; // index into the document's runs
    int line = 0;
    float x = 0.0f; // pixels from the line's start
    float width = 0.0f;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};

struct TextLine
{
    float top = 0.0f; // pixels from the first line's top
    float height = 0.0f;
    float ascent = 0.0f;
    float width = 0.0f;
};

struct TextLayoutResult
{
    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;
    float width = 0.0f;  // the widest line
    float height = 0.0f; // all lines
};

struct TextLayoutSettings
{
    int pixelSize = 24;
    float maxWidth = 0.0f; // pixels; 0 or less: no wrapping
    float lineSpacing = 1.0f;
};

// An inline sprite is drawn as a square as high as its run's pixel size, followed by a fifth of
// that as space before what comes next; this is its advance in pixels.
float InlineSpriteAdvance(int pixelSize);

// Measures with the font library's faces, or with the fallback advances when no font is usable.
TextLayoutResult LayoutText(const RichTextDocument& doc, const TextLayoutSettings& settings);
int RunPixelSize(const RichTextRun& run, int basePixelSize);

// The mark that ends a text cut short.
inline constexpr const char* kEllipsis = "…";

// `layout` cut to its first `keepLines` lines (at least 1), the last of them ending in the mark
// "…": characters come off its end until the line with the mark fits `maxWidth` pixels (0 or
// less: any width). The mark takes the style of the text it follows.
TextLayoutResult TruncateWithEllipsis(const TextLayoutResult& layout, const RichTextDocument& doc,
                                      const TextLayoutSettings& settings, size_t keepLines);

// GlyphCache: rendered runs (white, alpha-blended, tinted when drawn), keyed by face and text,
// least recently used dropped beyond the capacity. Disabled, every request renders afresh (the
// benchmark's comparison).
class GlyphCache
{
public:
    static GlyphCache& Instance();

    // Throws FontError when the font is unusable.
    std::shared_ptr<Platform::Engine::Texture> Get(int pixelSize, bool bold, bool italic, const std::string& text);

    void SetEnabled(bool enabled);
    bool enabled() const { return m_Enabled; }
    void SetCapacity(size_t entries);
    void Clear();
    size_t size() const { return m_Entries.size(); }
    // Runs rendered since start (a frame that changes no text adds none).
    uint64_t renderCount() const { return m_Renders; }

private:
    struct Entry
    {
        std::string Key;
        std::shared_ptr<Platform::Engine::Texture> Texture;
    };
    std::list<Entry> m_Order; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_Entries;
    size_t m_Capacity = 4096;
    bool m_Enabled = true;
    uint64_t m_Renders = 0;
};

} // namespace Platform::UI
