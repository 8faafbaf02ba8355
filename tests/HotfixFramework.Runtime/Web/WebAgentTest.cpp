// The program's web agent against a local server: the "code"/"msg" reply convention, transport
// failures, headers taken from user data, the header shortcuts, and the query-string builder.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "HotfixFramework.Runtime/Web/WebRequestComponentExtension.h"
#include "Main.Runtime/WebRequest/NetData.h"
#include "Main.Runtime/WebRequest/ZarnWebRequestAgentHelper.h"
#include "Platform/Core/Env.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <gmock/gmock.h>

#include <mutex>

using namespace Platform::Framework;
using FrameworkTests::RunFramesUntil;
using HotfixFramework::Runtime::WebRequestComponentExtension;
using Main::Runtime::ZarnWebRequestAgentHelper;
using Platform::Core::Object;

namespace {

// Sends HTTP requests through the WebRequestComponent to a local server and turns the resulting
// success and failure events into Reply records. A test registers its routes, starts the server,
// queues its requests and then runs frames until enough replies have arrived. Replies are matched
// by serial id, since they need not finish in the order they were queued. Handlers run on server
// threads, so what they record is guarded by a mutex. The URL builder and NetData checks work
// without a server.
struct Reply
{
    int SerialId;
    bool Ok;
    std::string Text; // the body, or the error message
};

class WebAgentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::Create();
        Web = FrameworkComponents::Get<WebRequestComponent>();
        // A fatal check, because the next line dereferences the component. The agent helper is
        // installed here, before a test can queue a request.
        ASSERT_TRUE(Web);
        ZarnWebRequestAgentHelper::Install(*Web);
        auto events = FrameworkComponents::Get<EventComponent>();
        events->Subscribe(WebRequestSuccessEventArgs::EventId,
                          EventHandler(this, "ok", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              // The cast relies on the subscription above being made under the
                              // EventId of this same type; the failure handler below works the
                              // same way.
                              const auto& a = static_cast<const WebRequestSuccessEventArgs&>(e);
                              // The body is copied into a string of its own, so the reply does not
                              // depend on the event's lifetime.
                              Replies.push_back({a.SerialId, true, std::string(a.Bytes.begin(), a.Bytes.end())});
                          }));
        events->Subscribe(WebRequestFailureEventArgs::EventId,
                          EventHandler(this, "fail", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              const auto& a = static_cast<const WebRequestFailureEventArgs&>(e);
                              Replies.push_back({a.SerialId, false, a.ErrorMessage});
                          }));
    }
    // Finds the reply for a serial id. The reference points into Replies and is good only until
    // the next event adds an element. If nothing matches, it returns a static record with id -1,
    // so a failed comparison prints "<no reply>".
    const Reply& replyTo(int serialId) const
    {
        for (const auto& r : Replies) {
            if (r.SerialId == serialId) {
                return r;
            }
        }
        static const Reply none{-1, false, "<no reply>"};
        return none;
    }

    FrameworkTests::LocalHttpServer Http;
    std::shared_ptr<WebRequestComponent> Web;
    std::vector<Reply> Replies;
};

