// The publisher's account SDK as the game calls it: start-up with the client identifiers, the
// current account, the publisher-account login, the anti-addiction (play-time and age) check with
// its result codes, and log-out. The publisher's own SDK does not exist on Linux; LocalLumoAccountSdk
// is our stand-in with the same calls, its answers set by settings.
#pragma once

#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Platform::Sdk {

// The start-up configuration, in the order the SDK takes it. The token is a secret: nothing that
// holds it logs or shows it.
struct LumoSdkConfig
{
    std::string ClientId;
    std::string ClientToken;
    std::string ServerUrl;
    std::string Region = "CN";
    bool AntiAddictionShowSwitchAccount = false;
    bool AntiAddictionUseAgeRange = true;
    bool AntiAddictionUseLumoLogin = true;
};

class LumoAccount
{
public:
    virtual ~LumoAccount() = default;
    virtual std::string ObjectId() const = 0;
};

using LumoAccountPtr = std::shared_ptr<const LumoAccount>;

// What the login raises when the player does not log in (declines, closes the SDK's screen).
class LumoLoginException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ILumoAccountSdk
{
public:
    // The anti-addiction result: the code and an extra text.
    using AntiAddictionCallback = std::function<void(int code, const std::string& extra)>;

    virtual ~ILumoAccountSdk() = default;

    virtual void Init(const LumoSdkConfig& config) = 0;
    virtual bool IsInited() const = 0;
    virtual void SetAntiAddictionCallback(AntiAddictionCallback callback) = 0;
    // The signed-in account, or null.
    virtual Platform::Tasks::Task<LumoAccountPtr> GetCurrentAccount() = 0;
    // Fails with LumoLoginException when the player does not log in.
    virtual Platform::Tasks::Task<LumoAccountPtr> LoginWithLumoAccount() = 0;
    // The answer comes later through the anti-addiction callback.
    virtual void StartAntiAddiction(const std::string& objectId) = 0;
    virtual void Logout() = 0;
};

} // namespace Platform::Sdk
