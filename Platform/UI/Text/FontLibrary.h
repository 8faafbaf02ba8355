// FontLibrary: the UI's font (SDL2_ttf), opened at each pixel size and style it is asked for.
// The font file is a setting ("UI.FontPath") with Debian's CJK font as its default, so Chinese
// labels draw without further set-up. Kerning is off: a run's drawn width is then the sum of its
// characters' advances, which the layout measures. Main thread only.
//
// Without a usable font file, Require and Face throw FontError naming the setting; measuring
// then falls back to fixed advances (CJK a full em, the rest half), so a headless run without
// the font lays text out the same way every time.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace Platform::UI {

class FontError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One size and style of the font.
class FontFace
{
public:
    FontFace(_TTF_Font* font, int pixelSize, bool bold, bool italic);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return m_PixelSize; }
    bool bold() const { return m_Bold; }
    bool italic() const { return m_Italic; }
    // Pixels; ascent above the baseline, descent below it (positive), line height baseline to
    // baseline.
    int ascent() const { return m_Ascent; }
    int descent() const { return m_Descent; }
    int lineHeight() const { return m_LineHeight; }
    // Pixels.
    float Advance(char32_t codePoint);
    float Measure(std::string_view utf8);

    _TTF_Font* native() const { return m_Font; }

private:
    _TTF_Font* m_Font;
    int m_PixelSize;
    bool m_Bold;
    bool m_Italic;
    int m_Ascent;
    int m_Descent;
    int m_LineHeight;
    std::unordered_map<char32_t, float> m_Advances;
};

class FontLibrary
{
public:
    static constexpr const char* kFontPathSetting = "UI.FontPath";
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static FontLibrary& Instance();

    // Closes the open faces when the path changes.
    void SetFontPath(std::string path);
    const std::string& fontPath() const { return m_Path; }

    // Font files tried in order when the font of the setting is missing or cannot be read (the
    // system's own CJK fonts). A path already listed is not added again.
    void AddFallbackFont(std::string path);
    const std::vector<std::string>& FallbackFonts() const { return m_Fallbacks; }

    // Opens the font once; throws FontError naming the file and the setting.
    void Require();
    // Whether the font can be opened (tries once per path).
    bool Available();
    // A face of `pixelSize` (clamped to 1..512). Throws FontError like Require.
    FontFace& Face(int pixelSize, bool bold = false, bool italic = false);

    // Closes every face and SDL2_ttf itself and forgets the fallbacks (tests, shutdown).
    void Reset();
    ~FontLibrary();

private:
    FontLibrary() = default;
    void initTtf();

    std::string m_Path = kDefaultFontPath;
    std::vector<std::string> m_Fallbacks;
    bool m_TtfStarted = false;
    int m_Checked = 0; // 0 not tried, 1 usable, -1 failed
    std::string m_Error;
    std::unordered_map<int, std::unique_ptr<FontFace>> m_Faces;
};

// Advances used when no font is available (pixels).
float FallbackAdvance(char32_t codePoint, int pixelSize);

} // namespace Platform::UI
