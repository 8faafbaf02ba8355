// Web requests against a local server: success, HTTP errors, a reset connection, a time-out, a
// large body, queueing on one agent, the request kinds, and what is refused.
#include "../FrameworkTestSupport.h"
#include "LocalHttpServer.h"

#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

using namespace Platform::Framework;
using FrameworkTests::RunFramesUntil;
using Platform::Core::Object;
using testing::HasSubstr;

namespace {

struct Result
{
    int SerialId;
    bool Ok;
    std::string Text; // the body, or the error message
    Object UserData;
    std::string ContentLength;
};

class WebRequestComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::Create();
        Web = FrameworkComponents::Get<WebRequestComponent>();
        ASSERT_TRUE(Web);
        auto events = FrameworkComponents::Get<EventComponent>();
        events->Subscribe(WebRequestSuccessEventArgs::EventId,
                          EventHandler(this, "ok", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              const auto& a = static_cast<const WebRequestSuccessEventArgs&>(e);
                              Results.push_back({a.SerialId, true, std::string(a.Bytes.begin(), a.Bytes.end()),
                                                 a.UserData, a.GetResponseHeader("content-length")});
                          }));
        events->Subscribe(WebRequestFailureEventArgs::EventId,
                          EventHandler(this, "fail", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              const auto& a = static_cast<const WebRequestFailureEventArgs&>(e);
                              Results.push_back({a.SerialId, false, a.ErrorMessage, a.UserData, {}});
                          }));
    }
    bool waitFor(size_t count, double seconds = 10.0)
    {
        return RunFramesUntil([&] { return Results.size() >= count; }, seconds);
    }

    FrameworkTests::LocalHttpServer Http;
    std::shared_ptr<WebRequestComponent> Web;
    std::vector<Result> Results;
};

TEST_F(WebRequestComponentTest, SuccessAndHttpErrorsAreEventsWithTheirUserData)
{
    Http.Server.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("你好", "text/plain"); });
    Http.Server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"code":500})", "application/json");
    });
    Http.Start();
    int ok = Web->AddWebRequest(Http.Url("/hello"), "tag", 0, Object(5));
    int missing = Web->AddWebRequest(Http.Url("/nothing"), "tag", 0, Object("x"));
    int broken = Web->AddWebRequest(Http.Url("/broken"));
    ASSERT_TRUE(waitFor(3));
    ASSERT_EQ(Results[0].SerialId, ok);
    EXPECT_TRUE(Results[0].Ok);
    EXPECT_EQ(Results[0].Text, "你好");
    EXPECT_EQ(Results[0].UserData, Object(5));
    EXPECT_EQ(Results[1].SerialId, missing);
    EXPECT_FALSE(Results[1].Ok);
    EXPECT_EQ(Results[1].Text, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(Results[1].UserData, Object("x"));
    EXPECT_EQ(Results[2].SerialId, broken);
    EXPECT_THAT(Results[2].Text, HasSubstr("500"));
    EXPECT_EQ(Web->FreeAgentCount(), 1);
}

TEST_F(WebRequestComponentTest, AResetConnectionFails)
{
    FrameworkTests::ResettingListener reset;
    Web->AddWebRequest(reset.Url("/x"));
    ASSERT_TRUE(waitFor(1));
    EXPECT_FALSE(Results[0].Ok);
    EXPECT_FALSE(Results[0].Text.empty());
    EXPECT_GE(reset.Accepted.load(), 1);
}

TEST_F(WebRequestComponentTest, ASlowServerHitsTheTimeout)
{
    FrameworkTests::ReplyGate gate;
    FrameworkTests::ScopeExit stop([&] {
        gate.Open();
        Http.Stop();
    });
    Http.Server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait(3);
        res.set_content("late", "text/plain");
    });
    Http.Start();
    Web->SetTimeout(0.3f);
    Web->AddWebRequest(Http.Url("/slow"));
    ASSERT_TRUE(waitFor(1, 5.0));
    EXPECT_FALSE(Results[0].Ok);
    EXPECT_THAT(Results[0].Text, HasSubstr("Timeout"));
    gate.Open();
}

TEST_F(WebRequestComponentTest, ABodyLargerThanTenMegabytesArrivesWhole)
{
    std::string big(12 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>('a' + (i * 7919) % 26);
    }
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Server.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/octet-stream");
    });
    Http.Start();
    Web->AddWebRequest(Http.Url("/big"));
    ASSERT_TRUE(waitFor(1, 20.0));
    ASSERT_TRUE(Results[0].Ok) << Results[0].Text;
    EXPECT_EQ(Results[0].Text.size(), big.size());
    EXPECT_TRUE(Results[0].Text == big);
}

