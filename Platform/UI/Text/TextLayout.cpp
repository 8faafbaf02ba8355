// Line breaking with CJK rules, and the glyph-run cache.
#include "Platform/UI/Text/TextLayout.h"

#include "Platform/UI/Text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Platform::UI {

// Breaks styled runs into lines and pieces measured in pixels, shortens a layout to fewer lines
// with a mark, and caches the textures of drawn runs. Text is first split into units that should
// stay whole, which LayoutText then fills into lines and merges back into one piece per run and
// line. Characters in the wide ranges below may have a break beside them without a space, while
// narrow ones gather into words. Measuring falls back to estimates when no font is available, so
// layout still works then, whereas rendering a texture needs a font face.
bool IsWideCodePoint(char32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303F) || (cp >= 0x3040 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

namespace {

// Never at a line's start.
bool isClosing(char32_t cp)
{
    static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'」', U'』', U'）',
                                            U'》', U'〉', U'】', U'〕', U'…',  U'’',  U'”',  U'·',  U'～', U'%',
                                            U'.',  U',',  U'!',  U'?',  U';',  U':',  U')',  U']',  U'}'};
    return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

// Never at a line's end.
bool isOpening(char32_t cp)
{
    static constexpr char32_t kOpening[] = {U'「', U'『', U'（', U'《', U'〈', U'【',
                                            U'〔', U'‘',  U'“',  U'(',  U'[',  U'{'};
    return std::find(std::begin(kOpening), std::end(kOpening), cp) != std::end(kOpening);
}

// A span from one of these to its closing bracket is not broken.
bool opensUnbrokenSpan(char32_t cp)
{
    return cp == U'[' || cp == U'【';
}

bool closesUnbrokenSpan(char32_t cp)
{
    return cp == U']' || cp == U'】';
}

bool isSpace(char32_t cp)
{
    // The ideographic space (0x3000) also lies in the wide ranges, so units must test for spaces
    // before it tests for width.
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// The smallest stretch line filling moves as a whole: a word, a wide character with the
// punctuation glued to it, one space, or a line feed with empty text. A unit belongs to a single
// run, so it has one style.
struct Unit
{
    size_t run;
    std::string text;
    float width;
    bool space;
    bool newline;
    bool noBreakBefore = false; // closing punctuation, or after an opening bracket, in another style
};

class Measurer
{
public:
    // Font availability is read once here, so one measurer does not mix real and estimated widths.
    explicit Measurer(int basePixelSize) : m_Base(basePixelSize), m_Font(FontLibrary::Instance().Available()) {}

    float Advance(const RichTextRun& run, char32_t cp)
    {
        const int px = RunPixelSize(run, m_Base);
        // Sprites are handled before the font check, as their width depends on the pixel size
        // alone.
        if (run.sprite >= 0) {
            return InlineSpriteAdvance(px);
        }
        if (!m_Font) {
            return FallbackAdvance(cp, px);
        }
        return FontLibrary::Instance().Face(px, run.bold, run.italic).Advance(cp);
    }
    // Ascent and line height of a run's face.
    std::pair<float, float> Metrics(const RichTextRun& run)
    {
        const int px = RunPixelSize(run, m_Base);
        if (!m_Font) {
            // Estimates in proportion to the size: 20 pixels gives an ascent of 16 and a line
            // height of 24.
            return {std::round(px * 0.8f), std::round(px * 1.2f)};
        }
        const FontFace& f = FontLibrary::Instance().Face(px, run.bold, run.italic);
        return {static_cast<float>(f.ascent()), static_cast<float>(f.lineHeight())};
    }

private:
    int m_Base;
    bool m_Font;
};

// Splits the runs into break units.
std::vector<Unit> units(const RichTextDocument& doc, Measurer& m)
{
    // "Hi 你好。" becomes "Hi", a space, "你" and "好。": narrow letters join, wide characters stand
    // alone, and the full stop clings to the character before it. The glue and span states carry
    // over from run to run, so a style change inside brackets does not open a break.
    std::vector<Unit> out;
    bool glueNext = false; // the last unit ended with an opening bracket
    bool inSpan = false;   // inside a bracketed span that is not broken
    char32_t prevCp = 0;
    for (size_t r = 0; r < doc.runs.size(); ++r) {
        const RichTextRun& run = doc.runs[r];
        const std::string& t = run.text;
        for (size_t i = 0; i < t.size();) {
            const size_t start = i;
            const char32_t cp = NextCodePoint(t, i);
            std::string ch = t.substr(start, i - start);
            const float w = m.Advance(run, cp);
            if (cp == U'\n') {
                out.push_back(Unit{r, "", 0.0f, false, true});
                glueNext = false;
                // A line feed ends the span, so a bracket left open cannot glue together the lines
                // that follow.
                inSpan = false;
                continue;
            }
            if (isSpace(cp)) {
                out.push_back(Unit{r, ch, w, true, false});
                // A space ends the glue but not the span: in "[a b]" the unit "b]" is still marked
                // as not to be broken off.
                glueNext = false;
                continue;
            }
            const bool wide = IsWideCodePoint(cp);
            Unit* last = out.empty() ? nullptr : &out.back();
            const bool lastIsText = last != nullptr && !last->space && !last->newline && last->run == r;
            const bool lastWide = lastIsText && IsWideCodePoint(prevCp);
            const bool noBreak = glueNext || inSpan || isClosing(cp);
            // Joining needs the same run, then either a no-break rule or two narrow neighbours.
            // Text that may not break but is in another run gets its own unit with noBreakBefore
            // set instead.
            if (lastIsText && (noBreak || (!wide && !lastWide))) {
                last->text += ch;
                last->width += w;
            } else {
                out.push_back(Unit{r, ch, w, false, false, noBreak && last != nullptr && !last->newline});
            }
            // An inline sprite stays on the line of the words it stands before.
            glueNext = isOpening(cp) || run.sprite >= 0;
            if (opensUnbrokenSpan(cp)) {
                inSpan = true;
            } else if (closesUnbrokenSpan(cp)) {
                inSpan = false;
            }
            prevCp = cp;
        }
    }
    return out;
}

} // namespace

float InlineSpriteAdvance(int pixelSize)
{
    // Wider than the square that is drawn, which leaves a gap after it: a 20 pixel sprite takes 24
    // pixels.
    return std::round(static_cast<float>(pixelSize) * 1.2f);
}

int RunPixelSize(const RichTextRun& run, int basePixelSize)
{
    // A pixel size takes precedence over the percentage and ignores the base size. Otherwise 50
    // percent of 24 gives 12, and the result is at least 1.
    if (run.sizePixels > 0) {
        return run.sizePixels;
    }
    return std::max(1, static_cast<int>(std::lround(basePixelSize * run.sizePercent / 100.0f)));
}

TextLayoutResult LayoutText(const RichTextDocument& doc, const TextLayoutSettings& settings)
{
    Measurer m(settings.pixelSize);
    const bool wrap = settings.maxWidth > 0.0f;
    std::vector<Unit> all;
    for (Unit& u : units(doc, m)) {
        // Units that fit pass through whole. A wider one is split even inside a bracketed span;
        // its first character keeps the unit's own flag, and later ones hold back only closing
        // punctuation.
        if (!wrap || u.space || u.newline || u.width <= settings.maxWidth) {
            all.push_back(std::move(u));
            continue;
        }
        // A word wider than the line breaks between its characters.
        bool first = true;
        for (size_t i = 0; i < u.text.size();) {
            const size_t start = i;
            const char32_t cp = NextCodePoint(u.text, i);
            all.push_back(Unit{u.run, u.text.substr(start, i - start), m.Advance(doc.runs[u.run], cp), false, false,
                               first ? u.noBreakBefore : isClosing(cp)});
            first = false;
        }
    }

    // Lines of unit indices.
    std::vector<std::vector<size_t>> lines(1);
    float x = 0.0f;
    // Spaces alone do not count as text, so a unit too wide after an indent stays on that line
    // instead of leaving a blank one above it.
    auto lineHasText = [&](const std::vector<size_t>& line) {
        return std::any_of(line.begin(), line.end(), [&](size_t k) { return !all[k].space; });
    };
    for (size_t k = 0; k < all.size(); ++k) {
        const Unit& u = all[k];
        if (u.newline) {
            lines.emplace_back();
            x = 0.0f;
            continue;
        }
        if (u.space) {
            if (wrap && lines.back().empty() && lines.size() > 1 && k > 0 && !all[k - 1].newline) {
                continue; // a wrapped line does not start with the space it broke at
            }
            // A space never starts a new line, even past the edge; the wrap at the next word
            // removes it.
            lines.back().push_back(k);
            x += u.width;
            continue;
        }
        // With a limit of 100, 80 used and a unit of 30, the total of 110 starts a new line. A
        // unit marked noBreakBefore is placed anyway, so a line can end up wider than maxWidth.
        if (wrap && x + u.width > settings.maxWidth && lineHasText(lines.back()) && !u.noBreakBefore) {
            // Trailing spaces go before the line is measured, otherwise they would shift centred
            // and right-aligned text.
            while (!lines.back().empty() && all[lines.back().back()].space) {
                lines.back().pop_back();
            }
            lines.emplace_back();
            x = 0.0f;
        }
        lines.back().push_back(k);
        x += u.width;
    }

    TextLayoutResult result;
    float top = 0.0f;
    // Metrics of the base size, for empty lines.
    RichTextRun base;
    const auto [baseAscent, baseHeight] = m.Metrics(base);
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        TextLine tl;
        tl.top = top;
        tl.ascent = 0.0f;
        tl.height = 0.0f;
        float cx = 0.0f;
        for (size_t k : line) {
            const Unit& u = all[k];
            const RichTextRun& run = doc.runs[u.run];
            const auto [ascent, height] = m.Metrics(run);
            // The tallest run sets the line's ascent and height, which gives mixed sizes a common
            // baseline.
            tl.ascent = std::max(tl.ascent, ascent);
            tl.height = std::max(tl.height, height);
            // Neighbouring units of one run on one line merge into a single piece, so they are
            // drawn from one texture.
            if (!result.pieces.empty() && result.pieces.back().line == static_cast<int>(li) &&
                result.pieces.back().run == u.run) {
                result.pieces.back().text += u.text;
                result.pieces.back().width += u.width;
            } else {
                TextPiece p;
                p.text = u.text;
                p.run = u.run;
                p.line = static_cast<int>(li);
                p.x = cx;
                p.width = u.width;
                p.pixelSize = RunPixelSize(run, settings.pixelSize);
                p.bold = run.bold;
                p.italic = run.italic;
                result.pieces.push_back(std::move(p));
            }
            cx += u.width;
        }
        // Covers empty text and consecutive line feeds: such a line has no run to measure and
        // takes the height of the base size.
        if (line.empty()) {
            tl.ascent = baseAscent;
            tl.height = baseHeight;
        }
        tl.width = cx;
        // Spacing changes the height but not the ascent, so the extra room falls below the text: a
        // height of 24 at spacing 1.5 becomes 36.
        tl.height *= settings.lineSpacing;
        result.lines.push_back(tl);
        result.width = std::max(result.width, cx);
        top += tl.height;
    }
    result.height = top;
    return result;
}

TextLayoutResult TruncateWithEllipsis(const TextLayoutResult& layout, const RichTextDocument& doc,
                                      const TextLayoutSettings& settings, size_t keepLines)
{
    TextLayoutResult out;
    keepLines = std::max<size_t>(1, std::min(keepLines, layout.lines.size()));
    // Without lines there is nothing to mark. Returning here also protects the copy below, since
    // keepLines has just been raised to at least 1.
    if (layout.lines.empty()) {
        return layout;
    }
    out.lines.assign(layout.lines.begin(), layout.lines.begin() + static_cast<std::ptrdiff_t>(keepLines));
    const int last = static_cast<int>(keepLines) - 1;
    for (const TextPiece& p : layout.pieces) {
        if (p.line < static_cast<int>(keepLines)) {
            out.pieces.push_back(p);
        }
    }
    Measurer m(settings.pixelSize);
    // The mark's run: that of the last piece of the line, else the document's first.
    size_t markRun = 0;
    // Chosen before any trimming, so the mark keeps the style the line ended in even if that whole
    // piece is removed.
    for (const TextPiece& p : out.pieces) {
        if (p.line == last) {
            markRun = p.run;
        }
    }
    const RichTextRun plain;
    const RichTextRun& runOfMark = doc.runs.empty() ? plain : doc.runs[std::min(markRun, doc.runs.size() - 1)];
    size_t at = 0;
    const float markWidth = m.Advance(runOfMark, NextCodePoint(kEllipsis, at));
    TextLine& line = out.lines.back();
    const bool limited = settings.maxWidth > 0.0f;
    // Characters off the end of the last line (spaces first among them) until the mark fits.
    auto lastPieceOfLine = [&]() -> TextPiece* {
        // Pieces are stored in line order, so looking at the last one is enough; null means the
        // line has none left.
        return !out.pieces.empty() && out.pieces.back().line == last ? &out.pieces.back() : nullptr;
    };
    // With a limit of 100, a line of 95 and a mark of 12, removing one character of 8 gives 87 +
    // 12 = 99, which fits. Spaces are removed even without a limit. If nothing fits, the line
    // empties and the mark stands alone.
    while (TextPiece* p = lastPieceOfLine()) {
        if (p->text.empty()) {
            out.pieces.pop_back();
            continue;
        }
        const bool endsInSpace = !p->text.empty() && (p->text.back() == ' ' || p->text.back() == '\t');
        if (!endsInSpace && (!limited || line.width + markWidth <= settings.maxWidth)) {
            break;
        }
        // The last code point of the piece.
        size_t start = p->text.size() - 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back over them finds its
        // first byte, so the erase does not leave half a character.
        while (start > 0 && (static_cast<unsigned char>(p->text[start]) & 0xC0) == 0x80) {
            --start;
        }
        size_t i = start;
        const float w = m.Advance(doc.runs.empty() ? plain : doc.runs[p->run], NextCodePoint(p->text, i));
        p->text.erase(start);
        // Subtracting advances one by one can drift slightly below zero, hence the lower bound.
        p->width = std::max(0.0f, p->width - w);
        line.width = std::max(0.0f, line.width - w);
        if (p->text.empty()) {
            out.pieces.pop_back();
        }
    }
    TextPiece mark;
    mark.text = kEllipsis;
    mark.run = markRun;
    mark.line = last;
    mark.x = line.width;
    mark.width = markWidth;
    mark.pixelSize = RunPixelSize(runOfMark, settings.pixelSize);
    mark.bold = runOfMark.bold;
    mark.italic = runOfMark.italic;
    // The mark joins a remaining piece of its own run; otherwise it becomes a new piece starting
    // at the trimmed width.
    if (TextPiece* p = lastPieceOfLine(); p != nullptr && p->run == markRun) {
        p->text += kEllipsis;
        p->width += markWidth;
    } else {
        out.pieces.push_back(mark);
    }
    line.width += markWidth;
    // The width is taken afresh, since the widest line may be among those dropped or trimmed.
    for (const TextLine& l : out.lines) {
        out.width = std::max(out.width, l.width);
    }
    out.height = line.top + line.height;
    return out;
}

GlyphCache& GlyphCache::Instance()
{
    static GlyphCache cache;
    return cache;
}

void GlyphCache::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    if (!enabled) {
        // Textures already handed out stay alive through their shared pointers; the cache just
        // gives up its own references.
        Clear();
    }
}

