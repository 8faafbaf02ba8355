// Gift-code redemption against an in-process HTTP server on 127.0.0.1: the exact request body and
// its signature, the account id or "unsigned", allowed rewards running and refused ones not, each
// reply's notice, and two redemptions with their own nonces and time stamps.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "HotfixGamePlay/Commands/DoGiftCode.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "Main.Runtime/WebRequest/ZarnWebRequestAgentHelper.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <mutex>
#include <stdexcept>

using FrameworkTests::RunFramesUntil;
using HotfixFramework::Runtime::LumoLumoService;
using HotfixGamePlay::Commands::DoGiftCode;
using HotfixGamePlay::Expression::ExpressionCommandResolver;
using Platform::Core::Object;
using Platform::Core::ObjectList;
using Platform::Tasks::Task;

namespace {

// A redemption runs from the command registry through the real web request component to the local
// server, whose handler stores the body and sends the reply set by the test. Rewards in that reply
// are resolved through the same registry, where recording commands wait for them, and the outcome
// appears as a notice. Clock, random source and notifier are replaced, which makes whole bodies
// and signatures comparable. The handler runs on a server thread, so the bodies, the reply and the
// log lines are shared under one mutex.
constexpr const char* kClientId = "abcdefghij12345678";

// The stand-in of the item command: records its argument lists; 666 fails it.
class RecordingReceiveItem : public HotfixGamePlay::Expression::CommandResolver
{
public:
    std::vector<ObjectList> Calls;
    Task<Object> Resolve(std::string, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr) override
    {
        // Recorded before the check below, so a call that fails is counted too.
        Calls.push_back(args ? *args : ObjectList{});
        if (!Calls.back().empty() && Calls.back()[0] == Object(666.0)) {
            throw std::runtime_error("no such item");
        }
        return Task<Object>::FromResult(Object(true));
    }
};

// Each test gets its own server, account and recorders, so all lists start empty; a test that
// redeems repeatedly clears the ones it compares or counts on their sum.
class DoGiftCodeTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The sink refers to this fixture, so TearDown has to put the previous one back before the
        // fixture is gone.
        m_PreviousSink = Platform::Core::Log::SetSink([this](const Platform::Core::LogEntry& e) {
            std::lock_guard lock(Mutex);
            Logs.push_back(e.Message);
        });
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Platform::Framework::FrameworkRoot::Create();
        auto web = Platform::Framework::FrameworkComponents::Get<Platform::Framework::WebRequestComponent>();
        ASSERT_TRUE(web);
        Main::Runtime::ZarnWebRequestAgentHelper::Install(*web);
        Holder = Platform::Engine::GameObject::Create("Publisher services");
        Account = Holder->AddComponent<LumoLumoService>();
        LumoLumoService::Settings settings;
        settings.ClientId = kClientId;
        // Names under .invalid are reserved and never resolve, so a request that missed the local
        // address set below would fail instead of leaving the machine.
        settings.GiftCodeHost = "gift.invalid";
        // This id is expected back as the character_id of the request.
        settings.Local.ObjectId = "obj-7";
        Account->SetSettings(settings);
        Account->Initialize();

        ExpressionCommandResolver::Reset();
        Command = std::make_shared<DoGiftCode>();
        Command->SetNotifier([this](const std::string& text) { Notices.push_back(text); });
        // Reads the member at each call, so a test can move the time between two redemptions.
        Command->SetClock([this] { return Clock; });
        ExpressionCommandResolver::Register("DoGiftCode", Command);
        ReceiveItem = std::make_shared<RecordingReceiveItem>();
        ExpressionCommandResolver::Register("ReceiveItem", ReceiveItem);
        // Registered and able to run, so when it is not called the allow-list stopped it, not a
        // missing command.
        Forbidden = std::make_shared<RecordingReceiveItem>();
        ExpressionCommandResolver::Register("Forbidden", Forbidden);