TEST_F(WebRequestComponentTest, QueuedRequestsRunOneAtATimeOnOneAgentByPriority)
{
    std::mutex m;
    std::vector<std::string> seen;
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Server.Get(R"(/q/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(m);
            seen.push_back("start " + req.matches[1].str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        {
            std::lock_guard lock(m);
            seen.push_back("end " + req.matches[1].str());
        }
        res.set_content(req.matches[1].str(), "text/plain");
    });
    Http.Start();
    ASSERT_EQ(Web->AgentCount(), 1);
    int first = Web->AddWebRequest(Http.Url("/q/first"));
    Platform::Engine::Engine::StepFrame();
    // The first request has its agent; priority orders the ones that wait.
    int low = Web->AddWebRequest(Http.Url("/q/low"), "", 0);
    int high = Web->AddWebRequest(Http.Url("/q/high"), "", 5);
    Platform::Engine::Engine::StepFrame();
    EXPECT_EQ(Web->WorkingAgentCount(), 1);
    EXPECT_EQ(Web->WaitingTaskCount(), 2);
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(Results[0].SerialId, first);
    EXPECT_EQ(Results[1].SerialId, high);
    EXPECT_EQ(Results[2].SerialId, low);
    std::lock_guard lock(m);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start first", "end first", "start high", "end high", "start low", "end low"}));
}

TEST_F(WebRequestComponentTest, PostsFormsHeadAndExtraHeaders)
{
    Http.Server.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("raw:" + req.body, "text/plain");
    });
    Http.Server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        auto file = req.get_file_value("save");
        res.set_content("form:" + req.get_file_value("name").content + ":" + file.filename + ":" + file.content,
                        "text/plain");
    });
    Http.Server.Get("/head", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1234, 'x'), "text/plain");
    });
    Http.Server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("header:" + req.get_header_value("X-Token"), "text/plain");
    });
    Http.Start();
    Web->SetAgentCount(4);
    Web->AddWebRequest(Http.Url("/raw"), std::vector<uint8_t>{'a', '=', '1', '&', 0xe4, 0xbd, 0xa0});
    auto form = std::make_shared<WebForm>();
    form->AddField("name", "slot1");
    form->AddBinaryData("save", {'d', 'a', 't', 'a'}, "slot1.sav");
    Web->AddWebRequest(Http.Url("/form"), std::shared_ptr<const WebForm>(form));
    HttpRequest head;
    head.Uri = Http.Url("/head");
    head.Method = HttpMethod::Head;
    Web->AddWebRequest(head);
    HttpRequest withHeader;
    withHeader.Uri = Http.Url("/header");
    withHeader.Headers = {{"X-Token", "abc 123"}};
    Web->AddWebRequest(withHeader);
    ASSERT_TRUE(waitFor(4));
    std::map<int, Result> bySerial;
    for (const auto& r : Results) {
        ASSERT_TRUE(r.Ok) << r.Text;
        bySerial[r.SerialId] = r;
    }
    EXPECT_EQ(bySerial[1].Text, "raw:a=1&\xe4\xbd\xa0");
    EXPECT_EQ(bySerial[2].Text, "form:slot1:slot1.sav:data");
    EXPECT_EQ(bySerial[3].Text, "");
    EXPECT_EQ(bySerial[3].ContentLength, "1234");
    EXPECT_EQ(bySerial[4].Text, "header:abc 123");
}

TEST_F(WebRequestComponentTest, RefusedAddressesAndHeadersThrow)
{
    const std::vector<std::string> addresses = {
        "ftp://127.0.0.1/x",   "gopher://127.0.0.1/", "127.0.0.1/x", "", "http://127.0.0.1/a\r\nHost: evil",
        "http://127.0.0.1/a b"};
    for (const auto& uri : addresses) {
        EXPECT_THROW(Web->AddWebRequest(uri), std::invalid_argument) << uri;
    }
    const std::vector<std::pair<std::string, std::string>> headers = {{"X-A", "1\r\nX-Injected: 1"},
                                                                      {"X-A", "1\nX"},
                                                                      {"X-A", std::string("1\0X", 3)},
                                                                      {"X-A\r\nX-B", "1"},
                                                                      {"X A", "1"},
                                                                      {"X-A:", "1"},
                                                                      {"", "1"}};
    for (const auto& h : headers) {
        HttpRequest r;
        r.Uri = "http://127.0.0.1/";
        r.Headers = {h};
        EXPECT_THROW(Web->AddWebRequest(r), std::invalid_argument) << h.first << ": " << h.second;
    }
    EXPECT_EQ(Web->WaitingTaskCount(), 0);
}

TEST_F(WebRequestComponentTest, LocalFilesAreReadAndRemovedRequestsReportNothing)
{
    Write("data/local.txt", "local bytes");
    Web->AddWebRequest("file://" + (Dir() / "data" / "local.txt").string());
    Web->AddWebRequest("FILE://localhost" + (Dir() / "data" / "missing.txt").string());
    ASSERT_TRUE(waitFor(2));
    EXPECT_TRUE(Results[0].Ok);
    EXPECT_EQ(Results[0].Text, "local bytes");
    EXPECT_FALSE(Results[1].Ok);

    Results.clear();
    int removed = Web->AddWebRequest("file://" + (Dir() / "data" / "local.txt").string(), "drop");
    int kept = Web->AddWebRequest("file://" + (Dir() / "data" / "local.txt").string(), "keep");
    EXPECT_TRUE(Web->GetWebRequestInfo(removed).has_value());
    EXPECT_EQ(Web->RemoveWebRequests("drop"), 1);
    EXPECT_FALSE(Web->RemoveWebRequest(removed));
    ASSERT_TRUE(waitFor(1));
    Platform::Engine::Engine::Run(3);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].SerialId, kept);
}

} // namespace
