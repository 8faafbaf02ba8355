// Engine log sinks and the test capture.
#include "Platform/Core/Log.h"

#include "Platform/Core/RefObject.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Platform::Core {

namespace {

// Sends log messages to one replaceable process-wide sink, standard error by default, and lets a
// capture object collect them instead. The level functions all pass through Write, which builds
// the entry, adds a stack trace to errors and calls the current sink. The mutex guards only the
// sink variable, not the calls to it, so a sink that several threads log to needs its own locking,
// as LogCapture has.
std::mutex g_SinkMutex;
Log::Sink g_Sink = &Log::WriteToStderr;
std::atomic<bool> g_CaptureStacks{true};

// "binary(_ZN3Foo3barEv+0x1a) [0x...]" -> "Foo::bar()"
std::string readableFrame(const char* symbol)
{
    std::string s(symbol);
    size_t open = s.find('(');
    size_t plus = s.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "binary(+0x1a)", has the plus right after the bracket
    // and is returned whole.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
        std::string mangled = s.substr(open + 1, plus - open - 1);
        return DemangledName(mangled.c_str());
    }
    return s;
}

} // namespace

void Log::Info(const std::string& message)
{
    Write(LogType::Log, message);
}

void Log::Warning(const std::string& message)
{
    Write(LogType::Warning, message);
}

void Log::Error(const std::string& message)
{
    Write(LogType::Error, message);
}

void Log::Write(LogType type, const std::string& message)
{
    LogEntry entry{type, message, {}};
    // Only an error carries the stack: a warning is something a player who started the game from
    // a terminal may read, and a page of frames under it reads as a crash.
    if (type == LogType::Error && g_CaptureStacks.load(std::memory_order_relaxed)) {
        // Skips the two innermost frames, normally CaptureStack and Write, so the trace starts
        // nearer the code that logged.
        entry.StackTrace = CaptureStack(2);
    }
    Sink sink;
    {
        std::lock_guard lock(g_SinkMutex);
        // The sink is copied and then called without the lock, so it may itself log or call
        // SetSink without deadlocking.
        sink = g_Sink;
    }
    if (sink) {
        sink(entry);
    }
}

Log::Sink Log::SetSink(Sink sink)
{
    std::lock_guard lock(g_SinkMutex);
    Sink previous = std::move(g_Sink);
    g_Sink = std::move(sink);
    // The caller receives the old sink and can put it back later.
    return previous;
}

void Log::WriteToStderr(const LogEntry& entry)
{
    std::fputs(entry.Message.c_str(), stderr);
    std::fputc('\n', stderr);
    if (!entry.StackTrace.empty()) {
        // Each frame already ends in a newline, so none is added.
        std::fputs(entry.StackTrace.c_str(), stderr);
    }
    std::fflush(stderr);
}

void Log::SetCaptureStacks(bool capture)
{
    g_CaptureStacks.store(capture, std::memory_order_relaxed);
}

std::string Log::CaptureStack(int skip)
{
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    if (symbols) {
        for (int i = skip; i < count; ++i) {
            out += readableFrame(symbols[i]);
            out += '\n';
        }
        // backtrace_symbols allocates one block for the array and its strings, so this single free
        // releases both.
        std::free(symbols);
    }
    return out;
}

LogCapture::LogCapture()
{
    // The sink holds a pointer to this object, so the object must stay at its address while
    // installed.
    m_Previous = Log::SetSink([this](const LogEntry& entry) {
        std::lock_guard lock(m_Mutex);
        m_Entries.push_back(entry);
    });
}

LogCapture::~LogCapture()
{
    // Puts back the sink found at construction; nested captures must therefore end in reverse
    // order.
    Log::SetSink(std::move(m_Previous));
}

std::vector<LogEntry> LogCapture::Entries() const
{
    std::lock_guard lock(m_Mutex);
    return m_Entries;
}

std::vector<LogEntry> LogCapture::OfType(LogType type) const
{
    std::lock_guard lock(m_Mutex);
    std::vector<LogEntry> out;
    for (const auto& e : m_Entries) {
        if (e.Type == type) {
            out.push_back(e);
        }
    }
    return out;
}

bool LogCapture::Contains(LogType type, const std::string& fragment) const
{
    std::lock_guard lock(m_Mutex);
    for (const auto& e : m_Entries) {
        if (e.Type == type && e.Message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Entries.clear();
}

} // namespace Platform::Core
