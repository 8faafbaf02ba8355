// Gift-code redemption: the signed request, the reply and the allow-listed rewards.
#include "HotfixGamePlay/Commands/DoGiftCode.h"

#include "HotfixFramework.Runtime/Awaitable/AwaitableExtensions.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// Until the notices exist, the outcome is a log line; showing it is this one call:
// HotfixFramework::Runtime::UIExtension::OpenToast(text, DoGiftCode::kNoticeMs, false, false).
// The player sees the outcome as a toast (a log line without a UI).
void defaultNotice(const std::string& text)
{
    HotfixFramework::Runtime::UIExtension::ShowToast(text, DoGiftCode::kNoticeMs);
}

int32_t systemSeconds()
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The same 32-bit value goes into both the signature and the body, so the two agree whatever
    // the truncation does.
    return static_cast<int32_t>(seconds); // truncated to 32 bits, as the service expects
}

// A reward text in a log line: at most 200 bytes of it.
std::string shown(std::string_view text)
{
    return text.size() <= 200 ? std::string(text) : std::string(text.substr(0, 200)) + "...";
}

} // namespace

// The notice and the clock are held as callables, so the rest of the class reaches the toast and
// the system time only through these two members.
DoGiftCode::DoGiftCode() : m_Notifier(defaultNotice), m_Clock(systemSeconds)
{
}

Task<Object> DoGiftCode::Resolve(std::string arg, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr)
{
    // The coroutine gets an owning pointer because a suspended member function would hold only a
    // bare `this`. The command must therefore be owned by a shared_ptr already, or
    // shared_from_this throws.
    return resolve(std::static_pointer_cast<DoGiftCode>(shared_from_this()), std::move(arg));
}

// Yields null on every path that returns; the player learns the outcome through the notifier, not
// through the result.
Task<Object> DoGiftCode::resolve(std::shared_ptr<DoGiftCode> self, std::string code)
{
    auto service = HotfixFramework::Runtime::GameEntry::LumoLumo();
    if (!service) {
        self->onRequestError("there is no publisher account service");
        co_return Object();
    }
    const std::string base = service->GiftCodeBaseAddress();
    if (base.empty()) {
        self->onRequestError("no gift-code host is configured (LumoLumoService \"GiftCodeHost\")");
        co_return Object();
    }
    // A failure of the account look-up fails the command (the settings menu does not await it; the
    // unobserved failure is logged).
    auto id = co_await service->GetCurrentUserObjectID();
    // These fields are set after the look-up and read by SendGiftApi before it first suspends.
    // Keep awaits out of this stretch: another redemption on the same object could otherwise
    // overwrite them between the signing and the building of the body.
    self->characterId = id ? *id : kUnsigned;
    // The number drawn is 0 to 999, the upper bound being left out.
    self->nonceStr = MakeNonce(Platform::Core::Random::Default().Range(0, 1000));
    self->clientId = service->GetSettings().ClientId;
    self->apiUrl = base + kApiPath;
    co_await self->SendGiftApi(std::move(code));
    co_return Object();
}

Task<void> DoGiftCode::SendGiftApi(std::string code)
{
    // The clock is read once. The timestamp that is signed has to be the one sent, and a second
    // reading could fall in the next second.
    const int32_t timestamp = m_Clock();
    const std::string sign = GetSign(timestamp);
    // This method is not a coroutine itself. It copies the address and the finished body into
    // `send`, which then no longer depends on the request fields.
    return send(std::static_pointer_cast<DoGiftCode>(shared_from_this()), apiUrl,
                BuildBody(clientId, code, characterId, nonceStr, timestamp, sign));
}

