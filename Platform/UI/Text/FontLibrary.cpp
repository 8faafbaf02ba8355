// FontLibrary: SDL2_ttf faces by size and style.
#include "Platform/UI/Text/FontLibrary.h"

#include "Platform/UI/UIChanges.h"

#include "Platform/UI/Text/RichText.h"
#include "Platform/UI/Text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace Platform::UI {

FontFace::FontFace(_TTF_Font* font, int pixelSize, bool bold, bool italic)
    : m_Font(font), m_PixelSize(pixelSize), m_Bold(bold), m_Italic(italic)
{
    // With kerning off, the sum that Measure builds from single advances equals the width of the
    // drawn run.
    TTF_SetFontKerning(m_Font, 0);
    TTF_SetFontHinting(m_Font, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(m_Font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    m_Ascent = TTF_FontAscent(m_Font);
    // SDL2_ttf gives the descent as a negative number below the baseline; the sign is turned so
    // that ascent plus descent is the full glyph height.
    m_Descent = -TTF_FontDescent(m_Font);
    // A font may report a line skip smaller than its glyph height, and lines would then overlap:
    // ascent 15, descent 4 and skip 18 give 19.
    m_LineHeight = std::max(TTF_FontLineSkip(m_Font), m_Ascent + m_Descent);
}

FontFace::~FontFace()
{
    TTF_CloseFont(m_Font);
}

float FontFace::Advance(char32_t codePoint)
{
    auto it = m_Advances.find(codePoint);
    if (it != m_Advances.end()) {
        return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float value;
    if (TTF_GlyphMetrics32(m_Font, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        value = static_cast<float>(advance);
    } else {
        // A glyph without metrics gets the fixed advance, which is cached like a real one, so the
        // font is asked once per character.
        value = FallbackAdvance(codePoint, m_PixelSize);
    }
    m_Advances.emplace(codePoint, value);
    return value;
}

float FontFace::Measure(std::string_view utf8)
{
    float width = 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        width += Advance(NextCodePoint(utf8, i));
    }
    return width;
}

FontLibrary& FontLibrary::Instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary()
{
    // Not Reset: the glyph cache may already be gone at exit; its textures need no font.
    m_Faces.clear();
    // The faces must be gone by now: ~FontFace calls TTF_CloseFont, which needs SDL2_ttf still
    // running.
    if (m_TtfStarted) {
        TTF_Quit();
    }
}

void FontLibrary::initTtf()
{
    if (!m_TtfStarted) {
        if (TTF_Init() != 0) {
            throw FontError(std::string("the font library cannot start: ") + TTF_GetError());
        }
        m_TtfStarted = true;
    }
}

void FontLibrary::SetFontPath(std::string path)
{
    if (path == m_Path) {
        return;
    }
    // References handed out by Face end here, so callers must fetch their faces again after a path
    // change.
    m_Faces.clear();
    m_Path = std::move(path);
    m_Checked = 0;
    m_Error.clear();
    // Labels measure with another font (or the fixed fallback advances) from now on.
    UIChanges::MarkLayout();
}

void FontLibrary::AddFallbackFont(std::string path)
{
    if (path.empty() || std::find(m_Fallbacks.begin(), m_Fallbacks.end(), path) != m_Fallbacks.end()) {
        return;
    }
    m_Fallbacks.push_back(std::move(path));
    if (m_Checked == -1) {
        // The font of the setting failed: the new fallback may serve.
        m_Checked = 0;
        m_Error.clear();
        UIChanges::MarkLayout();
    }
}

void FontLibrary::Require()
{
    if (m_Checked == 1) {
        return;
    }
    if (m_Checked == -1) {
        throw FontError(m_Error);
    }
    try {
        // Any size would do as a probe; the face opened here stays in the cache for later calls.
        Face(16);
    } catch (const FontError& e) {
        // The failure is remembered, so later calls throw the same message without touching the
        // disk until the path changes, a new fallback is added or Reset runs.
        m_Checked = -1;
        m_Error = e.what();
        throw;
    }
    m_Checked = 1;
}

bool FontLibrary::Available()
{
    try {
        Require();
        return true;
    } catch (const FontError&) {
        return false;
    }
}

FontFace& FontLibrary::Face(int pixelSize, bool bold, bool italic)
{
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Two low bits hold the style, so keys cannot collide: 16 bold italic is 64 + 1 + 2 = 67, and
    // 17 plain is 68.
    const int key = pixelSize * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    auto it = m_Faces.find(key);
    if (it != m_Faces.end()) {
        return *it->second;
    }
    if (m_Checked == -1) {
        throw FontError(m_Error);
    }
    std::error_code ec;
    std::string error;
    TTF_Font* font = nullptr;
    if (m_Path.empty() || !std::filesystem::is_regular_file(m_Path, ec)) {
        error = "no font file at '" + m_Path + "' (setting " + kFontPathSetting +
                "): install fonts-wqy-microhei or point " + kFontPathSetting + " at a TrueType font";
    } else {
        initTtf();
        font = TTF_OpenFontIndex(m_Path.c_str(), pixelSize, 0);
        if (font == nullptr) {
            error = "font file '" + m_Path + "' (setting " + kFontPathSetting + ") cannot be read: " + TTF_GetError();
        }
    }
    // Fallbacks are tried only while no font is open, and their own failures leave `error` alone,
    // so the message still names the setting.
    for (size_t i = 0; font == nullptr && i < m_Fallbacks.size(); ++i) {
        if (std::filesystem::is_regular_file(m_Fallbacks[i], ec)) {
            initTtf();
            font = TTF_OpenFontIndex(m_Fallbacks[i].c_str(), pixelSize, 0);
        }
    }
    if (font == nullptr) {
        throw FontError(error);
    }
    auto face = std::make_unique<FontFace>(font, pixelSize, bold, italic);
    // The map owns the face through a pointer, so this reference survives later insertions.
    FontFace& ref = *face;
    m_Faces.emplace(key, std::move(face));
    return ref;
}

void FontLibrary::Reset()
{
    GlyphCache::Instance().Clear();
    m_Faces.clear();
    UIChanges::MarkLayout();
    if (m_TtfStarted) {
        TTF_Quit();
        m_TtfStarted = false;
    }
    m_Checked = 0;
    m_Error.clear();
    m_Fallbacks.clear();
}

float FallbackAdvance(char32_t cp, int pixelSize)
{
    return IsWideCodePoint(cp) ? static_cast<float>(pixelSize) : static_cast<float>(pixelSize) * 0.5f;
}

} // namespace Platform::UI
