// Forwarding of the framework's log levels to the Logger, switch on.
#include "Main.Runtime/Log/ZarnLogHelper.h"

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Core/Convert.h"
#include "Platform/Framework/GameFrameworkException.h"

namespace Main::Runtime {

// Turns the message object into text once, before the level is looked at, and lets the level
// choose the Logger call; the true passed each time is what makes Logger produce an entry.
void ZarnLogHelper::Log(GameFrameworkLogLevel level, const Platform::Core::Object& message)
{
    std::string text = Platform::Core::Convert::ToText(message);
    switch (level) {
    case GameFrameworkLogLevel::Debug:
        Logger::Debug(text, true);
        return;
    case GameFrameworkLogLevel::Info:
        Logger::Info(text, true);
        return;
    case GameFrameworkLogLevel::Warning:
        Logger::Warning(text, true);
        return;
    case GameFrameworkLogLevel::Error:
        Logger::Error(text, true);
        return;
    case GameFrameworkLogLevel::Fatal:
        Logger::Fatal(text, true);
        return;
    }
    // Every case above returns, so only a value that matches no case label gets here; it is not
    // logged, and the text survives in the exception alone.
    throw Platform::Framework::GameFrameworkException(text);
}

} // namespace Main::Runtime
