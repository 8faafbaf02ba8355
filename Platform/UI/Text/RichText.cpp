// Rich-text parsing and UTF-8 helpers.
#include "Platform/UI/Text/RichText.h"

#include <cctype>
#include <charconv>

namespace Platform::UI {

using Platform::Engine::Color;

// Decodes the character at `i` and moves `i` past it. `i` must be below s.size(). At least one
// byte is consumed on every path, so loops that run until the end of the text finish. The bytes E4
// B8 AD give (4 << 12) | (0x38 << 6) | 0x2D = U+4E2D.
char32_t NextCodePoint(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The bounds test comes first, so a sequence cut off at the end of the text is refused without
    // reading past it.
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto at = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    char32_t cp;
    if (b0 < 0x80) {
        cp = b0;
        i += 1;
    } else if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | at(1);
        i += 2;
    } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (at(1) << 6) | at(2);
        i += 3;
    } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        i += 4;
    } else {
        // A stray or incomplete byte becomes the replacement character and only that byte is
        // skipped, so decoding picks up again at the next valid lead byte.
        cp = 0xFFFD;
        i += 1;
    }
    return cp;
}

// The reverse of NextCodePoint: U+4E2D is below 0x10000 and is written as the three bytes E4 B8
// AD.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Counts in the steps of NextCodePoint, so a malformed byte counts as one character.
size_t CodePointCount(std::string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        NextCodePoint(text, i);
        ++n;
    }
    return n;
}

bool PopCodePoint(std::string& text)
{
    if (text.empty()) {
        return false;
    }
    size_t i = text.size() - 1;
    // Continuation bytes have the form 10xxxxxx; stepping back over them finds the lead byte, so a
    // three-byte character is erased whole. The test on `i` stops at the start even if no lead
    // byte is there.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
    }
    text.erase(i);
    return true;
}

namespace {

// The tags open at the current position. Colours, sizes and links are stacks, so a closing tag
// brings back the enclosing value; bold and italic carry no value and need only a depth, so in
// "<b><b>x</b>y</b>" the y is still bold.
struct Style
{
    std::vector<Color> Colors;
    std::vector<std::pair<float, int>> Sizes; // percent, pixels
    int Bold = 0;
    int Italic = 0;
    std::vector<int> Links;
};

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::string lower(std::string_view v)
{
    std::string s(v);
    for (char& c : s) {
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

} // namespace

// Walks the text once, gathering characters in `current` and closing that run whenever a tag
// changes the style. Tags need not be balanced: a surplus closing tag is swallowed, and an
// unclosed one holds to the end.
RichTextDocument ParseRichText(std::string_view text, bool richText)
{
    RichTextDocument doc;
    Style style;
    RichTextRun current;
    auto styleRun = [&] {
        RichTextRun r;
        if (!style.Colors.empty()) {
            r.color = style.Colors.back();
        }
        if (!style.Sizes.empty()) {
            r.sizePercent = style.Sizes.back().first;
            r.sizePixels = style.Sizes.back().second;
        }
        r.bold = style.Bold > 0;
        r.italic = style.Italic > 0;
        r.link = style.Links.empty() ? -1 : style.Links.back();
        return r;
    };
    // Must be called before `style` changes, as the gathered text belongs to the old style. Empty
    // runs are dropped and a run styled like the one before it is joined to it.
    auto flush = [&] {
        if (!current.text.empty()) {
            if (!doc.runs.empty() && doc.runs.back().SameStyle(current)) {
                doc.runs.back().text += current.text;
            } else {
                doc.runs.push_back(current);
            }
        }
        current = styleRun();
    };
    auto append = [&](std::string_view piece) {
        current.text += piece;
        doc.plainText += piece;
    };
    current = styleRun();
    if (!richText) {
        append(text);
        flush();
        return doc;
    }
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            const size_t next = text.find('<', i);
            append(text.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
            i = next == std::string_view::npos ? text.size() : next;
            continue;
        }
        const size_t close = text.find('>', i);
        // A '<' with no '>' after it cannot be a tag, so the rest is kept as text.
        if (close == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const size_t eq = tag.find('=');
        const std::string name = lower(tag.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : unquote(tag.substr(eq + 1));
        bool known = true;
        if (name == "br" && eq == std::string_view::npos) {
            append("\n");
        } else if (name == "b" || name == "i") {
            flush();
            (name == "b" ? style.Bold : style.Italic)++;
            // flush has just refilled `current` from the old style, so it has to be built again
            // after the change.
            current = styleRun();
        } else if (name == "/b" || name == "/i") {
            int& counter = name == "/b" ? style.Bold : style.Italic;
            if (counter > 0) {
                flush();
                --counter;
                current = styleRun();
            }
        } else if (name == "color" && eq != std::string_view::npos) {
            auto color = Color::Parse(value);
            if (color) {
                flush();
                style.Colors.push_back(*color);
                current = styleRun();
            } else {
                known = false;
            }
        } else if (name == "/color") {
            if (!style.Colors.empty()) {
                flush();
                style.Colors.pop_back();
                current = styleRun();
            }
        } else if (name == "size" && eq != std::string_view::npos) {
            const bool percent = !value.empty() && value.back() == '%';
            const std::string_view number = percent ? value.substr(0, value.size() - 1) : value;
            float v = 0.0f;
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
            // The whole value must be a number above zero: "12px" stops short of the end and is
            // refused.
            if (ec == std::errc() && ptr == number.data() + number.size() && v > 0.0f) {
                flush();
                // One half of the pair is neutral: "150%" gives (150, 0) and "23.5" gives (100,
                // 24), rounded to whole pixels.
                style.Sizes.emplace_back(percent ? v : 100.0f, percent ? 0 : static_cast<int>(v + 0.5f));
                current = styleRun();
            } else {
                known = false;
            }
        } else if (name == "/size") {
            if (!style.Sizes.empty()) {
                flush();
                style.Sizes.pop_back();
                current = styleRun();
            }
        } else if (name == "link" && eq != std::string_view::npos) {
            flush();
            doc.links.emplace_back(value);
            // Runs refer to links by index, and doc.links only grows, so a closed link's entry
            // stays valid for the runs that use it.
            style.Links.push_back(static_cast<int>(doc.links.size()) - 1);
            current = styleRun();
        } else if (name == "sprite" && eq != std::string_view::npos) {
            int index = -1;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            if (ec == std::errc() && ptr == value.data() + value.size() && !value.empty() && index >= 0) {
                // The first flush keeps earlier text out of the sprite's run; the second puts
                // `current` back to the plain style, so later text does not carry the sprite
                // index.
                flush();
                current.sprite = index;
                AppendUtf8(current.text, kSpritePlaceholder);
                flush();
            } else {
                known = false;
            }
        } else if (name == "/link") {
            if (!style.Links.empty()) {
                flush();
                style.Links.pop_back();
                current = styleRun();
            }
        } else {
            known = false;
        }
        if (!known) {
            // An unknown tag or a bad value is shown as written, brackets included, so text such
            // as "a <b1> c" loses nothing.
            append(text.substr(i, close - i + 1));
        }
        i = close + 1;
    }
    // Text after the last tag is still only in `current`.
    flush();
    return doc;
}

} // namespace Platform::UI
