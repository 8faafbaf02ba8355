// The framework's log helper: the engine-side framework's own log calls reach the system's Logger
// through it, with the printing switch on (the only caller that passes it on).
#pragma once

#include "Platform/Core/Object.h"

namespace Main::Runtime {

// The engine-side framework's log levels, in its order.
enum class GameFrameworkLogLevel
{
    Debug = 0,
    Info,
    Warning,
    Error,
    Fatal,
};

class ZarnLogHelper
{
public:
    virtual ~ZarnLogHelper() = default;

    // The message's text at the matching Logger level; a level outside the five throws
    // std::invalid_argument carrying the message text.
    virtual void Log(GameFrameworkLogLevel level, const Platform::Core::Object& message);
};

} // namespace Main::Runtime
