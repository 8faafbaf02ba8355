// Web requests against a local server: success, HTTP errors, a reset connection, a time-out, a
// large body, queueing on one agent, the request kinds, what is refused (framing headers, control
// characters, files outside the game's folders), the body cap, file reads that stall, and
// connection reuse.
#include "../FrameworkTestSupport.h"
#include "LocalHttpServer.h"

#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>

using namespace Platform::Framework;
using FrameworkTests::RunFramesUntil;
using Platform::Core::Object;
using testing::HasSubstr;

namespace {

struct Result
{
    // The number AddWebRequest returned, which ties a result to its request when replies come in
    // no fixed order.
    int SerialId;
    bool Ok;
    std::string Text; // the body, or the error message
    Object UserData;
    // The reply's content-length header as text; a failure leaves it empty.
    std::string ContentLength;
};

// The server is not started here, so a test can register its handlers first, and tests on files
// run without one. Http is declared before Web and so is destroyed after it.
class WebRequestComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    // A failed ASSERT in here makes googletest skip the test body, so tests use Web without
    // checking it again.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::Create();
        Web = FrameworkComponents::Get<WebRequestComponent>();
        ASSERT_TRUE(Web);
        auto events = FrameworkComponents::Get<EventComponent>();
        events->Subscribe(WebRequestSuccessEventArgs::EventId,
                          EventHandler(this, "ok", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              // The cast is unchecked: it holds because the handler is subscribed
                              // under this event type's id.
                              const auto& a = static_cast<const WebRequestSuccessEventArgs&>(e);
                              // The body is copied out, so the result stays valid after the
                              // event's arguments are gone. Building the string from two iterators
                              // keeps zero bytes and the full length.
                              Results.push_back({a.SerialId, true, std::string(a.Bytes.begin(), a.Bytes.end()),
                                                 a.UserData, a.GetResponseHeader("content-length")});
                          }));
        events->Subscribe(WebRequestFailureEventArgs::EventId,
                          EventHandler(this, "fail", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              const auto& a = static_cast<const WebRequestFailureEventArgs&>(e);
                              Results.push_back({a.SerialId, false, a.ErrorMessage, a.UserData, {}});
                          }));
    }
    // Steps at least one frame, then goes on until Results holds `count` entries or the time is up
    // (false). It counts the whole list, not new entries, so a test that waits for a second batch
    // must clear Results first.
    bool waitFor(size_t count, double seconds = 10.0)
    {
        return RunFramesUntil([&] { return Results.size() >= count; }, seconds);
    }

    FrameworkTests::LocalHttpServer Http;
    std::shared_ptr<WebRequestComponent> Web;
    std::vector<Result> Results;
};

// The three requests share one agent and, as the queueing test shows, run one after another, so
// results can be compared by position.
TEST_F(WebRequestComponentTest, SuccessAndHttpErrorsAreEventsWithTheirUserData)
{
    Http.Server.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("你好", "text/plain"); });
    // A reply with an error status is a failure even though it has a body; the message must name
    // the status.
    Http.Server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"code":500})", "application/json");
    });
    Http.Start();
    int ok = Web->AddWebRequest(Http.Url("/hello"), "tag", 0, Object(5));
    // No handler matches this path, so httplib itself answers 404 and the error text is the
    // reply's status line.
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
    // The one agent is free again after failures as well as after a success.
    EXPECT_EQ(Web->FreeAgentCount(), 1);
}

// A connection that breaks off must end in a failure event, not in silence until a time-out.
TEST_F(WebRequestComponentTest, AResetConnectionFails)
{
    FrameworkTests::ResettingListener reset;
    Web->AddWebRequest(reset.Url("/x"));
    ASSERT_TRUE(waitFor(1));
    EXPECT_FALSE(Results[0].Ok);
    // The wording of a transport error is left open; the test asks just that there is one.
    EXPECT_FALSE(Results[0].Text.empty());
    EXPECT_GE(reset.Accepted.load(), 1);
}