Task<void> DoGiftCode::send(std::shared_ptr<DoGiftCode> self, std::string apiUrl, std::string body)
{
    std::shared_ptr<HotfixFramework::Runtime::WebResult> result;
    try {
        auto web = HotfixFramework::Runtime::GameEntry::WebRequest();
        if (!web) {
            // Thrown inside the try so that a missing component ends in the same failure notice as
            // a request that breaks while it is awaited.
            throw std::runtime_error("there is no web-request component");
        }
        HotfixFramework::Runtime::AwaitableExtensions::SubscribeEvent();
        Platform::Framework::HttpRequest request;
        request.Uri = apiUrl;
        request.Method = Platform::Framework::HttpMethod::Post;
        request.Body.assign(body.begin(), body.end());
        request.Headers = {{"Content-Type", "application/json"}};
        result = co_await HotfixFramework::Runtime::AwaitableExtensions::AddWebRequestAsync(*web, std::move(request),
                                                                                            Object());
    } catch (const std::exception& e) {
        self->onRequestError(std::string("the request could not be sent: ") + e.what());
        co_return;
    }
    // The request succeeded when a reply arrived with a success status. The game servers' reply
    // convention ("code" and "msg") that the agent helper applies is not this service's: a reply it
    // refused still counts by its status.
    const auto& bytes = result->Bytes ? *result->Bytes : result->ErrorBytes;
    // Status 200 with IsError set and a non-empty error body counts as success here; status 404
    // does not, and neither does a 200 whose error body is empty.
    const bool refusedByConvention =
        result->IsError && result->StatusCode >= 200 && result->StatusCode < 400 && !result->ErrorBytes.empty();
    const bool succeeded = (!result->IsError && result->Bytes.has_value()) || refusedByConvention;
    if (!succeeded) {
        // Only logged, with no return: a refusal may carry a JSON "message" for the player, which
        // evaluate looks for.
        Platform::Core::Log::Warning("Gift-code request failed: " + result->ErrorMessage);
    }
    self->evaluate(std::string(bytes.begin(), bytes.end()), succeeded);
}

