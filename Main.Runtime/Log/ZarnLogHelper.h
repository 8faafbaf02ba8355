// The framework's log helper: the framework's own log lines reach the system's Logger through it,
// with the printing switch on (the only caller that passes it on). The launcher installs it as
// the framework's log helper when it builds the framework root.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/GameFrameworkLog.h"

namespace Main::Runtime {

using GameFrameworkLogLevel = Platform::Framework::GameFrameworkLogLevel;

class ZarnLogHelper : public Platform::Framework::ILogHelper
{
public:
    // The message's text at the matching Logger level; a level outside the five throws
    // GameFrameworkException carrying the message text.
    void Log(GameFrameworkLogLevel level, const Platform::Core::Object& message) override;
};

} // namespace Main::Runtime