// The handler holds its reply for up to 3 seconds while the client gives up after 0.3, so the
// failure comes from the client's limit and not from the server.
TEST_F(WebRequestComponentTest, ASlowServerHitsTheTimeout)
{
    FrameworkTests::ReplyGate gate;
    // Declared after the gate, so it runs before the gate is destroyed. The gate opens first
    // because Stop waits for the handler, which would otherwise sit out the rest of its 3 seconds.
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
    // 12 MiB and 7 bytes, 12582919 in all: the odd tail means the body does not end on a round
    // buffer size.
    std::string big(12 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        // 7919 leaves 15 when divided by 26, so the text runs a, p, e, t and so on and repeats
        // after 26 bytes. A lost or misplaced piece shows up unless it shifts the text by a
        // multiple of 26.
        big[i] = static_cast<char>('a' + (i * 7919) % 26);
    }
    // The handler reads `big` by reference, so the server must stop before that string goes, also
    // when an ASSERT leaves the test early.
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Server.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/octet-stream");
    });
    Http.Start();
    Web->AddWebRequest(Http.Url("/big"));
    ASSERT_TRUE(waitFor(1, 20.0));
    ASSERT_TRUE(Results[0].Ok) << Results[0].Text;
    EXPECT_EQ(Results[0].Text.size(), big.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 12 MiB.
    EXPECT_TRUE(Results[0].Text == big);
}

// Handlers note their start and end, so two requests running at once would show as two starts in a
// row.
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
        // Long enough for a second request to overlap, if one were sent, and to keep the first one
        // running while the agent counts are checked below.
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
    // This frame hands the first request to the agent. Without it all three would still be
    // waiting, and the one with priority 5 would go first.
    Platform::Engine::Engine::StepFrame();
    // The first request has its agent; priority orders the ones that wait.
    int low = Web->AddWebRequest(Http.Url("/q/low"), "", 0);
    // Added after `low` but with priority 5 against 0, so it must be served before it.
    int high = Web->AddWebRequest(Http.Url("/q/high"), "", 5);
    Platform::Engine::Engine::StepFrame();
    EXPECT_EQ(Web->WorkingAgentCount(), 1);
    EXPECT_EQ(Web->WaitingTaskCount(), 2);
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(Results[0].SerialId, first);
    EXPECT_EQ(Results[1].SerialId, high);
    EXPECT_EQ(Results[2].SerialId, low);
    // Declared after `stop`, so the lock is released before the server's threads are joined.
    std::lock_guard lock(m);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start first", "end first", "start high", "end high", "start low", "end low"}));
}

// Four requests on four agents finish in no fixed order, so they are checked through a map by
// serial number.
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
    // Also answers the HEAD request: httplib runs the GET handler for it and sends the headers
    // without the body.
    Http.Server.Get("/head", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1234, 'x'), "text/plain");
    });
    Http.Server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("header:" + req.get_header_value("X-Token"), "text/plain");
    });
    Http.Start();
    Web->SetAgentCount(4);
    // A body given as bytes goes out as a POST, since the server has no other handler for this
    // path. The last three bytes are one UTF-8 character and must arrive unchanged.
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
    // The numbers 1 to 4 rely on a fresh framework counting from 1 in the order of the calls
    // above; a request added earlier in this test would shift them.
    EXPECT_EQ(bySerial[1].Text, "raw:a=1&\xe4\xbd\xa0");
    EXPECT_EQ(bySerial[2].Text, "form:slot1:slot1.sav:data");
    EXPECT_EQ(bySerial[3].Text, "");
    // The length the server announced is reported although the body is empty.
    EXPECT_EQ(bySerial[3].ContentLength, "1234");
    EXPECT_EQ(bySerial[4].Text, "header:abc 123");
}

// Refusals are exceptions thrown by AddWebRequest itself, not failure events, so no server and no
// frame is needed here.
TEST_F(WebRequestComponentTest, RefusedAddressesAndHeadersThrow)
{
    // Other schemes, no scheme, an empty address, a line break and a plain space. A line break in
    // the address would end the request line and let the rest pass as a header.
    const std::vector<std::string> addresses = {
        "ftp://127.0.0.1/x",   "gopher://127.0.0.1/", "127.0.0.1/x", "", "http://127.0.0.1/a\r\nHost: evil",
        "http://127.0.0.1/a b"};
    for (const auto& uri : addresses) {
        EXPECT_THROW(Web->AddWebRequest(uri), std::invalid_argument) << uri;
    }
    // A line break in a value would start a header of its own, and a space or colon in a name
    // would change where the name ends. The value with a zero byte is built with its length, 3;
    // without it the string would stop at the zero and be a plain "1".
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
    // A refused request must not stay behind in the queue.
    EXPECT_EQ(Web->WaitingTaskCount(), 0);
}

