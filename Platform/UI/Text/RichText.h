// Rich text: the small markup of text labels, parsed into runs of one style.
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>   colour (nested tags stack)
//   <size=120%> (of the label's size) or <size=30> (pixels) ... </size>
//   <b> ... </b>, <i> ... </i>
//   <link=ID> or <link="ID"> ... </link>                           a touchable span
//   <sprite=N>                                                     inline sprite N of the label's
//                                                                  sprite sheet, in the flow of the text
//   <br> or a line feed                                            line break
// A tag that is not one of these (or has a bad value) stays in the text as written; a closing
// tag without its opening one is dropped.
#pragma once

#include "Platform/Engine/Render/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

struct RichTextRun
{
    std::string text; // UTF-8; may hold '\n'
    std::optional<Platform::Engine::Color> color;
    float sizePercent = 100.0f; // of the label's size, when sizePixels is 0
    int sizePixels = 0;
    bool bold = false;
    bool italic = false;
    int link = -1; // index into RichTextDocument::links
    // An inline sprite's index (its run holds just kSpritePlaceholder); -1 for text.
    int sprite = -1;

    // Runs of one style join; a sprite stays a run of its own.
    bool SameStyle(const RichTextRun& o) const
    {
        return sprite < 0 && o.sprite < 0 && color == o.color && sizePercent == o.sizePercent &&
               sizePixels == o.sizePixels && bold == o.bold && italic == o.italic && link == o.link;
    }
};

// The character that holds an inline sprite's place in its run (U+FFFC, the object replacement
// character); the plain text leaves it out.
inline constexpr char32_t kSpritePlaceholder = 0xFFFC;

struct RichTextDocument
{
    std::vector<RichTextRun> runs;
    std::vector<std::string> links; // link ids in order of appearance
    std::string plainText;          // the text without tags
};

// With richText false the whole text is one plain run.
RichTextDocument ParseRichText(std::string_view text, bool richText = true);

// UTF-8 helpers: the code point at `i` (advancing `i`), U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);
size_t CodePointCount(std::string_view text);
// Removes the last code point; false when empty.
bool PopCodePoint(std::string& text);

} // namespace Platform::UI