        Http.Server.Post(DoGiftCode::kApiPath, [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(Mutex);
            Bodies.push_back(req.body);
            ContentType = req.get_header_value("Content-Type");
            res.status = ReplyStatus;
            res.set_content(ReplyBody, "application/json");
        });
        Http.Start();
        // The address is taken after Start, once the server is listening.
        Account->SetGiftCodeBaseAddressForTests(Http.Url(""));
        // Hands out only queued numbers, which fixes the nonce and shows how many were drawn.
        Script = std::make_shared<Platform::Core::ScriptedRandom>();
        Platform::Core::Random::SetDefault(Script);
    }
    void TearDown() override
    {
        // Stopped first, so no handler can touch the members while the rest is taken down.
        Http.Stop();
        // Later tests must not draw from this test's script.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        ExpressionCommandResolver::Reset();
        Command = nullptr;
        Account = nullptr;
        Holder = nullptr;
        FrameworkTest::TearDown();
        // Restored last, so lines logged during the teardown still reach the capture.
        Platform::Core::Log::SetSink(m_PreviousSink);
    }
    // Runs "DoGiftCode" through the registry until it has finished.
    void Redeem(const std::string& code, int nonce = 123)
    {
        // Queued before the command starts, which draws one number per redemption; 123 becomes the
        // nonce "MTIz".
        Script->QueueInt(nonce);
        auto task = ExpressionCommandResolver::Resolve("DoGiftCode", code, nullptr, nullptr);
        ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsSucceeded());
        // The result is null for refused codes as well, so tests tell success from failure by the
        // notice.
        EXPECT_TRUE(task.Result().IsNull());
    }
    // Stays in force for every later request until it is replaced.
    void Reply(int status, std::string body)
    {
        std::lock_guard lock(Mutex);
        ReplyStatus = status;
        ReplyBody = std::move(body);
    }
    bool Logged(const std::string& part)
    {
        std::lock_guard lock(Mutex);
        for (const auto& line : Logs) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    FrameworkTests::LocalHttpServer Http;
    std::mutex Mutex;
    std::vector<std::string> Bodies;
    std::vector<std::string> Logs;
    std::string ContentType;
    int ReplyStatus = 200;
    // An empty reward list counts as a success, so tests that only look at the request need no
    // reply of their own.
    std::string ReplyBody = R"({"content_obj":[]})";
    int32_t Clock = 1700000000;
    std::shared_ptr<Platform::Engine::GameObject> Holder;
    std::shared_ptr<LumoLumoService> Account;
    std::shared_ptr<DoGiftCode> Command;
    std::shared_ptr<RecordingReceiveItem> ReceiveItem;
    std::shared_ptr<RecordingReceiveItem> Forbidden;
    std::shared_ptr<Platform::Core::ScriptedRandom> Script;
    std::vector<std::string> Notices;

private:
    Platform::Core::Log::Sink m_PreviousSink;
};

TEST_F(DoGiftCodeTest, TheBodyIsExactTheSignatureMatchesAndAnAllowedRewardRuns)
{
    Reply(200, R"({"content_obj":[{"name":"ReceiveItem@[1001,2]"},{"name":"ReceiveItem@[\"刀\",1]"}]})");
    // A quote, a backslash and a line break: each must be escaped in the body for it to stay valid
    // JSON.
    Redeem("a\"b\\c\n");
    ASSERT_EQ(Bodies.size(), 1u);
    // sha1("1700000000" + "MTIz" + client id): the nonce is Base64 of "123".
    EXPECT_EQ(Bodies[0], R"({"client_id":"abcdefghij12345678","gift_code":"a\"b\\c\n","character_id":"obj-7",)"
                         R"("nonce_str":"MTIz","timestamp":1700000000,)"
                         R"("sign":"348be971b6f295e11b685f3404dc0c9cacaf3de9"})");
    EXPECT_EQ(ContentType, "application/json");
    ASSERT_EQ(ReceiveItem->Calls.size(), 2u);
    // Whole numbers in a reward arrive as doubles, so the comparison needs 1001.0 rather than an
    // integer.
    EXPECT_EQ(ReceiveItem->Calls[0], (ObjectList{Object(1001.0), Object(2.0)}));
    EXPECT_EQ(ReceiveItem->Calls[1], (ObjectList{Object(std::string("刀")), Object(1.0)}));
    EXPECT_EQ(Notices, std::vector<std::string>{"兑换成功"});
    EXPECT_EQ(Command->CharacterId(), "obj-7");
}

TEST_F(DoGiftCodeTest, WithoutAnAccountTheCharacterIsUnsigned)
{
    Account->Sdk()->Logout();
    Redeem("CODE");
    ASSERT_EQ(Bodies.size(), 1u);
    EXPECT_NE(Bodies[0].find(R"("character_id":"unsigned")"), std::string::npos) << Bodies[0];
    EXPECT_EQ(Notices, std::vector<std::string>{"兑换成功"}) << "an empty reward list still succeeds";
}