TEST_F(WebRequestComponentTest, LocalFilesAreReadAndRemovedRequestsReportNothing)
{
    Write("data/local.txt", "local bytes");
    Web->AddWebRequest("file://" + (Dir() / "data" / "local.txt").string());
    // The scheme is matched without regard to case and "localhost" counts as this machine. The
    // file is missing but its folder is allowed, so this is a failure event and not an exception.
    Web->AddWebRequest("FILE://localhost" + (Dir() / "data" / "missing.txt").string());
    ASSERT_TRUE(waitFor(2));
    EXPECT_TRUE(Results[0].Ok);
    EXPECT_EQ(Results[0].Text, "local bytes");
    EXPECT_FALSE(Results[1].Ok);

    // waitFor counts the whole list, so the two earlier results have to go first.
    Results.clear();
    // No frame is stepped between adding and removing, so both requests are still waiting when the
    // tag "drop" takes the first away.
    int removed = Web->AddWebRequest("file://" + (Dir() / "data" / "local.txt").string(), "drop");
    int kept = Web->AddWebRequest("file://" + (Dir() / "data" / "local.txt").string(), "keep");
    EXPECT_TRUE(Web->GetWebRequestInfo(removed).has_value());
    EXPECT_EQ(Web->RemoveWebRequests("drop"), 1);
    // The request is already gone, so removing it by number finds nothing.
    EXPECT_FALSE(Web->RemoveWebRequest(removed));
    ASSERT_TRUE(waitFor(1));
    // Three more frames give a late event of the removed request the chance to show up before the
    // count is checked.
    Platform::Engine::Engine::Run(3);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].SerialId, kept);
}

} // namespace

