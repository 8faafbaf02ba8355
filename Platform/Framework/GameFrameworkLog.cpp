// Routing of the framework's log lines.
#include "Platform/Framework/GameFrameworkLog.h"

#include "Platform/Core/Log.h"

#include <exception>
#include <mutex>

namespace Platform::Framework {

namespace {

// Sends each log line to the installed helper, or to the engine's log when there is none. The
// helper sits in a function-local static guarded by a mutex. Write copies the pointer under the
// lock and calls the helper after releasing it, so a slow helper does not hold up SetLogHelper and
// a replaced one stays alive until its call returns.
std::mutex& helperMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<ILogHelper>& helperSlot()
{
    static std::shared_ptr<ILogHelper> helper;
    return helper;
}

void writeToEngine(GameFrameworkLogLevel level, const std::string& message)
{
    switch (level) {
    case GameFrameworkLogLevel::Debug:
    case GameFrameworkLogLevel::Info:
        Platform::Core::Log::Info(message);
        return;
    case GameFrameworkLogLevel::Warning:
        Platform::Core::Log::Warning(message);
        return;
    // Takes Error, Fatal and any value outside the enum.
    default:
        Platform::Core::Log::Error(message);
        return;
    }
}

} // namespace

std::shared_ptr<ILogHelper> GameFrameworkLog::SetLogHelper(std::shared_ptr<ILogHelper> helper)
{
    std::lock_guard lock(helperMutex());
    // After the swap the parameter holds the previous helper, which is then returned.
    std::swap(helperSlot(), helper);
    return helper;
}

std::shared_ptr<ILogHelper> GameFrameworkLog::LogHelper()
{
    std::lock_guard lock(helperMutex());
    return helperSlot();
}

void GameFrameworkLog::Write(GameFrameworkLogLevel level, const std::string& message)
{
    auto helper = LogHelper();
    if (!helper) {
        writeToEngine(level, message);
        return;
    }
    try {
        helper->Log(level, Platform::Core::Object(message));
    } catch (const std::exception& e) {
        // The original line goes out first, so it is not lost with the helper's failure.
        writeToEngine(level, message);
        Platform::Core::Log::Error(std::string("The framework's log helper failed: ") + e.what());
    }
}

} // namespace Platform::Framework
