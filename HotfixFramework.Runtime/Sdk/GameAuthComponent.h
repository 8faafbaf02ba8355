// GameAuthComponent: a placeholder for third-party logins (Facebook, Google) that the game does not
// offer. Nothing reaches or calls it; its logins give no account.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Tasks/Task.h"

#include <optional>
#include <string>

namespace HotfixFramework::Runtime {

class GameAuthComponent : public Platform::Framework::FrameworkComponent
{
public:
    bool IsLoggedIn = false;
    Platform::Core::Object User;
    std::string Token;

    void Start() override {}
    void Update() override {}
    void Logout() {}
    // A null text.
    Platform::Tasks::Task<std::optional<std::string>> LoginFromFacebook()
    {
        return Platform::Tasks::Task<std::optional<std::string>>::FromResult(std::nullopt);
    }
    // A null object.
    Platform::Tasks::Task<Platform::Core::Object> LoginFromGoogle()
    {
        return Platform::Tasks::Task<Platform::Core::Object>::FromResult(Platform::Core::Object());
    }
};

} // namespace HotfixFramework::Runtime
