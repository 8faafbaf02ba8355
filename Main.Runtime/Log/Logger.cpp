// The logger's entry format and its hand-over to the engine's log sinks. Each entry is built in a
// buffer of its own and written with one sink call, so calls from the save's worker thread and the
// main thread never mix their texts.
#include "Main.Runtime/Log/Logger.h"

#include "Main.Runtime/Utils/TypeUtils.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Render/DebugLines.h"

#include <fmt/format.h>

namespace Main::Runtime {

namespace {

// Turns a message into one entry with colour markup and passes it to the engine's log. The level
// methods and DebugArray all end in outLog, which has FormatEntry build the text, adds a call
// listing for the serious levels and chooses the sink. Nothing is kept between calls. The drawing
// methods are separate and go straight to the engine's debug lines.
constexpr const char* kNameColor = "#1E90FF";

// Tag begins with the ">" that closes the colour tag FormatEntry has opened, so the two must be
// changed together. Color is 0xRRGGBB.
struct LevelStyle
{
    const char* Tag;
    uint32_t Color;
};

LevelStyle styleOf(Logger::LogLevel level)
{
    switch (level) {
    case Logger::LogLevel::DEBUG:
        return {"><b>[DEBUG] \u25BA </b> ", 0xBEBEBE};
    case Logger::LogLevel::INFO:
        return {"><b>[INFO] \u25BA </b> ", 0xFFFFFF};
    case Logger::LogLevel::ASSERT:
        return {"><b>[ASSERT] \u25BA </b> ", 0x00FF00};
    case Logger::LogLevel::WARNING:
        return {"><b>[WARNING] \u25BA </b> ", 0xFFFF00};
    case Logger::LogLevel::ERROR:
        return {"><b>[ERROR] \u25BA </b> ", 0xFF4500};
    case Logger::LogLevel::FATAL:
        return {"><b>[FATAL] \u25BA </b> ", 0xEE82EE};
    }
    return {"", 0};
}

// Plain comparisons work for any char value. std::isspace is undefined for negative ones, which
// the bytes of UTF-8 text are where char is signed.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the caller's text, so that text must outlive the result. A text of blanks
// only gives an empty view.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// One demangled frame "Ns::Type::Method(args)" as "[Ns.Type::Method"; frames without a declaring
// type (free functions, unreadable symbols) give nothing.
std::string frameLine(std::string_view frame)
{
    size_t open = frame.find('(');
    // With no parenthesis, open is npos and the whole frame is taken as the name.
    std::string_view name = frame.substr(0, open);
    size_t sep = name.rfind("::");
    // The last "::" parts the type from the method. A name without one, or starting with it, has
    // no type to show, and a space means the text is not a plain qualified name.
    if (sep == std::string_view::npos || sep == 0 || name.find(' ') != std::string_view::npos) {
        return {};
    }
    // Built by appending rather than std::string::replace, which GCC 12 misreports at -O3 (-Wrestrict).
    std::string line = "[";
    std::string_view type = name.substr(0, sep);
    // Only the separators within the type become dots: "A::B::run(int)" ends up as "[A.B::run" and
    // a line feed.
    for (size_t pos = 0; pos < type.size();) {
        if (type.compare(pos, 2, "::") == 0) {
            line += '.';
            pos += 2;
        } else {
            line += type[pos++];
        }
    }
    line += "::";
    line += name.substr(sep + 2);
    line += '\n';
    return line;
}

} // namespace

// The switch decides before any formatting, so a call with false costs almost nothing and prints
// nothing. Info, Warning, Error and Fatal follow the same rule.
void Logger::Debug(const std::string& message, bool isSystem)
{
    if (isSystem) {
        outLog(LogLevel::DEBUG, message);
    }
}

void Logger::Info(const std::string& message, bool isSystem)
{
    if (isSystem) {
        outLog(LogLevel::INFO, message);
    }
}

void Logger::Warning(const std::string& message, bool isSystem)
{
    if (isSystem) {
        outLog(LogLevel::WARNING, message);
    }
}

void Logger::Error(const std::string& message, bool isSystem)
{
    if (isSystem) {
        outLog(LogLevel::ERROR, message);
    }
}

void Logger::Fatal(const std::string& message, bool isSystem)
{
    if (isSystem) {
        outLog(LogLevel::FATAL, message);
    }
}

void Logger::Assert(const std::string& message, bool /*isSystem*/)
{
    outLog(LogLevel::ASSERT, message);
}

// Has no switch and always reaches outLog. A list gives one line per element and leaves out nulls,
// a dictionary gives its own text, and any other value gives an entry with an empty message.
void Logger::DebugArray(const Platform::Core::Object& obj)
{
    std::string text;
    const auto type = TypeUtils::TypeOf(obj);
    if ((TypeUtils::IsArray(type) || TypeUtils::IsList(type)) && obj.Is<Platform::Core::ObjectList>()) {
        for (const auto& element : obj.Get<Platform::Core::ObjectList>()) {
            if (!element.IsNull()) {
                text += element.DebugString();
                text += "\n";
            }
        }
    } else if (TypeUtils::IsDictionary(type)) {
        text = obj.DebugString();
    }
    outLog(LogLevel::DEBUG, text);
}

void Logger::DrawLine(float startX, float startY, float startZ, float endX, float endY, float endZ,
                      Platform::Engine::Color color)
{
    Platform::Engine::DebugLines::DrawLine({startX, startY, startZ}, {endX, endY, endZ}, color);
}

void Logger::DrawRay(float startX, float startY, float startZ, float dirX, float dirY, float dirZ,
                     Platform::Engine::Color color)
{
    Platform::Engine::DebugLines::DrawRay({startX, startY, startZ}, {dirX, dirY, dirZ}, color);
}

void Logger::ColorInfo(uint32_t /*color*/, const std::string& /*message*/)
{
}

void Logger::ProtoColorInfo(uint32_t /*colorType*/, int /*protoId*/, const std::string& /*message*/)
{
}

// Six lower-case hex digits without "#". The padding keeps leading zeros: 0x00FF00 gives "00ff00",
// where an unpadded number would give "ff00", a different colour.
std::string Logger::GetColor(uint32_t colorType)
{
    return fmt::format("{:06x}", colorType);
}

std::string Logger::FormatEntry(LogLevel level, std::string_view message)
{
    LevelStyle style = styleOf(level);
    std::string color = GetColor(style.Color);
    // Splits at the first line feed only. For "a\n b\nc" the first part is "a" and the rest, once
    // trimmed, is "b\nc". Trimming also removes the carriage return of a Windows line end.
    size_t lineFeed = message.find('\n');
    std::string_view first = trim(message.substr(0, lineFeed));

    std::string entry;
    // Only spares reallocations; the string still grows if the markup needs more.
    entry.reserve(message.size() + 96);
    entry += "<color=";
    entry += kNameColor;
    entry += "><b>[ZARN] \u25BA </b></color><color=#";
    entry += color;
    entry += style.Tag;
    entry += first;
    entry += "</color>";
    if (lineFeed != std::string_view::npos) {
        // The further lines keep the first line's colour, in a colour tag of their own.
        entry += "<color=#";
        entry += color;
        entry += ">";
        // Valid even when the line feed is the last character, since substr accepts a start equal
        // to the length and gives an empty view.
        entry += trim(message.substr(lineFeed + 1));
        entry += "</color>";
    }
    return entry;
}

void Logger::outLog(LogLevel level, std::string_view message)
{
    std::string entry = FormatEntry(level, message);
    // Only these three levels carry a call listing, so debug and info entries avoid the cost of
    // capturing the stack.
    if (level == LogLevel::WARNING || level == LogLevel::ERROR || level == LogLevel::FATAL) {
        std::string stack = Platform::Core::Log::CaptureStack(1);
        std::string listing;
        size_t start = 0;
        while (start < stack.size()) {
            size_t end = stack.find('\n', start);
            // The last frame may lack a line feed. End then becomes the text's size, and the next
            // start lies past it, which ends the loop.
            if (end == std::string::npos) {
                end = stack.size();
            }
            listing += frameLine(std::string_view(stack).substr(start, end - start));
            start = end + 1;
        }
        // Frames without a type add nothing, so the listing can be empty, and then no stray line
        // feed is added.
        if (!listing.empty()) {
            entry += "\n";
            entry += listing;
        }
    }
    // The sinks are fewer than the levels: DEBUG shares the info sink and FATAL the error sink, so
    // only the tag in the text tells them apart.
    switch (level) {
    case LogLevel::DEBUG:
    case LogLevel::INFO:
        Platform::Core::Log::Info(entry);
        break;
    case LogLevel::WARNING:
        Platform::Core::Log::Warning(entry);
        break;
    case LogLevel::ERROR:
    case LogLevel::FATAL:
        Platform::Core::Log::Error(entry);
        break;
    case LogLevel::ASSERT:
        // Built and dropped: assert entries are never printed.
        break;
    }
}

} // namespace Main::Runtime