namespace {

// Packs a text as one gzip member, for replies sent with Content-Encoding: gzip.
std::string gzipOf(const std::string& text)
{
    z_stream z{};
    // 31 is zlib's largest window, 15, plus 16, which asks for a gzip header and trailer in place
    // of the zlib ones.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives an upper limit for the packed size, so the single deflate call below can
    // finish; with a smaller buffer it would not return Z_STREAM_END.
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from the upper limit to the bytes really written.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST_F(WebRequestComponentTest, FramingHeadersAndControlCharactersAreRefused)
{
    std::atomic<int> requests{0};
    Http.Server.Post("/p", [&](const httplib::Request& req, httplib::Response& res) {
        ++requests;
        res.set_content("echo:" + req.get_header_value("X-Name"), "text/plain");
    });
    Http.Start();
    // The first five headers steer the connection or the framing, which the client sets itself,
    // and are refused in whatever case they are written. The rest hold control characters or, with
    // the lone 0x85 byte, invalid UTF-8. The literal ending in \x85 is split before the 2 because
    // a hex escape takes in every hex digit that follows.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Content-Length", "10"},
        {"content-length", "10"},
        {"Transfer-Encoding", "chunked"},
        {"Host", "evil.example"},
        {"CONNECTION", "close"},
        {"X-A", "1\v2"},
        {"X-A", "1\f2"},
        {"X-A", "1\x7f"},
        {"X-A", "1\xc2\x85"
                "2"},
        {"X-A", "latin \x85 byte"},
        {"X-A", "1\x1b[2J"},
    };
    for (const auto& h : refused) {
        HttpRequest r;
        r.Uri = Http.Url("/p");
        r.Method = HttpMethod::Post;
        // 47 bytes against a Content-Length of 10: a server that believed the header would take
        // the other 37 for the start of the next request.
        r.Body = std::vector<uint8_t>(47, 'b');
        r.Headers = {h};
        EXPECT_THROW(Web->AddWebRequest(r), std::invalid_argument) << h.first << ": " << h.second;
    }
    // A multipart part's texts are header values of that part.
    const std::vector<std::array<std::string, 3>> forms = {
        {"f", "a.txt", "text/plain\r\nX-Injected: 1"},
        {"f\r\nX-Injected: 1", "a.txt", "text/plain"},
        {"f", "a\n.txt", "text/plain"},
    };
    for (const auto& f : forms) {
        auto form = std::make_shared<WebForm>();
        // Adding the part does not throw; the refusal is expected from AddWebRequest, when the
        // form is handed over.
        form->AddBinaryData(f[0], {'x'}, f[1], f[2]);
        EXPECT_THROW(Web->AddWebRequest(Http.Url("/p"), std::shared_ptr<const WebForm>(form)), std::invalid_argument)
            << f[0] << " / " << f[1] << " / " << f[2];
    }
    EXPECT_EQ(Web->WaitingTaskCount(), 0);
    // Tabs and UTF-8 text stay allowed.
    HttpRequest fine;
    fine.Uri = Http.Url("/p");
    fine.Method = HttpMethod::Post;
    fine.Headers = {{"X-Name", "镖局\t一"}};
    Web->AddWebRequest(fine);
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(Results[0].Ok) << Results[0].Text;
    EXPECT_EQ(Results[0].Text, "echo:镖局\t一");
    // The one request counted is the last one, so none of the refused ones reached the server.
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(WebRequestComponentTest, TheBodyCapCountsDecompressedBytesAndStopsAnEndlessBody)
{
    // 8 MiB of zeros pack into a few kilobytes, far below the cap of 1 MiB, so a cap on the bytes
    // received would let this body through.
    const std::string bomb = gzipOf(std::string(8u << 20, '\0'));
    // Half the cap once unpacked, to show that a compressed body within the limit still arrives
    // whole.
    const std::string fits = gzipOf(std::string(512u << 10, 'f'));
    std::atomic<bool> stopEndless{false};
    // The flag is set first because Stop waits for the handlers, and the endless one would go on
    // sending for as long as its client reads.
    FrameworkTests::ScopeExit stop([&] {
        stopEndless = true;
        Http.Stop();
    });
    Http.Server.Get("/bomb", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/octet-stream");
    });
    Http.Server.Get("/fits", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(fits, "application/octet-stream");
    });
    Http.Server.Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        // httplib calls this again and again with the number of bytes sent so far. A false from
        // write, when the client has gone, ends the reply.
        res.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
            // Bounded for the test's sake: 256 MiB, or until the client goes.
            if (stopEndless || offset > (256u << 20)) {
                sink.done();
                return true;
            }
            static const std::string piece(64 * 1024, 'e');
            return sink.write(piece.data(), piece.size());
        });
    });
    Http.Start();
    Web->SetAgentCount(3);
    // 1048576 bytes, the number the error messages are searched for below.
    Web->SetMaxBodySize(1u << 20);
    // Long enough that the endless body runs into the cap, not into the time limit.
    Web->SetTimeout(20.0f);
    int bombId = Web->AddWebRequest(Http.Url("/bomb"));
    int endlessId = Web->AddWebRequest(Http.Url("/endless"));
    int fitsId = Web->AddWebRequest(Http.Url("/fits"));
    ASSERT_TRUE(waitFor(3, 20.0));
    std::map<int, Result> bySerial;
    for (const auto& r : Results) {
        bySerial[r.SerialId] = r;
    }
    EXPECT_FALSE(bySerial[bombId].Ok);
    EXPECT_THAT(bySerial[bombId].Text, HasSubstr("1048576"));
    EXPECT_FALSE(bySerial[endlessId].Ok);
    EXPECT_THAT(bySerial[endlessId].Text, HasSubstr("1048576"));
    ASSERT_TRUE(bySerial[fitsId].Ok) << bySerial[fitsId].Text;
    EXPECT_EQ(bySerial[fitsId].Text, std::string(512u << 10, 'f'));
}

TEST_F(WebRequestComponentTest, FileAddressesOutsideTheInstallationAndTheDataFolderAreRefused)
{
    Write("outside.txt", "not yours");
    Write("data/inside.txt", "yours");
    const std::string data = (Dir() / "data").string();
    // The link lies in the allowed folder but points out of it, so a check of the path's text
    // alone would accept it.
    std::filesystem::create_symlink(Dir() / "outside.txt", Dir() / "data" / "link.txt");
    // Besides plain outside paths: dots that climb out, the same dots percent-encoded, a link, a
    // foreign host, an encoded zero byte (which would end the name early for the system) and a
    // query, which a file address may not have here.
    const std::vector<std::string> refused = {
        "file://" + (Dir() / "outside.txt").string(),
        "file:///dev/zero",
        "file:///etc/passwd",
        "file://" + data + "/../outside.txt",
        "file://" + data + "/%2e%2e/outside.txt",
        "file://" + data + "/link.txt",
        "file://elsewhere" + data + "/inside.txt",
        "file://" + data + "/inside.txt%00.png",
        "file://" + data + "/inside.txt?x=1",
    };
    for (const auto& uri : refused) {
        EXPECT_THROW(Web->AddWebRequest(uri), std::invalid_argument) << uri;
    }
    // Dots that stay inside are fine: the path reduces to data/inside.txt, although this test
    // makes no "sub" folder.
    Web->AddWebRequest("file://" + data + "/sub/../inside.txt");
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(Results[0].Ok) << Results[0].Text;
    EXPECT_EQ(Results[0].Text, "yours");
}

