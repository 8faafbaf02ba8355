// LumoLumoService: the publisher's login and anti-addiction (play-time and age) check for the rest of
// the game. The main menu asks it whether the player may play; the gift-code command asks it for the
// current account's id. It sits in the game side's "Customs" template; its settings (the SDK to use,
// the publisher's client identifiers, the gift-code host and the local stand-in's answers) have
// defaults here that the template may override. The client token is a secret: it is passed to the
// SDK and never logged or shown.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Sdk/LocalLumoAccountSdk.h"
#include "Platform/Sdk/LumoAccountSdk.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace HotfixFramework::Runtime {

class LumoLumoService : public Platform::Framework::FrameworkComponent
{
public:
    // A check the SDK leaves unanswered this long counts as refused (unscaled milliseconds), so a
    // silent SDK cannot keep the main menu away for ever.
    static constexpr int kCheckTimeoutMs = 10000;
    // The gift-code service's scheme is fixed; the installation names the host only.
    static constexpr const char* kGiftCodeScheme = "https://";

    struct Settings
    {
        // Which SDK serves the calls (Platform::Sdk::LumoSdkFactory): "local" is the stand-in.
        std::string Sdk = "local";
        std::string ClientId;
        std::string ClientToken; // secret
        std::string ServerUrl;
        // Host (and optional port) of the gift-code service, without scheme or path.
        std::string GiftCodeHost;
        // The stand-in's answers.
        Platform::Sdk::LocalAccountAnswers Local;
    };

    LumoLumoService() = default;

    // Template properties: "Sdk", "ClientId", "ClientToken", "ServerUrl", "GiftCodeHost",
    // "LocalSignedIn", "LocalObjectId", "LocalLoginSucceeds", "LocalAnswersCheck",
    // "LocalAntiAddictionCode", "LocalAnswerDelayFrames". TemplateError for a malformed gift-code
    // host.
    static void ReadProperties(LumoLumoService& service, const nlohmann::json& properties);

    const Settings& GetSettings() const { return m_Settings; }
    void SetSettings(Settings settings);

    // The SDK the settings select, made on first use; std::invalid_argument for an unknown kind.
    std::shared_ptr<Platform::Sdk::ILumoAccountSdk> Sdk();
    // Tests (and a future real SDK) hand in their own.
    void SetSdk(std::shared_ptr<Platform::Sdk::ILumoAccountSdk> sdk) { m_Sdk = std::move(sdk); }

    // Starts the SDK with the client identifiers and the anti-addiction settings, then registers
    // OnAntiAddictionCallback. Once per run.
    void Initialize();
    // True when the player may play. Never fails: a declined login, an SDK error or no answer within
    // kCheckTimeoutMs gives false.
    Platform::Tasks::Task<bool> StartAddictionCheck();
    // The SDK's result: 500 passes; 1000, 1001, 1100, 1200 and 9002 fail and log the account out;
    // any other code fails. The first completion of a check wins; the extra text is ignored.
    void OnAntiAddictionCallback(int code, const std::string& extra);
    // The current account's object id; none when no account is logged in. An SDK error fails the
    // task.
    Platform::Tasks::Task<std::optional<std::string>> GetCurrentUserObjectID();

    // "https://" + the gift-code host, or, in tests only, the base address they set; empty when no
    // host is configured.
    std::string GiftCodeBaseAddress() const;
    // Tests serve the gift code over plain HTTP on 127.0.0.1; this is not a template property, so an
    // installation cannot leave the fixed scheme.
    void SetGiftCodeBaseAddressForTests(std::string baseAddress) { m_GiftCodeBaseForTests = std::move(baseAddress); }

    // Whether the check of this code passes, and whether it logs the account out.
    static bool PassesAntiAddiction(int code);
    static bool LogsOutOnAntiAddiction(int code);
    // Why a gift-code host is refused (a scheme, a path, user info, white space); none when it is a
    // plain host with an optional port.
    static std::optional<std::string> CheckGiftCodeHost(const std::string& host);

private:
    static Platform::Tasks::Task<bool> check(std::shared_ptr<LumoLumoService> self);
    static Platform::Tasks::Task<void> timeOut(Platform::Tasks::TaskCompletionSource<bool> source);
    static Platform::Tasks::Task<std::optional<std::string>>
    currentId(std::shared_ptr<Platform::Sdk::ILumoAccountSdk> sdk);

    Settings m_Settings;
    std::shared_ptr<Platform::Sdk::ILumoAccountSdk> m_Sdk;
    std::string m_GiftCodeBaseForTests;
    // The pending check; none until the first check starts, replaced at each check.
    std::optional<Platform::Tasks::TaskCompletionSource<bool>> loginCheck;
};

} // namespace HotfixFramework::Runtime
