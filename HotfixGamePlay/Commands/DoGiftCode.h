// "DoGiftCode": redeems a gift code the player typed (the data text) with the publisher's gift-code
// service: a signed JSON request, then the rewards its reply lists, run as game expressions. The
// reply comes from outside the installation, so the rewards run under an allow-list (ReceiveItem
// with literal arguments only); anything else is refused with a log line. The player-facing outcome
// goes through one notifier ("兑换成功", the server's message with its rich-text tags escaped, or
// "兑换请求失败"). The service's host and the client id are installation settings of the publisher
// account service (LumoLumoService); the scheme and the path are fixed here.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace HotfixGamePlay::Commands {

class DoGiftCode : public Expression::CommandResolver
{
public:
    static constexpr const char* kApiPath = "/api/v1.0/cdk/game/submit-simple";
    static constexpr const char* kUnsigned = "unsigned";
    static constexpr const char* kRedeemed = "兑换成功";
    static constexpr const char* kRequestFailed = "兑换请求失败";
    // How long the notice shows, milliseconds.
    static constexpr int kNoticeMs = 3000;

    using Notifier = std::function<void(const std::string& text)>;
    // Whole seconds since 1970-01-01 00:00 UTC, truncated to 32 bits.
    using Clock = std::function<int32_t()>;

    DoGiftCode();

    // The data text is the code; the argument list and the environment are not used. Always null.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
    // Builds, sends and evaluates one request with the current characterId, nonceStr and clientId
    // (all read before its first wait, so a second redemption does not change this one).
    Platform::Tasks::Task<void> SendGiftApi(std::string code);
    // SHA-1 of timestamp (decimal) + nonceStr + clientId, 40 lower-case hexadecimal digits.
    std::string GetSign(int32_t timestamp) const;
    // The request-failure notice; `reason` goes to the log only.
    void onRequestError(const std::string& reason);

    // The body: {"client_id","gift_code","character_id","nonce_str","timestamp","sign"} in this
    // order, compact, texts with the standard JSON escaping.
    static std::string BuildBody(const std::string& clientId, const std::string& code, const std::string& characterId,
                                 const std::string& nonce, int32_t timestamp, const std::string& sign);
    // Base64 of the UTF-8 decimal text of `value`.
    static std::string MakeNonce(int value);
    // The text with "<" and ">" replaced by their full-width forms, so that no rich-text tag of a
    // server's text is read as markup.
    static std::string EscapeRichText(std::string_view text);
    // Why a reward text is refused; none for "ReceiveItem@[...]" whose list holds only numbers and
    // texts without expression characters.
    static std::optional<std::string> CheckReward(std::string_view reward);
    static const Expression::ExpressionPolicyPtr& RewardPolicy();
    static void Sha1Hex(std::string_view text, std::string& out);

    // The one place the outcome reaches the player (a log line until it shows a notice).
    void SetNotifier(Notifier notifier) { m_Notifier = std::move(notifier); }
    void SetClock(Clock clock) { m_Clock = std::move(clock); }

    const std::string& CharacterId() const { return characterId; }
    const std::string& NonceStr() const { return nonceStr; }
    const std::string& ClientId() const { return clientId; }
    // For the signature of a known nonce and client id.
    void SetSigningInputs(std::string nonce, std::string client)
    {
        nonceStr = std::move(nonce);
        clientId = std::move(client);
    }

private:
    static Platform::Tasks::Task<Platform::Core::Object> resolve(std::shared_ptr<DoGiftCode> self, std::string code);
    static Platform::Tasks::Task<void> send(std::shared_ptr<DoGiftCode> self, std::string apiUrl, std::string body);
    void notify(const std::string& text);
    void evaluate(const std::string& replyText, bool requestSucceeded);

    // The client identifier of the request, taken from the account service's settings.
    std::string clientId;
    std::string characterId;
    std::string nonceStr = "nonce";
    std::string apiUrl;
    Notifier m_Notifier;
    Clock m_Clock;
};

} // namespace HotfixGamePlay::Commands
