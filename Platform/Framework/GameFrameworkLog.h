// The framework's own log: every log line of the framework's components goes through here, to
// the log helper the application installs (the launcher's, which formats the framework's traffic
// as its entries) or, while none is installed, straight to the engine's log sinks.
#pragma once

#include "Platform/Core/Object.h"

#include <memory>
#include <string>

namespace Platform::Framework {

// The framework's log levels, in its order.
enum class GameFrameworkLogLevel
{
    Debug = 0,
    Info,
    Warning,
    Error,
    Fatal,
};

class ILogHelper
{
public:
    virtual ~ILogHelper() = default;
    virtual void Log(GameFrameworkLogLevel level, const Platform::Core::Object& message) = 0;
};

class GameFrameworkLog
{
public:
    // The helper every later line goes to; null goes back to the engine's sinks. Returns the
    // previous one. Safe from any thread (the settings store logs from its worker).
    static std::shared_ptr<ILogHelper> SetLogHelper(std::shared_ptr<ILogHelper> helper);
    static std::shared_ptr<ILogHelper> LogHelper();

    static void Debug(const std::string& message) { Write(GameFrameworkLogLevel::Debug, message); }
    static void Info(const std::string& message) { Write(GameFrameworkLogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(GameFrameworkLogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(GameFrameworkLogLevel::Error, message); }
    static void Fatal(const std::string& message) { Write(GameFrameworkLogLevel::Fatal, message); }
    // Without a helper: Debug and Info as plain lines, Warning as a warning, Error and Fatal as
    // errors. A helper that throws is not the caller's failure: its error is written to the
    // engine's error sink beside the line.
    static void Write(GameFrameworkLogLevel level, const std::string& message);
};

} // namespace Platform::Framework
