// The engine's three log sinks (plain, warning, error). Everything the game logs ends here; tests
// capture the entries instead of reading stderr.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Core {

enum class LogType
{
    Log,
    Warning,
    Error,
};

struct LogEntry
{
    LogType Type;
    std::string Message;
    // Best-effort stack of the caller, one frame per line; errors only (may be empty).
    std::string StackTrace;
};

class Log
{
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogType type, const std::string& message);

    // The default sink writes to stderr. Replacing it returns the previous one.
    static Sink SetSink(Sink sink);
    static void WriteToStderr(const LogEntry& entry);

    // Whether errors carry a stack capture (on by default).
    static void SetCaptureStacks(bool capture);

    // The caller's stack, demangled, skipping `skip` innermost frames.
    static std::string CaptureStack(int skip = 1);
};

// Collects log entries for the lifetime of the object, in place of the current sink.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<LogEntry> OfType(LogType type) const;
    bool Contains(LogType type, const std::string& fragment) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<LogEntry> m_Entries;
    Log::Sink m_Previous;
};

} // namespace Platform::Core