void GlyphCache::SetCapacity(size_t entries)
{
    m_Capacity = std::max<size_t>(1, entries);
    // The back of the list holds the entry unused for longest, so that end is evicted first.
    // Capacity is at least 1.
    while (m_Order.size() > m_Capacity) {
        m_Entries.erase(m_Order.back().Key);
        m_Order.pop_back();
    }
}

void GlyphCache::Clear()
{
    // Both containers must be emptied together, because the map holds iterators into the list.
    m_Entries.clear();
    m_Order.clear();
}

// Returns the texture for a style and text, rendering it on a miss. Colour is not part of the key,
// as glyphs are rendered white and tinted by the caller. A failed render throws FontError before
// the cache is changed.
std::shared_ptr<Platform::Engine::Texture> GlyphCache::Get(int pixelSize, bool bold, bool italic,
                                                           const std::string& text)
{
    // Bold "Hi" at 24 pixels has the key "24b|Hi".
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "") + (italic ? "i" : "") + '|' + text;
    if (m_Enabled) {
        auto it = m_Entries.find(key);
        if (it != m_Entries.end()) {
            // Moves the entry to the front as the latest used. Splicing keeps list iterators
            // valid, so the map needs no update.
            m_Order.splice(m_Order.begin(), m_Order, it->second);
            return it->second->Texture;
        }
    }
    FontFace& face = FontLibrary::Instance().Face(pixelSize, bold, italic);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face.native(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        throw FontError(std::string("cannot draw the text run '") + text + "': " + TTF_GetError());
    }
    auto texture = Platform::Engine::Texture::Adopt(surface, "text");
    ++m_Renders;
    if (m_Enabled) {
        // The list takes a copy of the key because eviction needs it to find the map entry; the
        // original is moved into the map only afterwards.
        m_Order.push_front(Entry{key, texture});
        m_Entries[std::move(key)] = m_Order.begin();
        // One entry was added, so removing one is enough to return to the capacity.
        if (m_Order.size() > m_Capacity) {
            m_Entries.erase(m_Order.back().Key);
            m_Order.pop_back();
        }
    }
    return texture;
}

} // namespace Platform::UI