TEST_F(DoGiftCodeTest, RewardsOutsideTheAllowListAreRefusedAndTheRedemptionIsNotReportedAsASuccess)
{
    // Of seven rewards only ReceiveItem@[5] is a single literal call of an allowed command. It
    // comes after a refused one, so a refusal skips that reward and does not stop the rest. The j
    // in the raw string delimiter is needed because "(Forbidden@[3])" contains the characters that
    // would end a plain one.
    Reply(200, R"j({"content_obj":[{"name":"Forbidden@[1]"},{"name":"ReceiveItem@[5]"},)j"
               R"j({"name":"ReceiveItem@[\"{$x}\"]"},{"name":"ReceiveItem@[1]&Forbidden@[2]"},)j"
               R"j({"name":"(Forbidden@[3])"},{"name":"ReceiveItem@[[1],2]"},{"name":"ReceiveItem@[1] "}]})j");
    Redeem("CODE");
    EXPECT_TRUE(Forbidden->Calls.empty()) << "a command outside the allow-list never runs";
    ASSERT_EQ(ReceiveItem->Calls.size(), 1u) << "only the literal call runs";
    EXPECT_EQ(ReceiveItem->Calls[0], ObjectList{Object(5.0)});
    // One failure notice for the whole redemption, although one reward did run.
    EXPECT_EQ(Notices, std::vector<std::string>{"兑换请求失败"});
    EXPECT_TRUE(Logged("Gift-code reward refused"));
}

TEST_F(DoGiftCodeTest, EachReplyHasItsNotice)
{
    struct Case
    {
        const char* Name;
        int Status;
        std::string Body;
        std::string Notice;
        // Calls that reached the recorder, the failing one included: with rewards 1, 666 and 3 it
        // sees 1 and 666, so the count is 2.
        size_t Rewards;
    };
    // Success needs the reward list, not just status 200, and a code or msg field beside the list
    // changes nothing. A refusal's own message is shown with its angle brackets widened, so tags
    // in it appear as text instead of formatting the notice.
    const std::vector<Case> cases = {
        {"empty list", 200, R"({"content_obj":[]})", "兑换成功", 0},
        {"a success that looks like a game server's refusal", 200,
         R"({"code":0,"msg":"ok","content_obj":[{"name":"ReceiveItem@[1]"}]})", "兑换成功", 1},
        {"refusal with a message", 400, R"({"message":"<color=red>已使用</color><b>x</b>"})",
         "＜color=red＞已使用＜/color＞＜b＞x＜/b＞", 0},
        {"refusal without a message", 403, R"({"error":1})", "兑换请求失败", 0},
        {"success without a list", 200, R"({"message":"ok"})", "兑换请求失败", 0},
        {"not JSON", 500, "Internal error", "兑换请求失败", 0},
        {"not an object", 200, "[1]", "兑换请求失败", 0},
        {"a reward without a name stops the rest", 200,
         R"({"content_obj":[{"name":"ReceiveItem@[1]"},{"nome":1},{"name":"ReceiveItem@[2]"}]})", "兑换请求失败", 1},
        {"a failing reward stops the rest", 200,
         R"({"content_obj":[{"name":"ReceiveItem@[1]"},{"name":"ReceiveItem@[666]"},{"name":"ReceiveItem@[3]"}]})",
         "兑换请求失败", 2},
    };
    for (const auto& c : cases) {
        Notices.clear();
        ReceiveItem->Calls.clear();
        Reply(c.Status, c.Body);
        Redeem("CODE");
        EXPECT_EQ(Notices, std::vector<std::string>{c.Notice}) << c.Name;
        EXPECT_EQ(ReceiveItem->Calls.size(), c.Rewards) << c.Name;
    }
}