TEST_F(WebRequestComponentTest, FileReadsKeepTheirTimeOutAndCapAndDoNotHoldTheFrame)
{
    // A pipe whose writer sends a little and then pauses for seconds.
    const auto fifo = Dir() / "data" / "pipe";
    // Nothing has been written under data yet, so the folder is made here for the pipe.
    std::filesystem::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> release{false};
    std::thread writer([&] {
        int fd = -1;
        // Opening a pipe for writing without blocking fails until a reader has it open, so this
        // tries every 10 ms, for about 3 seconds, until the request starts to read.
        for (int i = 0; i < 300 && fd < 0 && !release; ++i) {
            fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (fd < 0) {
            return;
        }
        (void)!::write(fd, "abc", 3);
        // Keeps the pipe open and silent. Closing it now would give the reader an end of file, and
        // the request would succeed with "abc" instead of timing out.
        for (int i = 0; i < 300 && !release; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    });
    // Sets the flag before joining, so both loops of the writer end soon. The join has to happen
    // on every way out, since destroying a thread that was not joined ends the program.
    FrameworkTests::ScopeExit join([&] {
        release = true;
        writer.join();
    });
    // 2 MiB, twice the cap set below.
    Write("data/big.bin", std::string(2u << 20, 'b'));
    // With two agents the large file need not wait behind the silent pipe.
    Web->SetAgentCount(2);
    Web->SetTimeout(0.3f);
    Web->SetMaxBodySize(1u << 20);
    int pipeId = Web->AddWebRequest("file://" + fifo.string());
    int bigId = Web->AddWebRequest("file://" + (Dir() / "data" / "big.bin").string());
    // Frames go on while the pipe is silent: the read is not on the main thread.
    int frames = 0;
    ASSERT_TRUE(RunFramesUntil(
        [&] {
            ++frames;
            return Results.size() >= 2;
        },
        5.0));
    // The pipe takes 0.3 seconds to time out and a frame here sleeps about half a millisecond, so
    // many frames fit in. A read that blocked the frame would leave just a few.
    EXPECT_GT(frames, 10);
    std::map<int, Result> bySerial;
    for (const auto& r : Results) {
        bySerial[r.SerialId] = r;
    }
    EXPECT_FALSE(bySerial[pipeId].Ok);
    EXPECT_THAT(bySerial[pipeId].Text, HasSubstr("Timeout"));
    EXPECT_FALSE(bySerial[bigId].Ok);
    EXPECT_THAT(bySerial[bigId].Text, HasSubstr("1048576"));
}

TEST_F(WebRequestComponentTest, RequestsToOneServerReuseTheirConnection)
{
    std::mutex m;
    std::set<int> ports;
    // Must come before Start, which otherwise limits a connection to one request.
    Http.KeepAlive(5, 100);
    Http.Server.Get(R"(/r/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(m);
            // The client's port differs between connections open side by side, so the size of this
            // set tells how many were used: five requests over one connection leave one port.
            ports.insert(req.remote_port);
        }
        res.set_content(req.matches[1].str(), "text/plain");
    });
    Http.Start();
    for (int i = 0; i < 5; ++i) {
        Web->AddWebRequest(Http.Url("/r/" + std::to_string(i)));
    }
    ASSERT_TRUE(waitFor(5));
    for (const auto& r : Results) {
        EXPECT_TRUE(r.Ok) << r.Text;
    }
    std::lock_guard lock(m);
    EXPECT_EQ(ports.size(), 1u) << "each request opened a connection of its own";
}

} // namespace
