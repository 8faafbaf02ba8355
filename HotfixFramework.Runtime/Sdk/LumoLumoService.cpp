// The publisher login and anti-addiction check over the selected SDK.
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Sdk/LumoSdkFactory.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

namespace HotfixFramework::Runtime {

using Platform::Tasks::Task;
using Platform::Tasks::TaskCompletionSource;

// Reads the template's properties over a copy of the current settings. Each read passes the
// current value as its fallback, so a property the template leaves out keeps what it had. The
// service itself is changed only by the last step.
void LumoLumoService::ReadProperties(LumoLumoService& service, const nlohmann::json& p)
{
    namespace T = Platform::Framework::TemplateProperties;
    Settings s = service.m_Settings;
    s.Sdk = T::ReadString(p, "Sdk", s.Sdk);
    s.ClientId = T::ReadString(p, "ClientId", s.ClientId);
    s.ClientToken = T::ReadString(p, "ClientToken", s.ClientToken);
    s.ServerUrl = T::ReadString(p, "ServerUrl", s.ServerUrl);
    s.GiftCodeHost = T::ReadString(p, "GiftCodeHost", s.GiftCodeHost);
    // The host is checked before SetSettings, so a malformed one throws while the service still
    // has its earlier settings and SDK.
    if (auto why = CheckGiftCodeHost(s.GiftCodeHost)) {
        throw Platform::Framework::TemplateError("LumoLumoService property \"GiftCodeHost\": " + *why);
    }
    s.Local.SignedIn = T::ReadBool(p, "LocalSignedIn", s.Local.SignedIn);
    s.Local.ObjectId = T::ReadString(p, "LocalObjectId", s.Local.ObjectId);
    s.Local.LoginSucceeds = T::ReadBool(p, "LocalLoginSucceeds", s.Local.LoginSucceeds);
    s.Local.AnswersCheck = T::ReadBool(p, "LocalAnswersCheck", s.Local.AnswersCheck);
    s.Local.AntiAddictionCode = T::ReadInt(p, "LocalAntiAddictionCode", s.Local.AntiAddictionCode);
    s.Local.AnswerDelayFrames = T::ReadInt(p, "LocalAnswerDelayFrames", s.Local.AnswerDelayFrames);
    service.SetSettings(std::move(s));
}

void LumoLumoService::SetSettings(Settings settings)
{
    m_Settings = std::move(settings);
    // This also drops an SDK handed in through SetSdk, so SetSdk must come after SetSettings. The
    // SDK made next has not been through Initialize: it has no configuration and no anti-addiction
    // callback until that runs.
    m_Sdk = nullptr; // the next use makes the SDK the settings select
}

std::shared_ptr<Platform::Sdk::ILumoAccountSdk> LumoLumoService::Sdk()
{
    if (!m_Sdk) {
        m_Sdk = Platform::Sdk::LumoSdkFactory::CreateAccountSdk(m_Settings.Sdk);
        if (auto local = std::dynamic_pointer_cast<Platform::Sdk::LocalLumoAccountSdk>(m_Sdk)) {
            local->Answers() = m_Settings.Local;
        }
    }
    return m_Sdk;
}

// Needs a service owned by a shared_ptr, because shared_from_this() supplies the pointer for the
// callback.
void LumoLumoService::Initialize()
{
    auto sdk = Sdk();
    Platform::Sdk::LumoSdkConfig config;
    config.ClientId = m_Settings.ClientId;
    config.ClientToken = m_Settings.ClientToken;
    config.ServerUrl = m_Settings.ServerUrl;
    config.Region = "CN";
    config.AntiAddictionShowSwitchAccount = false;
    config.AntiAddictionUseAgeRange = true;
    config.AntiAddictionUseLumoLogin = true;
    sdk->Init(config);
    // The service holds the SDK and the SDK is given the callback. A strong pointer in the
    // callback could keep both alive for ever; with the weak one, an answer that comes after the
    // service is gone does nothing.
    std::weak_ptr<LumoLumoService> weak = std::static_pointer_cast<LumoLumoService>(shared_from_this());
    sdk->SetAntiAddictionCallback([weak](int code, const std::string& extra) {
        if (auto self = weak.lock()) {
            self->OnAntiAddictionCallback(code, extra);
        }
    });
}

Task<bool> LumoLumoService::StartAddictionCheck()
{
    return check(std::static_pointer_cast<LumoLumoService>(shared_from_this()));
}

// Takes the service as an owning pointer, so it outlives every co_await even if its owner lets go.
// The result arrives through a completion source that either OnAntiAddictionCallback or timeOut
// completes, whichever is first.
Task<bool> LumoLumoService::check(std::shared_ptr<LumoLumoService> self)
{
    try {
        auto sdk = self->Sdk();
        auto account = co_await sdk->GetCurrentAccount();
        if (!account) {
            account = co_await sdk->LoginWithLumoAccount();
        }
        if (!account) {
            throw std::runtime_error("the publisher login gave no account");
        }
        TaskCompletionSource<bool> source;
        // Stored before StartAntiAddiction, since the SDK may answer during that call and the
        // callback must find this check's source.
        self->loginCheck = source;
        timeOut(source).Forget();
        sdk->StartAntiAddiction(account->ObjectId());
        const bool passed = co_await source.GetTask();
        co_return passed;
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Warning(std::string("Anti-addiction check failed: ") + e.what(), true);
    }
    // Completes a source left pending by an error, for example when StartAntiAddiction throws, so
    // its timer does not log a second warning later.
    if (self->loginCheck) {
        self->loginCheck->TrySetResult(false);
    }
    co_return false;
}

Task<void> LumoLumoService::timeOut(TaskCompletionSource<bool> source)
{
    // The timer is not cancelled by an answer. It runs its full 10000 ms, then TrySetResult
    // returns false because a result is already set, and no warning is logged.
    co_await Platform::Tasks::Delay(kCheckTimeoutMs, Platform::Tasks::DelayType::Unscaled);
    if (source.TrySetResult(false)) {
        Main::Runtime::Logger::Warning("Anti-addiction check: no answer from the publisher SDK within " +
                                           std::to_string(kCheckTimeoutMs) + " ms; the check counts as refused",
                                       true);
    }
}

bool LumoLumoService::PassesAntiAddiction(int code)
{
    return code == 500;
}

bool LumoLumoService::LogsOutOnAntiAddiction(int code)
{
    switch (code) {
    case 1000:
    case 1001:
    case 1100:
    case 1200:
    case 9002:
        return true;
    default:
        return false;
    }
}

void LumoLumoService::OnAntiAddictionCallback(int code, const std::string& /*extra*/)
{
    const bool passed = PassesAntiAddiction(code);
    // The logout comes before the result is set, so whoever awaits the check finds the account
    // already logged out. For example, 500 completes the check with true and keeps the account;
    // 1000 logs out and completes it with false.
    if (LogsOutOnAntiAddiction(code)) {
        // Also for a callback that comes after the check was completed.
        if (auto sdk = Sdk()) {
            sdk->Logout();
        }
    }
    if (loginCheck) {
        loginCheck->TrySetResult(passed);
    }
}

Task<std::optional<std::string>> LumoLumoService::GetCurrentUserObjectID()
{
    return currentId(Sdk());
}

// Holds the SDK by its own shared pointer, so a SetSettings or SetSdk during the wait does not
// take it away.
Task<std::optional<std::string>> LumoLumoService::currentId(std::shared_ptr<Platform::Sdk::ILumoAccountSdk> sdk)
{
    auto account = co_await sdk->GetCurrentAccount();
    if (!account) {
        co_return std::nullopt;
    }
    co_return std::optional<std::string>(account->ObjectId());
}

std::string LumoLumoService::GiftCodeBaseAddress() const
{
    if (!m_GiftCodeBaseForTests.empty()) {
        return m_GiftCodeBaseForTests;
    }
    if (m_Settings.GiftCodeHost.empty()) {
        return {};
    }
    return kGiftCodeScheme + m_Settings.GiftCodeHost;
}

// An empty host is accepted and means that none is configured. "host:8080" splits into "host" and
// "8080" and passes; "host:123456" is refused for its six digits.
std::optional<std::string> LumoLumoService::CheckGiftCodeHost(const std::string& host)
{
    // Letters, digits, '-', '.' and one ':' before a port of digits: nothing that could add a
    // scheme, user info, a path, a query or a second address.
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') {
            return "\"" + host + "\" is not a plain host name (letters, digits, '-', '.', an optional :port)";
        }
    }
    if (colon != std::string::npos) {
        // Everything after the first ':' must be digits, so a second ':' or the "//" of a scheme
        // is refused here.
        const std::string port = host.substr(colon + 1);
        if (name.empty() || port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos) {
            return "\"" + host + "\" has no valid port after ':'";
        }
    }
    return std::nullopt;
}

} // namespace HotfixFramework::Runtime