TEST_F(WebAgentTest, TheReplyConventionDecidesSuccessAndFailure)
{
    struct Case
    {
        const char* Path;
        int Status;
        const char* Body;
        bool Ok;
        const char* Text; // the body delivered, or the error text
    };
    // A reply fails when its body is a JSON object with both "code" and "msg" and the code is not
    // 200, as with 500 and -3. A missing msg, prose or an array counts as an ordinary body and is
    // delivered unchanged. The HTTP status takes precedence: the 503 fails with its status line
    // although its body says 200.
    const std::vector<Case> cases = {
        {"/ok", 200, R"({"code":200,"msg":"fine","data":[1,2]})", true, R"({"code":200,"msg":"fine","data":[1,2]})"},
        {"/busy", 200, R"({"code":500,"msg":"busy"})", false, "code:500 msg:busy"},
        {"/nomsg", 200, R"({"code":500,"data":"x"})", true, R"({"code":500,"data":"x"})"},
        {"/empty", 200, "", true, ""},
        {"/notjson", 200, "code and msg, but prose", true, "code and msg, but prose"},
        {"/array", 200, R"([{"code":1,"msg":"x"}])", true, R"([{"code":1,"msg":"x"}])"},
        {"/negative", 200, R"({"msg":"gone","code":-3})", false, "code:-3 msg:gone"},
        {"/http", 503, R"({"code":200,"msg":"ok"})", false, "HTTP/1.1 503 Service Unavailable"},
    };
    for (const auto& c : cases) {
        // The case is captured by value, so a handler does not refer to the local table, which is
        // destroyed before the server member of the fixture.
        Http.Server.Get(c.Path, [c](const httplib::Request&, httplib::Response& res) {
            res.status = c.Status;
            res.set_content(c.Body, "application/json");
        });
    }
    Http.Start();
    std::vector<int> serials;
    for (const auto& c : cases) {
        // The ids are stored in case order, so serials[i] belongs to cases[i] in the checks below.
        serials.push_back(Web->AddWebRequest(Http.Url(c.Path)));
    }
    // Fatal if the replies do not all arrive, since the comparisons below would otherwise only
    // report missing ones.
    ASSERT_TRUE(RunFramesUntil([&] { return Replies.size() == cases.size(); }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Reply& r = replyTo(serials[i]);
        EXPECT_EQ(r.Ok, cases[i].Ok) << cases[i].Path;
        EXPECT_EQ(r.Text, cases[i].Text) << cases[i].Path;
    }
}

TEST_F(WebAgentTest, HeadersComeFromAStringDictionaryUserDataOnly)
{
    // Guards seen, which the server threads fill and the test thread reads at the end.
    std::mutex m;
    std::map<std::string, std::vector<std::string>> seen; // path -> the X-* headers it got
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        // The first capture group is the word after /h/, so "/h/dict" files its headers under
        // "dict".
        auto& list = seen[req.matches[1]];
        for (const auto& [name, value] : req.headers) {
            // True only when the name starts with "X-", which leaves out headers the HTTP client
            // adds itself, such as Host.
            if (name.rfind("X-", 0) == 0) {
                list.push_back(name + "=" + value);
            }
        }
        res.set_content("ok", "text/plain");
    };
    Http.Server.Get(R"(/h/(\w+))", record);
    Http.Server.Post(R"(/h/(\w+))", record);
    // Declared after m and seen, so it is destroyed before them. The server therefore stops before
    // the locals its handlers refer to go away, even when the fatal check below leaves the test
    // early.
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Start();

    Web->AddWebRequest(Http.Url("/h/dict"), {}, 0, ZarnWebRequestAgentHelper::HeaderUserData({{"X-Token", "abc"}}));
    // Plain text as user data is not a dictionary and must add no header, even though it spells a
    // header name.
    Web->AddWebRequest(Http.Url("/h/text"), {}, 0, Object("X-Token"));
    auto mixed = std::make_shared<Platform::Core::Env>();
    mixed->Set("X-Token", Object("abc"));
    // The number 3 makes this more than a dictionary of strings. The whole dictionary is then
    // passed over, so X-Token is not sent either.
    mixed->Set("X-Count", Object(3));
    Web->AddWebRequest(Http.Url("/h/mixed"), {}, 0, Object(mixed));
    WebRequestComponentExtension::AddWebRequestWithHeader(*Web, Http.Url("/h/shortcut"), "tag", 2,
                                                          {{"X-B", "2"}, {"X-A", "1"}});
    WebRequestComponentExtension::AddWebRequestWithHeader(*Web, Http.Url("/h/post"), std::vector<uint8_t>{'h', 'i'},
                                                          {{"X-Post", "yes"}});
    // Five requests were queued above; this number must change along with them.
    ASSERT_TRUE(RunFramesUntil([&] { return Replies.size() == 5; }));
    for (const auto& r : Replies) {
        EXPECT_TRUE(r.Ok) << r.Text;
    }
    std::lock_guard lock(m);
    EXPECT_THAT(seen["dict"], testing::ElementsAre("X-Token=abc"));
    EXPECT_THAT(seen["text"], testing::IsEmpty());
    EXPECT_THAT(seen["mixed"], testing::IsEmpty());
    // Compared without order, because the server's header container decides how the two are
    // listed.
    EXPECT_THAT(seen["shortcut"], testing::UnorderedElementsAre("X-A=1", "X-B=2"));
    EXPECT_THAT(seen["post"], testing::ElementsAre("X-Post=yes"));
}

