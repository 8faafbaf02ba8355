// AppleAuthService: a placeholder for the Apple sign-in, which the game does not offer. A plain
// process-wide singleton without members; nothing uses it.
#pragma once

#include "Main.Runtime/Singleton/Singleton.h"

namespace HotfixFramework::Runtime {

class AppleAuthService : public Main::Runtime::Singleton<AppleAuthService>
{
    friend class Main::Runtime::Singleton<AppleAuthService>;
    AppleAuthService() = default;
};

} // namespace HotfixFramework::Runtime
