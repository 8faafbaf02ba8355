// The system's one logging front: formats a message as one rich-text entry (framework tag, level
// tag, the message in the level's colour, a stack listing for the serious levels) and hands it to
// the engine's log sinks. Only calls with isSystem true produce an entry; the system's own calls
// pass false, so what reaches the log is the framework's own traffic (through ZarnLogHelper).
#pragma once

#include "HotfixCommon/Utils/ShortTypeName.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Render/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Main::Runtime {

using HotfixCommon::ShortTypeName;
using HotfixCommon::ShortTypeNameOf;

class Logger
{
public:
    enum class LogLevel
    {
        DEBUG = 0,
        INFO = 1,
        ASSERT = 2,
        WARNING = 3,
        ERROR = 4,
        FATAL = 5,
    };

    // Declared for compatibility with older callers; the stack listing keeps every frame.
    static constexpr int STACK_TRACE_SKIP_FRAMES = 3;

    static void Debug(const std::string& message, bool isSystem);
    static void Info(const std::string& message, bool isSystem);
    static void Warning(const std::string& message, bool isSystem);
    static void Error(const std::string& message, bool isSystem);
    static void Fatal(const std::string& message, bool isSystem);
    // Builds the entry and prints nothing, whatever the switch.
    static void Assert(const std::string& message, bool isSystem);

    // The same, with T's short type name and ":" before the message. Suppressed entries skip the
    // join as well: it is never visible.
    template <typename T> static void Debug(const std::string& message, bool isSystem)
    {
        if (isSystem) {
            Debug(ShortTypeNameOf<T>() + ":" + message, true);
        }
    }
    template <typename T> static void Info(const std::string& message, bool isSystem)
    {
        if (isSystem) {
            Info(ShortTypeNameOf<T>() + ":" + message, true);
        }
    }
    template <typename T> static void Warning(const std::string& message, bool isSystem)
    {
        if (isSystem) {
            Warning(ShortTypeNameOf<T>() + ":" + message, true);
        }
    }
    template <typename T> static void Error(const std::string& message, bool isSystem)
    {
        if (isSystem) {
            Error(ShortTypeNameOf<T>() + ":" + message, true);
        }
    }
    template <typename T> static void Fatal(const std::string& message, bool isSystem)
    {
        if (isSystem) {
            Fatal(ShortTypeNameOf<T>() + ":" + message, true);
        }
    }
    template <typename T> static void Assert(const std::string& message, bool isSystem)
    {
        Assert(ShortTypeNameOf<T>() + ":" + message, isSystem);
    }

    // Logs an array's or list's non-null elements (one per line) or a dictionary's own text at
    // DEBUG, without any printing switch (collections as TypeUtils tells them). Other values log an
    // empty entry.
    static void DebugArray(const Platform::Core::Object& obj);

    // Debug lines in world units for the frame they are asked in (Platform::Engine::DebugLines);
    // nothing shows them yet. DrawRay's last three values are the ray's direction.
    static void DrawLine(float startX, float startY, float startZ, float endX, float endY, float endZ,
                         Platform::Engine::Color color);
    static void DrawRay(float startX, float startY, float startZ, float dirX, float dirY, float dirZ,
                        Platform::Engine::Color color);

    // Colour-tagged notices of the launcher: they produce no output.
    static void ColorInfo(uint32_t color, const std::string& message);
    static void ProtoColorInfo(uint32_t colorType, int protoId, const std::string& message);

    // The entry text for a level and message, without the stack listing (what OutLog starts
    // from). Public so that tests and tools can show what an entry looks like.
    static std::string FormatEntry(LogLevel level, std::string_view message);
    // The level's colour as six lower-case hexadecimal digits ("ff4500").
    static std::string GetColor(uint32_t colorType);

private:
    static void outLog(LogLevel level, std::string_view message);
};

} // namespace Main::Runtime
