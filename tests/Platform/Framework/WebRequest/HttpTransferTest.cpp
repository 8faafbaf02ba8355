// The transfer against a local server: a compressed reply is handed over in bounded pieces per
// Poll and capped after decompression, a body sink that throws fails only its own transfer, and
// the redirect rules (https kept, the caller's headers never taken to another origin).
#include "../FrameworkTestSupport.h"
#include "LocalHttpServer.h"

#include "Platform/Framework/WebRequest/HttpRules.h"
#include "Platform/Framework/WebRequest/HttpTransfer.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <mutex>
#include <new>
#include <stdexcept>

using namespace Platform::Framework;
using testing::HasSubstr;

namespace {

// `text` compressed with zlib's windowBits: 31 gzip, 15 zlib-wrapped deflate, -15 raw deflate.
std::string compress(const std::string& text, int windowBits)
{
    // Zero initialisation also leaves the allocator pointers null, which makes zlib use its own.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size for these settings, so a single deflate call with
    // Z_FINISH can end the stream. It has to follow deflateInit2, whose settings it reads.
    std::string out(deflateBound(&z, text.size()), '\0');
    // zlib's input pointer is not const by default, but deflate does not write through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the worst-case buffer down to the bytes really produced. The unused tail would
    // otherwise be sent as part of the reply.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Polls until done, at most `seconds`; records the bytes each Poll handed to the sink.
struct PollRun
{
    // Stays false when the time ran out before the transfer was done.
    bool Finished = false;
    size_t MostInOnePoll = 0;
    size_t Total = 0;
};

class HttpTransferTest : public FrameworkTests::FrameworkTest
{
protected:
    // The sink adds to sinkBytes while Poll runs, so the difference around the call is what that
    // one Poll delivered. It must be the same variable the sink counts in; tests without a sink
    // pass a counter that stays 0 and use Finished alone.
    PollRun run(HttpTransfer& t, size_t& sinkBytes, double seconds = 10.0)
    {
        PollRun r;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            const size_t before = sinkBytes;
            const bool done = t.Poll();
            r.MostInOnePoll = std::max(r.MostInOnePoll, sinkBytes - before);
            if (done) {
                r.Finished = true;
                break;
            }
            // A short pause between polls leaves time for the server to answer without spinning.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        r.Total = sinkBytes;
        return r;
    }

    FrameworkTests::LocalHttpServer Http;
};

TEST_F(HttpTransferTest, ACompressedReplyIsHandedOverInBoundedPiecesAndCappedAfterDecompression)
{
    // 16 MiB of one repeated pattern: a few kilobytes compressed.
    std::string plain(16u << 20, '\0');
    for (size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<char>("escort"[i % 6]);
    }
    // Maps each path to its Content-Encoding and body. Both the zlib-wrapped and the raw form go
    // out as "deflate", so the header alone does not tell the transfer which one it gets.
    const std::map<std::string, std::pair<std::string, std::string>> replies = {
        {"/gzip", {"gzip", compress(plain, 31)}},
        {"/zlib", {"deflate", compress(plain, 15)}},
        {"/raw", {"deflate", compress(plain, -15)}},
    };
    for (const auto& [path, reply] : replies) {
        // Under 100 KiB for 16 MiB of text is a ratio above 160 to 1, so a small network read can
        // inflate to far more than one Poll may hand over.
        ASSERT_LT(reply.second.size(), 100u * 1024) << path;
        Http.Server.Get(path, [reply](const httplib::Request& req, httplib::Response& res) {
            // Checks from the server's side that the client offered the encoding it is about to
            // receive.
            EXPECT_THAT(req.get_header_value("Accept-Encoding"), HasSubstr(reply.first));
            res.set_header("Content-Encoding", reply.first);
            res.set_content(reply.second, "application/octet-stream");
        });
    }
    Http.Start();

    for (const auto& [path, reply] : replies) {
        SCOPED_TRACE(path);
        HttpTransfer t;
        HttpRequest r;
        r.Uri = Http.Url(path);
        // 32 MiB, twice the plain size, so the cap plays no part in this half of the test.
        r.MaxBodyBytes = 32u << 20;
        size_t got = 0;
        bool same = true;
        // Compares each piece with the original at the current offset, which checks content and
        // order without storing the 16 MiB. After one mismatch `same` stays false.
        t.Start(r, [&](const uint8_t* data, size_t size) {
            same = same && std::equal(data, data + size, reinterpret_cast<const uint8_t*>(plain.data()) + got);
            got += size;
            return true;
        });
        PollRun run1 = run(t, got);
        ASSERT_TRUE(run1.Finished);
        ASSERT_TRUE(t.Succeeded()) << t.ErrorMessage();
        EXPECT_EQ(run1.Total, plain.size());
        EXPECT_TRUE(same);
        // Inflating never hands over more than a megabyte in one Poll (one frame).
        EXPECT_LE(run1.MostInOnePoll, HttpTransfer::kMaxBytesPerPoll);
        // Guards the check above: if no bytes arrived during a Poll, the upper limit would hold
        // without proving anything.
        EXPECT_GT(run1.MostInOnePoll, 0u);
    }

    // The cap counts the bytes after decompression: a 4 MiB cap stops the 16 MiB reply.
    HttpTransfer capped;
    HttpRequest r;
    r.Uri = Http.Url("/gzip");
    // The compressed reply is below 100 KiB, so a cap on the bytes received would never trigger
    // here. The message must name the limit, 4194304.
    r.MaxBodyBytes = 4u << 20;
    capped.Start(r);
    size_t none = 0;
    ASSERT_TRUE(run(capped, none).Finished);
    EXPECT_FALSE(capped.Succeeded());
    EXPECT_THAT(capped.ErrorMessage(), HasSubstr(std::to_string(4u << 20)));
    EXPECT_LE(capped.Body().size(), 4u << 20);
}

TEST_F(HttpTransferTest, ABodySinkThatThrowsFailsOnlyItsOwnTransfer)
{
    Http.Server.Get("/x", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(200000, 'x'), "application/octet-stream");
    });
    Http.Start();
    // Both transfers share one session, so an exception escaping from one sink could disturb the
    // other's progress.
    auto session = std::make_shared<HttpSession>();
    // Pairs the text expected in the error message with a function that throws. The last one
    // throws an int, which a handler for std::exception alone would let through.
    const std::vector<std::pair<std::string, std::function<void()>>> throwers = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }},
        {"boom", [] { throw std::runtime_error("boom"); }},
        {"", [] { throw 7; }},
    };
    for (const auto& [what, doThrow] : throwers) {
        SCOPED_TRACE(what.empty() ? "int" : what);
        HttpTransfer bad(session);
        HttpTransfer good(session);
        HttpRequest r;
        r.Uri = Http.Url("/x");
        // The return is never reached; the sink fails at its first piece of data.
        bad.Start(r, [doThrow = doThrow](const uint8_t*, size_t) -> bool {
            doThrow();
            return true;
        });
        good.Start(r);
        bool finished = false;
        // Bounded by rounds: 20000 pauses of 200 microseconds allow at least four seconds before
        // the assertion below fails.
        for (int i = 0; i < 20000 && !finished; ++i) {
            EXPECT_NO_THROW(session->Perform());
            bool badDone = false;
            bool goodDone = false;
            EXPECT_NO_THROW(badDone = bad.Poll());
            EXPECT_NO_THROW(goodDone = good.Poll());
            // Both flags start as false in every round, so a transfer that ended earlier has to
            // keep answering true for the loop to stop.
            finished = badDone && goodDone;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(finished);
        EXPECT_FALSE(bad.Succeeded());
        EXPECT_THAT(bad.ErrorMessage(), HasSubstr(what));
        EXPECT_TRUE(good.Succeeded()) << good.ErrorMessage();
        EXPECT_EQ(good.Body().size(), 200000u);
        // The failed transfer's handle is usable again.
        bad.Start(r);
        for (int i = 0; i < 20000 && !bad.Done(); ++i) {
            session->Perform();
            bad.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(bad.Succeeded()) << bad.ErrorMessage();
    }
}

TEST_F(HttpTransferTest, RedirectRules)
{
    struct Case
    {
        std::string From;
        std::string To;
        // Whether the caller set headers of its own, which ties a redirect to the same origin.
        bool Headers;
        bool Allowed;
    };
    // Going from https to http is refused even without headers. With headers, scheme, host and
    // port must agree after normalising: "A.EXAMPLE:443" equals "a.example" under https, while
    // port 8080 differs from http's default 80. Schemes other than http and https are refused.
    const std::vector<Case> cases = {
        {"https://a.example/x", "http://a.example/y", false, false},
        {"https://a.example/x", "http://b.example/y", false, false},
        {"https://a.example/x", "https://b.example/y", false, true},
        {"https://a.example/x", "https://b.example/y", true, false},
        {"https://a.example/x", "https://a.example/y", true, true},
        {"https://a.example/x", "https://A.EXAMPLE:443/y", true, true},
        {"http://a.example/x", "https://a.example/y", false, true},
        {"http://a.example/x", "http://a.example:8080/y", true, false},
        {"http://a.example/x", "http://a.example/y", true, true},
        {"http://a.example/x", "ftp://a.example/y", false, false},
        {"http://a.example/x", "file:///etc/passwd", false, false},
    };
    for (const auto& c : cases) {
        // CheckRedirect returns a reason when it refuses, so an empty result means allowed.
        EXPECT_EQ(!HttpRules::CheckRedirect(c.From, c.To, c.Headers).has_value(), c.Allowed)
            << c.From << " -> " << c.To << (c.Headers ? " with headers" : "");
    }
}

TEST_F(HttpTransferTest, ARedirectToAnotherOriginDoesNotTakeTheCallersHeaders)
{
    // A second server stands for the other origin. It notes the token of every request that gets
    // through to it.
    FrameworkTests::LocalHttpServer other;
    // The handler runs on a server thread while the test reads the list from its own, so both
    // sides take the lock.
    std::mutex m;
    std::vector<std::string> tokensSeen;
    other.Server.Get("/landing", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        tokensSeen.push_back(req.get_header_value("X-Token"));
        res.set_content("landed", "text/plain");
    });
    other.Start();
    // The target address is built when a request arrives, by which time the other server has been
    // started.
    Http.Server.Get("/away",
                    [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other.Url("/landing")); });
    // A relative target stays on the same origin, so the header may go along; /home echoes it to
    // prove that it did.
    Http.Server.Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/home"); });
    Http.Server.Get("/home", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("home:" + req.get_header_value("X-Token"), "text/plain");
    });
    Http.Start();
    // The handlers refer to locals of this test, but Http belongs to the fixture and outlives
    // them. Declared after those locals, this stops both servers before they are destroyed, even
    // when an assertion returns early.
    FrameworkTests::ScopeExit stop([&] {
        Http.Stop();
        other.Stop();
    });
    struct Case
    {
        std::string Path;
        bool WithHeader;
        bool Ok;
        std::string Body;
    };
    const std::vector<Case> cases = {
        {"/away", true, false, ""},
        {"/away", false, true, "landed"},
        {"/here", true, true, "home:secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path + (c.WithHeader ? " with header" : ""));
        HttpTransfer t;
        HttpRequest r;
        r.Uri = Http.Url(c.Path);
        if (c.WithHeader) {
            r.Headers = {{"X-Token", "secret"}};
        }
        t.Start(r);
        size_t none = 0;
        ASSERT_TRUE(run(t, none).Finished);
        EXPECT_EQ(t.Succeeded(), c.Ok) << t.ErrorMessage();
        if (c.Ok) {
            EXPECT_EQ(std::string(t.Body().begin(), t.Body().end()), c.Body);
        } else {
            // The refusal has to be recognisable as the origin rule and not as some other failed
            // request.
            EXPECT_THAT(t.ErrorMessage(), HasSubstr("another host"));
        }
    }
    std::lock_guard lock(m);
    // A single entry: the redirect without a header arrived, while the one with a header was
    // stopped before any request reached the other server.
    EXPECT_EQ(tokensSeen, (std::vector<std::string>{""}));
}

} // namespace