void DoGiftCode::evaluate(const std::string& replyText, bool requestSucceeded)
{
    nlohmann::json reply;
    try {
        reply = Platform::Core::JsonText::Parse(replyText);
    } catch (const nlohmann::json::exception&) {
        // Covers failed requests as well, so a connection that brought no bytes is reported as a
        // missing reply.
        onRequestError(replyText.empty() ? "no reply arrived" : "the reply is not JSON");
        return;
    }
    if (!reply.is_object()) {
        onRequestError("the reply is not a JSON object");
        return;
    }
    // A failed request never reaches the reward list, even if its body holds one.
    if (!requestSucceeded) {
        const auto message = reply.find("message");
        if (message == reply.end() || !message->is_string()) {
            onRequestError("the refusal has no \"message\" text");
            return;
        }
        // The text comes from the service and is shown as it is worded, so angle brackets are
        // replaced to keep the toast from reading them as markup.
        notify(EscapeRichText(message->get<std::string>()));
        return;
    }
    const auto rewards = reply.find("content_obj");
    if (rewards == reply.end() || !rewards->is_array()) {
        onRequestError("the reply has no \"content_obj\" list");
        return;
    }
    bool refused = false;
    for (const auto& element : *rewards) {
        const auto name = element.is_object() ? element.find("name") : element.end();
        if (!element.is_object() || name == element.end() || !name->is_string()) {
            // The rewards before this one stay granted; the rest are not run.
            onRequestError("a reward of the reply has no \"name\" text");
            return;
        }
        const std::string reward = name->get<std::string>();
        // The text is checked before it is executed, and the same policy is handed to the executor
        // as well, so the allow-list applies at both points.
        if (auto why = CheckReward(reward)) {
            Platform::Core::Log::Warning("Gift-code reward refused (" + *why + "): " + shown(reward));
            refused = true;
            // A refused reward does not stop the later ones. With three rewards and the second
            // refused, the first and third still run, but the closing notice is the failure text.
            continue;
        }
        const Object value = Expression::ExpressionHelper::ExecuteExpression(reward, nullptr, RewardPolicy());
        if (const auto* task = Expression::TaskObject::Unbox(value)) {
            // Only a task that has already failed can be reported here. One still running is
            // counted as granted, and the closing notice does not wait for it.
            if (task->IsCompleted() && !task->IsSucceeded()) {
                std::string what = "unknown error";
                // Result() is called only to rethrow the stored failure and get at its text; an
                // exception not derived from std::exception leaves "unknown error".
                try {
                    (void)task->Result();
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                onRequestError("the reward " + shown(reward) + " failed: " + what);
                return;
            }
            if (!task->IsCompleted()) {
                task->Forget(); // not awaited; a later failure is logged
            }
        }
    }
    notify(refused ? kRequestFailed : kRedeemed);
}

// The reason goes to the log alone; the player gets one fixed text whatever went wrong.
void DoGiftCode::onRequestError(const std::string& reason)
{
    Platform::Core::Log::Warning("Gift-code redemption failed: " + reason);
    notify(kRequestFailed);
}

void DoGiftCode::notify(const std::string& text)
{
    // An empty notifier is allowed and simply means no notice.
    if (m_Notifier) {
        m_Notifier(text);
    }
}

std::string DoGiftCode::GetSign(int32_t timestamp) const
{
    std::string hex;
    // The three parts are joined without separators and in this order. With timestamp 1700000000,
    // nonce "Nw==" and client id "abc", the digest is taken over "1700000000Nw==abc". Changing the
    // order or the nonce's form changes the signature.
    Sha1Hex(std::to_string(timestamp) + nonceStr + clientId, hex);
    return hex;
}

void DoGiftCode::Sha1Hex(std::string_view text, std::string& out)
{
    // Sized for the largest digest OpenSSL can produce; SHA-1 fills 20 bytes, which become 40 hex
    // digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("SHA-1 digest failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.clear();
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, in lower case: the byte 0xA7 becomes "a7".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
}

std::string DoGiftCode::BuildBody(const std::string& clientId, const std::string& code, const std::string& characterId,
                                  const std::string& nonce, int32_t timestamp, const std::string& sign)
{
    // ordered_json writes the keys in the order they are added here, where the plain json type
    // would sort them.
    nlohmann::ordered_json body;
    body["client_id"] = clientId;
    body["gift_code"] = code;
    body["character_id"] = characterId;
    body["nonce_str"] = nonce;
    body["timestamp"] = timestamp;
    body["sign"] = sign;
    // Compact; UTF-8 as it is; a broken UTF-8 sequence in a typed code becomes U+FFFD.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DoGiftCode::MakeNonce(int value)
{
    const std::string text = std::to_string(value);
    // Base64 turns each started group of 3 bytes into 4 characters. The value 7 is the one-byte
    // text "7", so 4 * ((1 + 2) / 3) = 4 characters, giving "Nw==".
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    // EVP_EncodeBlock also writes a closing NUL that its return value does not count. It falls on
    // the string's own terminator, so the buffer needs no extra byte.
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string DoGiftCode::EscapeRichText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound for UTF-8, because bytes of multi-byte characters are all 0x80
    // or above and cannot equal '<' or '>'.
    for (char c : text) {
        if (c == '<') {
            out += "\xEF\xBC\x9C"; // U+FF1C FULLWIDTH LESS-THAN SIGN
        } else if (c == '>') {
            out += "\xEF\xBC\x9E"; // U+FF1E FULLWIDTH GREATER-THAN SIGN
        } else {
            out.push_back(c);
        }
    }
    return out;
}

const Expression::ExpressionPolicyPtr& DoGiftCode::RewardPolicy()
{
    // The reward commands the gift-code service sends.
    static const Expression::ExpressionPolicyPtr policy = std::make_shared<const Expression::ExpressionPolicy>(
        "gift-code reward", std::vector<std::string>{"ReceiveItem"});
    return policy;
}

// Gives the reason for a refusal, or nullopt when the reward may run. "ReceiveItem@[100101, 5]"
// splits into the name "ReceiveItem" and the list "[100101, 5]"; the name is on the policy's list
// and both elements are numbers, so nothing is returned.
std::optional<std::string> DoGiftCode::CheckReward(std::string_view reward)
{
    const size_t at = reward.find('@');
    if (at == std::string_view::npos || at == 0) {
        return "not a command call";
    }
    const std::string_view name = reward.substr(0, at);
    for (char c : name) {
        // The cast matters: isalnum is undefined for negative values, which bytes of non-ASCII
        // text can be where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return "not a single command call";
        }
    }
    if (!RewardPolicy()->AllowsCommand(name)) {
        return "command \"" + std::string(name) + "\" is not a reward command";
    }
    const std::string_view rest = reward.substr(at + 1);
    nlohmann::json list;
    try {
        list = Platform::Core::JsonText::Parse(rest);
    } catch (const nlohmann::json::exception&) {
        return "the arguments are not one literal list";
    }
    if (!list.is_array()) {
        return "the arguments are not one literal list";
    }
    for (const auto& element : list) {
        if (element.is_number()) {
            continue;
        }
        // Booleans, null, objects and nested lists all end here, so "[[1]]" is refused although it
        // is valid JSON.
        if (!element.is_string()) {
            return "an argument is neither a number nor a text";
        }
        // No expression characters inside a text: it stays one literal, with no placeholder.
        if (element.get<std::string>().find_first_of("{}()&|@") != std::string::npos) {
            return "an argument text holds expression characters";
        }
    }
    // The list text itself must be plain too (no white space tricks around the operators).
    if (rest.empty() || rest.front() != '[' || rest.back() != ']') {
        // White space that JSON would accept around the list is refused: in "ReceiveItem@ [1]" the
        // rest begins with a space and not with '['.
        return "the arguments are not one literal list";
    }
    return std::nullopt;
}

} // namespace HotfixGamePlay::Commands
