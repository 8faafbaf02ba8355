// The account SDK stand-in.
#include "Platform/Sdk/LocalLumoAccountSdk.h"

#include "Platform/Tasks/PlayerLoop.h"

#include <stdexcept>

namespace Platform::Sdk {

namespace {

class LocalAccount final : public LumoAccount
{
public:
    explicit LocalAccount(std::string objectId) : m_ObjectId(std::move(objectId)) {}
    std::string ObjectId() const override { return m_ObjectId; }

private:
    std::string m_ObjectId;
};

} // namespace

LocalLumoAccountSdk::LocalLumoAccountSdk(LocalAccountAnswers answers) : m_Answers(std::move(answers))
{
}

void LocalLumoAccountSdk::Init(const LumoSdkConfig& config)
{
    m_Config = config;
    m_Inited = true;
    m_Account = m_Answers.SignedIn ? std::make_shared<LocalAccount>(m_Answers.ObjectId) : nullptr;
}

void LocalLumoAccountSdk::SetAntiAddictionCallback(AntiAddictionCallback callback)
{
    m_Callback = std::move(callback);
}

void LocalLumoAccountSdk::requireInited(const char* operation) const
{
    if (!m_Inited) {
        throw std::logic_error(std::string("publisher SDK: ") + operation + " before the SDK was started");
    }
}

Platform::Tasks::Task<LumoAccountPtr> LocalLumoAccountSdk::GetCurrentAccount()
{
    requireInited("GetCurrentAccount");
    return Platform::Tasks::Task<LumoAccountPtr>::FromResult(m_Account);
}

Platform::Tasks::Task<LumoAccountPtr> LocalLumoAccountSdk::LoginWithLumoAccount()
{
    requireInited("LoginWithLumoAccount");
    ++m_LoginCount;
    if (!m_Answers.LoginSucceeds) {
        throw LumoLoginException("publisher SDK: the player did not log in");
    }
    m_Account = std::make_shared<LocalAccount>(m_Answers.ObjectId);
    return Platform::Tasks::Task<LumoAccountPtr>::FromResult(m_Account);
}

void LocalLumoAccountSdk::StartAntiAddiction(const std::string& objectId)
{
    requireInited("StartAntiAddiction");
    ++m_CheckCount;
    m_LastCheckedObjectId = objectId;
    if (m_Answers.AnswersCheck) {
        answerLater(weak_from_this(), m_Answers.AnswerDelayFrames, m_Answers.AntiAddictionCode).Forget();
    }
}

Platform::Tasks::Task<void> LocalLumoAccountSdk::answerLater(std::weak_ptr<LocalLumoAccountSdk> self, int frames,
                                                             int code)
{
    co_await Platform::Tasks::DelayFrame(frames);
    if (auto sdk = self.lock()) {
        sdk->RaiseAntiAddiction(code);
    }
}

void LocalLumoAccountSdk::Logout()
{
    ++m_LogoutCount;
    m_Account = nullptr;
}

void LocalLumoAccountSdk::RaiseAntiAddiction(int code, const std::string& extra)
{
    if (m_Callback) {
        // A copy: the callback may set another one.
        auto callback = m_Callback;
        callback(code, extra);
    }
}

} // namespace Platform::Sdk
