// Our stand-in for the publisher's account SDK: an account that is signed in (or not), a login that
// succeeds or is declined, and an anti-addiction check that answers a configured code a few frames
// later (or never, like a silent SDK). Its answers come from settings; tests change them and raise
// extra callbacks.
#pragma once

#include "Platform/Sdk/LumoAccountSdk.h"

#include <memory>
#include <string>

namespace Platform::Sdk {

struct LocalAccountAnswers
{
    // An account is signed in when the SDK starts.
    bool SignedIn = true;
    std::string ObjectId = "local-player";
    // The login screen: true, the player logs in; false, the player declines.
    bool LoginSucceeds = true;
    // False: the check never answers.
    bool AnswersCheck = true;
    int AntiAddictionCode = 500;
    // Frames from the start of a check to its answer (1 = the next frame).
    int AnswerDelayFrames = 1;
};

class LocalLumoAccountSdk : public ILumoAccountSdk, public std::enable_shared_from_this<LocalLumoAccountSdk>
{
public:
    explicit LocalLumoAccountSdk(LocalAccountAnswers answers = {});

    void Init(const LumoSdkConfig& config) override;
    bool IsInited() const override { return m_Inited; }
    void SetAntiAddictionCallback(AntiAddictionCallback callback) override;
    Platform::Tasks::Task<LumoAccountPtr> GetCurrentAccount() override;
    Platform::Tasks::Task<LumoAccountPtr> LoginWithLumoAccount() override;
    void StartAntiAddiction(const std::string& objectId) override;
    void Logout() override;

    // Scripting and inspection.
    LocalAccountAnswers& Answers() { return m_Answers; }
    const LumoSdkConfig& Config() const { return m_Config; }
    // Calls the anti-addiction callback now, as the SDK would.
    void RaiseAntiAddiction(int code, const std::string& extra = {});
    bool SignedIn() const { return m_Account != nullptr; }
    int LoginCount() const { return m_LoginCount; }
    int LogoutCount() const { return m_LogoutCount; }
    int CheckCount() const { return m_CheckCount; }
    const std::string& LastCheckedObjectId() const { return m_LastCheckedObjectId; }

private:
    static Platform::Tasks::Task<void> answerLater(std::weak_ptr<LocalLumoAccountSdk> self, int frames, int code);
    void requireInited(const char* operation) const;

    LocalAccountAnswers m_Answers;
    LumoSdkConfig m_Config;
    bool m_Inited = false;
    AntiAddictionCallback m_Callback;
    LumoAccountPtr m_Account;
    int m_LoginCount = 0;
    int m_LogoutCount = 0;
    int m_CheckCount = 0;
    std::string m_LastCheckedObjectId;
};

} // namespace Platform::Sdk