TEST_F(DoGiftCodeTest, NoServiceReachedOrNoHostConfiguredIsARequestFailure)
{
    FrameworkTests::ResettingListener reset;
    Account->SetGiftCodeBaseAddressForTests(reset.Url(""));
    Redeem("CODE");
    EXPECT_EQ(Notices, std::vector<std::string>{"兑换请求失败"});

    Notices.clear();
    Account->SetGiftCodeBaseAddressForTests("");
    auto settings = Account->GetSettings();
    settings.GiftCodeHost.clear();
    Account->SetSettings(settings);
    Account->Initialize();
    // Resolved directly and checked without running a frame: with no host the command must give up
    // before it sends anything, so no nonce is queued either.
    auto task = ExpressionCommandResolver::Resolve("DoGiftCode", "CODE", nullptr, nullptr);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(Notices, std::vector<std::string>{"兑换请求失败"});
    EXPECT_TRUE(Logged("no gift-code host is configured"));
    // Covers both halves of the test: neither attempt reached the local server.
    EXPECT_TRUE(Bodies.empty());
}

TEST_F(DoGiftCodeTest, TwoRedemptionsDrawTheirOwnNoncesAndTimeStamps)
{
    Redeem("FIRST", 7);
    Clock = 1700000009;
    Redeem("SECOND", 999);
    ASSERT_EQ(Bodies.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto body = nlohmann::json::parse(Bodies[i]);
        const std::string nonce = body["nonce_str"];
        const int32_t timestamp = body["timestamp"];
        std::string expected;
        // Recomputed from the fields of the same body, so a signature made with the other
        // redemption's nonce or time would not match.
        DoGiftCode::Sha1Hex(std::to_string(timestamp) + nonce + kClientId, expected);
        EXPECT_EQ(body["sign"], expected) << i;
    }
    // The nonce is the number's decimal text in Base64: "7" is one byte and needs two padding
    // signs, "999" is three bytes and needs none.
    EXPECT_EQ(nlohmann::json::parse(Bodies[0])["nonce_str"], "Nw==");
    EXPECT_EQ(nlohmann::json::parse(Bodies[1])["nonce_str"], "OTk5");
    EXPECT_EQ(nlohmann::json::parse(Bodies[0])["timestamp"], 1700000000);
    EXPECT_EQ(nlohmann::json::parse(Bodies[1])["timestamp"], 1700000009);
    // Two numbers were queued and both are used up, so each redemption drew exactly one.
    EXPECT_EQ(Script->PendingInts(), 0u);
}

// Checks the text helpers directly, with no server, account or framework running.
TEST(DoGiftCodeTexts, SignatureNonceEscapingAndTheRewardCheck)
{
    auto command = std::make_shared<DoGiftCode>();
    // The same nonce, client id and time as in the exact-body test, so both must give the same
    // signature.
    command->SetSigningInputs("MTIz", kClientId);
    EXPECT_EQ(command->GetSign(1700000000), "348be971b6f295e11b685f3404dc0c9cacaf3de9");
    EXPECT_EQ(DoGiftCode::MakeNonce(0), "MA==");
    EXPECT_EQ(DoGiftCode::MakeNonce(123), "MTIz");
    EXPECT_EQ(DoGiftCode::MakeNonce(999), "OTk5");
    EXPECT_EQ(DoGiftCode::EscapeRichText("a<b>c"), "a＜b＞c");
    EXPECT_EQ(DoGiftCode::BuildBody("c", "\x01", "u", "n", -5, "s"),
              R"({"client_id":"c","gift_code":"\u0001","character_id":"u","nonce_str":"n","timestamp":-5,"sign":"s"})");
    for (const char* ok : {"ReceiveItem@[1001,2]", "ReceiveItem@[]", "ReceiveItem@[\"刀\",1.5]"}) {
        // No value means the reward is accepted; an empty argument list is fine.
        EXPECT_EQ(DoGiftCode::CheckReward(ok), std::nullopt) << ok;
    }
    // The name is case-sensitive and must be followed directly by @ and one bracketed list. Joined
    // calls, objects, booleans, and texts with parentheses or a {$...} placeholder are refused
    // even under the allowed name.
    for (const char* bad : {"ReceiveItem", "@[1]", "Other@[1]", "ReceiveItem @[1]", "ReceiveItem@1",
                            "ReceiveItem@[1]|ReceiveItem@[2]", "ReceiveItem@[{\"a\":1}]", "ReceiveItem@[true]",
                            "ReceiveItem@[\"a(b)\"]", "ReceiveItem@[\"{$key}\"]", "receiveitem@[1]"}) {
        EXPECT_NE(DoGiftCode::CheckReward(bad), std::nullopt) << bad;
    }
}

} // namespace