TEST_F(WebAgentTest, AHeaderFromUserDataFollowsTheHeaderRules)
{
    // A carriage return and line feed inside a value would begin a new header line. The call
    // itself must throw, before anything is queued, so no server is started and the waiting count
    // stays 0.
    EXPECT_THROW(WebRequestComponentExtension::AddWebRequestWithHeader(*Web, "http://127.0.0.1:1/x",
                                                                       {{"X-Evil", "a\r\nHost: elsewhere"}}),
                 std::invalid_argument);
    EXPECT_EQ(Web->WaitingTaskCount(), 0);
}

TEST_F(WebAgentTest, JointUrlJoinsInOrderAndEncodesEveryKeyAndValue)
{
    using Dict = WebRequestComponentExtension::StringDictionary;
    struct Case
    {
        // No dictionary leaves the URL as it is, while an empty dictionary still adds the "?".
        std::optional<Dict> Param;
        const char* Expected;
    };
    // Pairs keep the order in which they were given, so y before x stays that way. Encoding works
    // on UTF-8 bytes: 名 becomes %E5%90%8D. A space becomes %20 rather than a plus sign, and - . _
    // ~ stay as they are.
    const std::vector<Case> cases = {
        {Dict{{"x", "1"}, {"y", "2"}}, "a/b?x=1&y=2"},
        {Dict{{"y", "2"}, {"x", "1"}}, "a/b?y=2&x=1"},
        {std::nullopt, "a/b"},
        {Dict{}, "a/b?"},
        {Dict{{"q", "a&b=c#d"}}, "a/b?q=a%26b%3Dc%23d"},
        {Dict{{"名", "值 v"}}, "a/b?%E5%90%8D=%E5%80%BC%20v"},
        {Dict{{"k-._~", "+/?%"}}, "a/b?k-._~=%2B%2F%3F%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebRequestComponentExtension::JointUrl(*Web, "a/b", c.Param), c.Expected);
    }
}

TEST(NetData, ReadsCodeAndMsgOfAJsonObject)
{
    auto data = Main::Runtime::NetData::Read(R"({"code":7,"msg":{"a":1},"more":true})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->code, 7);
    // A msg that is not a string is kept as its JSON text, and further members such as "more" are
    // ignored.
    EXPECT_EQ(data->msg, R"({"a":1})");
    // The code must be present and be a whole number that fits an int. "200" is a string, 1.5 is a
    // fraction, and 4294967296 is 2 to the power 32, beyond the 32-bit range.
    for (const char* text : {"", "{", "[]", R"({"msg":"x"})", R"({"code":"200","msg":"x"})",
                             R"({"code":1.5,"msg":"x"})", R"({"code":4294967296,"msg":"x"})"}) {
        EXPECT_FALSE(Main::Runtime::NetData::Read(text)) << text;
    }
    // A null msg becomes empty text, so nothing follows "msg:".
    EXPECT_EQ(ZarnWebRequestAgentHelper::CheckReplyText(R"({"code":404,"msg":null})"), "code:404 msg:");
}

} // namespace
