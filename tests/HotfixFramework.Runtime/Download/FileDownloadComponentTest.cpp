// File downloads against a local server that can stall, fail, answer 404 and lie about lengths:
// size queries one HEAD at a time with retries and one report, group progress and completion,
// the first failure cancelling the group, file names from hostile addresses, and pooled records.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "HotfixFramework.Runtime/Download/FileDownloadComponent.h"
#include "HotfixFramework.Runtime/Download/FileDownloadManager.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <mutex>

using namespace HotfixFramework::Runtime;
using FrameworkTests::RunFramesUntil;
using Platform::Engine::GameObject;

namespace {

// Runs size queries and group downloads against a local HTTP server whose answer for each file is
// set by a Mode. A test registers files with serveFile, starts a query or group, and steps engine
// frames until the callbacks have filled Sizes or Reports. The server answers on its own threads
// in serve, which counts and logs each request, so the state it shares with the tests is kept
// under Mutex. After the expected report, many tests step some extra frames so that a second,
// unwanted one would show up.
std::string content(size_t size, char seed)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // The pattern repeats every 31 bytes, which does not divide a power-of-two block: 16384
        // leaves a remainder of 16, so a misplaced block changes the content. With seed 'x' the
        // sum passes 127, hence the cast.
        s[i] = static_cast<char>(seed + i % 31);
    }
    return s;
}

std::string readFile(const std::filesystem::path& p)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string, so comparing with non-empty content also proves that it exists.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How the server answers one file.
enum class Mode
{
    Ok,
    NoLength,       // HEAD without "Content-Length"
    BadLength,      // HEAD with "Content-Length: abc"
    NegativeLength, // HEAD with "Content-Length: -5"
    HugeLength,     // HEAD with a length past 64 bits
    HeadFails,      // HEAD 500, GET serves the file
    Fails,          // 500 for both
    NotFound,       // 404 for both
    Lies,           // HEAD and GET claim more bytes than the GET sends
    Stalls,         // HEAD and GET hold back their answer
};

// Success records which of the two callbacks was called; it is not a value taken from the
// arguments.
struct SizeReport
{
    bool Success;
    int SerialId;
    int64_t Length;
    std::string Error;
};

struct DownloadReport
{
    std::string Kind; // "update", "ok", "fail"
    int SerialId;
    int64_t Total;
    int64_t Current;
    std::string Error;
};

class FileDownloadComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Framework::FrameworkRoot::Create();
        Customs = GameObject::Create("Customs");
        // Manager and component go on the same GameObject, because the component looks for its
        // manager there; the last test leaves the manager out and is refused.
        Manager = Customs->AddComponent<FileDownloadManager>();
        Component = Customs->AddComponent<FileDownloadComponent>();
        // This timeout and the download timeout below are far shorter than the 2.0 for which a
        // stalled reply is held, so the client gives up before the server answers.
        Manager->SetHeadStallTimeout(0.3);
        Downloads = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>();
        ASSERT_TRUE(Downloads);
        Downloads->SetTimeout(0.3f);
        Platform::Engine::Engine::StepFrame();
        // httplib also routes HEAD requests to Get handlers, so serve sees both methods and tells
        // them apart by req.method.
        Http.Server.Get(R"(/f/([^/]+))",
                        [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        Http.Start();
    }
    void TearDown() override
    {
        // The gate opens first so that handlers still holding a reply can return. The server then
        // stops before the fixture goes away, since its handlers use this object's members.
        Gate.Open();
        Http.Stop();
        FrameworkTest::TearDown();
    }

    // Runs on the server's threads. Mode and body are copied under the lock and the answer is
    // given without it, so a stalled reply does not block other requests or the counters.
    void serve(const httplib::Request& req, httplib::Response& res)
    {
        const std::string name = req.matches[1];
        const bool head = req.method == "HEAD";
        Mode mode = Mode::Ok;
        std::string body;
        {
            std::lock_guard lock(Mutex);
            (head ? Heads : Gets)[name]++;
            Log.push_back((head ? "HEAD " : "GET ") + name);
            // A name that was never registered is answered as Ok with an empty body.
            mode = Modes.count(name) ? Modes[name] : Mode::Ok;
            body = Files[name];
        }
        if (head) {
            const int now = ++HeadsInFlight;
            MaxHeadsInFlight = std::max(MaxHeadsInFlight.load(), now);
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // would show an overlap
            // The count drops before the mode is looked at, so a HEAD held by Stalls is not
            // counted while it waits. Otherwise a retry after a client timeout would look like an
            // overlap.
            --HeadsInFlight;
        }
        switch (mode) {
        case Mode::Stalls:
            Gate.Wait(2.0);
            res.status = 500;
            return;
        case Mode::Fails:
            res.status = 500;
            return;
        case Mode::NotFound:
            res.status = 404;
            return;
        case Mode::HeadFails:
            if (head) {
                res.status = 500;
                return;
            }
            break;
        case Mode::Lies:
            // Claims twice the bytes it has, then cuts the connection after them.
            res.set_content_provider(body.size() * 2, "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call sends the whole body and the second, now
                                         // at its end, returns false to break the connection: a
                                         // 2000-byte file announces 4000 and delivers 2000. The
                                         // body is captured by value because httplib calls this
                                         // after serve has returned.
                                         if (offset >= body.size()) {
                                             return false;
                                         }
                                         sink.write(body.data() + offset, body.size() - offset);
                                         return true;
                                     });
            return;
        default:
            break;
        }
        // Only HEAD replies are distorted here; a GET for the same modes falls through and gets
        // the complete body.
        if (head && mode != Mode::Ok && mode != Mode::HeadFails) {
            // Chunked: no "Content-Length" unless set below.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                // Ends the chunked reply at once, without any data.
                sink.done();
                return true;
            });
            if (mode == Mode::BadLength) {
                res.set_header("Content-Length", "abc");
            } else if (mode == Mode::NegativeLength) {
                res.set_header("Content-Length", "-5");
            } else if (mode == Mode::HugeLength) {
                res.set_header("Content-Length", "99999999999999999999999");
            }
            return;
        }
        // For a HEAD request httplib sends the length of this body but not the body, which is the
        // normal size answer.
        res.set_content(body, "application/octet-stream");
    }

    void serveFile(const std::string& name, std::string body, Mode mode = Mode::Ok)
    {
        std::lock_guard lock(Mutex);
        Files[name] = std::move(body);
        Modes[name] = mode;
    }
    std::string url(const std::string& name) const { return Http.Url("/f/" + name); }
    // Like gets, this takes the lock because the server may be counting at the same moment. A file
    // nobody asked for gives 0.
    int heads(const std::string& name)
    {
        std::lock_guard lock(Mutex);
        return Heads[name];
    }
    int gets(const std::string& name)
    {
        std::lock_guard lock(Mutex);
        return Gets[name];
    }
    std::filesystem::path folder() const { return Dir() / "data" / "dl"; }

    OnFilesSizeCallback sizeOk()
    {
        return [this](const FileSizeArgs& a) { Sizes.push_back({true, a.SerialId, a.CurrentLength, a.ErrorMessage}); };
    }
    OnFilesSizeCallback sizeFailed()
    {
        return [this](const FileSizeArgs& a) { Sizes.push_back({false, a.SerialId, a.CurrentLength, a.ErrorMessage}); };
    }
    OnFileDownloadEvent on(const char* kind)
    {
        // kind is kept as a bare pointer, so pass a string literal, which lives as long as the
        // program.
        return [this, kind](const FileDownloadArgs& a) {
            Reports.push_back({kind, a.SerialId, a.TotalLength, a.CurrentLength, a.ErrorMessage});
        };
    }
    int addGroup(const std::vector<std::string>& urls)
    {
        // The callbacks are passed in the order success, update, failure.
        return Component->AddFileDownload(urls, folder().string(), on("ok"), on("update"), on("fail"));
    }
    // Everything except an update ends a group, so a well-behaved group brings this to exactly 1.
    size_t ends() const
    {
        size_t n = 0;
        for (const auto& r : Reports) {
            n += r.Kind != "update";
        }
        return n;
    }
    // Steps until the group has reported its end, then a little longer for stray reports.
    void waitForEnd()
    {
        // A failing ASSERT leaves only this helper and the calling test goes on, so check ends()
        // or the last report after the call.
        ASSERT_TRUE(RunFramesUntil([&] { return ends() > 0; }, 10.0));
        for (int i = 0; i < 20; ++i) {
            Platform::Engine::Engine::StepFrame();
        }
    }

    FrameworkTests::LocalHttpServer Http;
    FrameworkTests::ReplyGate Gate;
    std::shared_ptr<GameObject> Customs;
    std::shared_ptr<FileDownloadManager> Manager;
    std::shared_ptr<FileDownloadComponent> Component;
    std::shared_ptr<Platform::Framework::DownloadComponent> Downloads;
    // Guards Files, Modes, Heads, Gets and Log, which the server threads use. Sizes and Reports
    // are filled by callbacks while the test steps frames and are read without it.
    std::mutex Mutex;
    std::map<std::string, std::string> Files;
    std::map<std::string, Mode> Modes;
    std::map<std::string, int> Heads;
    std::map<std::string, int> Gets;
    std::vector<std::string> Log;
    std::atomic<int> HeadsInFlight{0};
    std::atomic<int> MaxHeadsInFlight{0};
    std::vector<SizeReport> Sizes;
    std::vector<DownloadReport> Reports;
};

TEST_F(FileDownloadComponentTest, SizesAreAskedOneAtATimeAndSummedOnceWithUnreadableLengthsAsZero)
{
    serveFile("a.bin", content(100, 'a'));
    serveFile("b.bin", content(250, 'b'));
    serveFile("c.bin", content(7, 'c'));
    serveFile("none.bin", content(40, 'n'), Mode::NoLength);
    serveFile("huge.bin", content(40, 'h'), Mode::HugeLength);
    serveFile("abc.bin", content(40, 'x'), Mode::BadLength);
    serveFile("neg.bin", content(40, 'm'), Mode::NegativeLength);
    // Tasks made in one frame: each is asked only after the one before has reported.
    int first = Component->GetAllFileSize({url("a.bin"), url("none.bin"), url("b.bin"), url("huge.bin")}, sizeOk(),
                                          sizeFailed());
    int second = Component->GetAllFileSize({url("c.bin")}, sizeOk(), sizeFailed());
    // A length that is not a number is a broken reply to the transport: the query fails.
    int third = Component->GetAllFileSize({url("abc.bin"), url("neg.bin")}, sizeOk(), sizeFailed());
    // Serial ids are handed out in the order of the calls, one apart, before any request has been
    // answered.
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(
        RunFramesUntil([&] { return Manager->SizeTaskCount() == 0 && !Manager->CurrentSizeTaskSerialId(); }, 10.0));
    // Extra frames give a task the chance to report twice, which the count of three would reveal.
    for (int i = 0; i < 10; ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    ASSERT_EQ(Sizes.size(), 3u);
    EXPECT_TRUE(Sizes[0].Success) << Sizes[0].Error;
    EXPECT_EQ(Sizes[0].SerialId, first);
    // 100 + 250: the file without a length and the one whose length does not fit 64 bits each add
    // 0 and do not fail the task.
    EXPECT_EQ(Sizes[0].Length, 350);
    EXPECT_EQ(Sizes[0].Error, "");
    EXPECT_TRUE(Sizes[1].Success) << Sizes[1].Error;
    EXPECT_EQ(Sizes[1].SerialId, second);
    EXPECT_EQ(Sizes[1].Length, 7);
    EXPECT_FALSE(Sizes[2].Success);
    EXPECT_EQ(Sizes[2].SerialId, third);
    EXPECT_EQ(Sizes[2].Length, 0);
    EXPECT_EQ(MaxHeadsInFlight.load(), 1);
    std::lock_guard lock(Mutex);
    // The log shows order as well as retries. A failing address gets its three attempts in a row
    // before the next address is asked, and the failure of abc.bin does not keep neg.bin from
    // being asked.
    EXPECT_EQ(Log, (std::vector<std::string>{"HEAD a.bin", "HEAD none.bin", "HEAD b.bin", "HEAD huge.bin", "HEAD c.bin",
                                             "HEAD abc.bin", "HEAD abc.bin", "HEAD abc.bin", "HEAD neg.bin",
                                             "HEAD neg.bin", "HEAD neg.bin"}));
}

TEST_F(FileDownloadComponentTest, AFailingUrlIsTriedThreeTimesAndTheTaskReportsOneFailure)
{
    struct Case
    {
        Mode Failure;
        const char* Why;
    };
    for (const Case& c : {Case{Mode::Fails, "500"}, Case{Mode::NotFound, "404"}, Case{Mode::Stalls, "stall"}}) {
        SCOPED_TRACE(c.Why);
        Sizes.clear();
        // The counters are never reset, so each round uses its own file names to start from zero.
        const std::string tag = c.Why;
        serveFile("bad1" + tag, "x", c.Failure);
        serveFile("bad2" + tag, "x", c.Failure);
        serveFile("good" + tag, content(30, 'g'));
        int serial = Component->GetAllFileSize({url("good" + tag), url("bad1" + tag), url("bad2" + tag)}, sizeOk(),
                                               sizeFailed());
        // The stall round is the slow one: two bad addresses with three attempts of 0.3 each need
        // at least 1.8, hence the generous limit.
        ASSERT_TRUE(RunFramesUntil([&] { return heads("bad2" + tag) >= 3 && Manager->SizeTaskCount() == 0; }, 15.0));
        for (int i = 0; i < 10; ++i) {
            Platform::Engine::Engine::StepFrame();
        }
        EXPECT_EQ(heads("good" + tag), 1);
        EXPECT_EQ(heads("bad1" + tag), 3);
        EXPECT_EQ(heads("bad2" + tag), 3);
        ASSERT_EQ(Sizes.size(), 1u);
        EXPECT_FALSE(Sizes[0].Success);
        EXPECT_EQ(Sizes[0].SerialId, serial);
        EXPECT_EQ(Sizes[0].Length, 30); // the sum so far
        // Both bad addresses use up their attempts, yet the single report names the first one.
        EXPECT_THAT(Sizes[0].Error, ::testing::StartsWith("Url:" + url("bad1" + tag) + " Error retrieving size: "));
    }
}

TEST_F(FileDownloadComponentTest, ARemovedSizeTaskIsNeverAnsweredAndTheNextOneGoesOn)
{
    serveFile("slow.bin", "x", Mode::Stalls);
    serveFile("ok.bin", content(12, 'o'));
    int slow = Component->GetAllFileSize(url("slow.bin"), 0, false, sizeOk(), sizeFailed());
    Component->GetAllFileSize(url("ok.bin"), sizeOk(), sizeFailed());
    // Waits until the HEAD has reached the server, so that the task removed next is the running
    // one and not one still in the queue.
    ASSERT_TRUE(RunFramesUntil([&] { return heads("slow.bin") == 1; }, 5.0));
    Manager->RemoveAllFileSizeTask(slow);
    ASSERT_TRUE(RunFramesUntil([&] { return !Sizes.empty(); }, 5.0));
    // Lets the held reply go now, and the frames that follow would expose an answer passed on for
    // the removed task.
    Gate.Open();
    for (int i = 0; i < 30; ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    ASSERT_EQ(Sizes.size(), 1u);
    EXPECT_TRUE(Sizes[0].Success);
    EXPECT_EQ(Sizes[0].Length, 12);
}

TEST_F(FileDownloadComponentTest, AGroupReportsSummedProgressAndSucceedsOnlyAfterItsLastFile)
{
    const std::string a = content(300000, 'a');
    const std::string b = content(500000, 'b');
    serveFile("a.bin", a);
    serveFile("b.bin", b);
    // A flush size of 16 KiB is far below both file sizes, so the files arrive in many pieces and
    // progress has steps to report.
    Downloads->SetFlushSize(16 * 1024);
    int serial = addGroup({url("a.bin"), url("b.bin?v=3#top")});
    EXPECT_GT(serial, 0);
    waitForEnd();
    ASSERT_EQ(ends(), 1u);
    const auto& last = Reports.back();
    ASSERT_EQ(last.Kind, "ok") << last.Error;
    EXPECT_EQ(last.Total, 800000);
    EXPECT_EQ(last.Current, 800000);
    EXPECT_EQ(readFile(folder() / "a.bin"), a);
    EXPECT_EQ(readFile(folder() / "b.bin"), b); // query and fragment are not part of the name
    // Updates carry the group's total and the progress of both files together, never backwards.
    int64_t previous = 0;
    size_t updates = 0;
    for (const auto& r : Reports) {
        if (r.Kind != "update") {
            continue;
        }
        ++updates;
        EXPECT_EQ(r.Total, 800000);
        // The sum must not fall when one file finishes and the other goes on; equal values in a
        // row are allowed.
        EXPECT_GE(r.Current, previous);
        previous = r.Current;
    }
    EXPECT_GE(updates, 2u);
    EXPECT_EQ(previous, 800000);
    EXPECT_EQ(Manager->DownloadTaskCount(), 0u); // done groups leave the manager
}

TEST_F(FileDownloadComponentTest, TheFirstFailingFileEndsTheGroupOnce)
{
    struct Case
    {
        Mode Failure;
        const char* Why;
    };
    // The three cases fail at different points: NotFound and Fails are refused by status, while
    // Lies starts delivering and breaks off halfway through its announced length.
    for (const Case& c : {Case{Mode::NotFound, "404"}, Case{Mode::Lies, "lies"}, Case{Mode::Fails, "500"}}) {
        SCOPED_TRACE(c.Why);
        Reports.clear();
        const std::string tag = c.Why;
        serveFile("first" + tag + ".bin", content(1000, 'f'));
        serveFile("second" + tag + ".bin", content(2000, 's'), c.Failure);
        addGroup({url("first" + tag + ".bin"), url("second" + tag + ".bin")});
        waitForEnd();
        ASSERT_EQ(ends(), 1u);
        const auto& last = Reports.back();
        EXPECT_EQ(last.Kind, "fail");
        EXPECT_FALSE(last.Error.empty());
        // Only the failing file must be absent from its final path; the test makes no statement
        // about the first one, which may already have finished.
        EXPECT_FALSE(std::filesystem::exists(folder() / ("second" + tag + ".bin")));
        EXPECT_EQ(Manager->DownloadTaskCount(), 0u);
    }
}

TEST_F(FileDownloadComponentTest, AGroupWhoseSizeCannotBeReadStillDownloads)
{
    serveFile("x.bin", content(500, 'x'), Mode::HeadFails);
    serveFile("y.bin", content(700, 'y'));
    addGroup({url("x.bin"), url("y.bin")});
    waitForEnd();
    ASSERT_EQ(ends(), 1u);
    const auto& last = Reports.back();
    ASSERT_EQ(last.Kind, "ok") << last.Error;
    EXPECT_EQ(last.Total, 0); // the sizes read before the failure
    // Current is 500 + 700 while Total stays 0, because x.bin is asked first and fails. Code that
    // turns progress into a fraction must expect a Total of 0 and a Current above it.
    EXPECT_EQ(last.Current, 1200);
    EXPECT_EQ(heads("x.bin"), 3);
    EXPECT_EQ(readFile(folder() / "x.bin").size(), 500u);
}

TEST_F(FileDownloadComponentTest, HostileFileNamesAreRefusedAndNothingIsWrittenOutsideTheFolder)
{
    serveFile("ok.bin", "fine");
    // The list covers an empty last segment, "." and "..", the same behind a query or fragment,
    // backslashes as separators, an embedded zero byte and an address without a path. The zero
    // byte is added as a counted string because a plain literal would end there.
    const std::vector<std::string> hostile = {
        Http.Url("/f/"),
        Http.Url("/f/."),
        Http.Url("/f/.."),
        Http.Url("/f/..?x=1"),
        Http.Url("/f/..#x"),
        Http.Url("/f/..\\..\\evil"),
        Http.Url("/f/a") + std::string(1, '\0') + "b",
        "http://127.0.0.1",
    };
    // Creating the folder also gives the directory walk below a path to open; the iterator throws
    // on a missing one.
    std::filesystem::create_directories(folder());
    for (const auto& bad : hostile) {
        SCOPED_TRACE(bad);
        Reports.clear();
        // The good address comes first on purpose: one bad name refuses the whole group. The
        // failure is reported before the call returns, as no frame is stepped before the check.
        EXPECT_EQ(addGroup({url("ok.bin"), bad}), 0);
        ASSERT_EQ(Reports.size(), 1u);
        EXPECT_EQ(Reports[0].Kind, "fail");
        EXPECT_THAT(Reports[0].Error, ::testing::HasSubstr("no usable file name"));
        EXPECT_FALSE(FileDownloadComponent::FileNameOfUrl(bad));
    }
    for (int i = 0; i < 20; ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    EXPECT_EQ(Manager->SizeTaskCount(), 0u);
    // Not even the good file of a refused group was asked for, by HEAD or by GET.
    EXPECT_EQ(gets("ok.bin") + heads("ok.bin"), 0);
    // The data folder holds only the empty download folder.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() / "data")) {
        if (entry.is_regular_file()) {
            found.push_back(entry.path().string());
        }
    }
    EXPECT_THAT(found, ::testing::Each(::testing::Not(::testing::HasSubstr("evil"))));
    EXPECT_THAT(found, ::testing::Each(::testing::Not(::testing::HasSubstr("ok.bin"))));
    // The counterpart to the refusals: an ordinary name passes, with query and fragment cut off.
    EXPECT_EQ(FileDownloadComponent::FileNameOfUrl(url("a.bin?v=1#frag")), std::optional<std::string>("a.bin"));
}

TEST_F(FileDownloadComponentTest, OnlyMissingFilesAreDownloadedAndNoneMissingMakesNoTask)
{
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "have.bin") << "here";
    std::ofstream(folder() / "also.bin") << "here";
    // The server offers other content than the local files hold, so an unwanted download would
    // change "here" to "new".
    serveFile("have.bin", "new");
    serveFile("also.bin", "new");
    serveFile("need.bin", content(64, 'n'));
    const auto urls = std::vector<std::string>{url("have.bin"), url("need.bin"), url("also.bin")};
    EXPECT_EQ(FileDownloadComponent::CheckLocalFileDownload(urls, folder().string()),
              (std::vector<std::string>{url("need.bin")}));
    // Here 0 means that there is nothing to do; in the refusal tests the same 0 comes with a
    // failure report.
    EXPECT_EQ(Component->AddFileDownloadWithoutLocalFile({url("have.bin"), url("also.bin")}, folder().string(),
                                                         on("ok"), on("update"), on("fail")),
              0);
    EXPECT_EQ(Manager->SizeTaskCount(), 0u);
    EXPECT_GT(Component->AddFileDownloadWithoutLocalFile(urls, folder().string(), on("ok"), on("update"), on("fail")),
              0);
    waitForEnd();
    ASSERT_EQ(Reports.back().Kind, "ok") << Reports.back().Error;
    EXPECT_EQ(Reports.back().Current, 64);
    EXPECT_EQ(gets("have.bin") + gets("also.bin") + heads("have.bin"), 0);
    EXPECT_EQ(readFile(folder() / "have.bin"), "here");
    EXPECT_EQ(readFile(folder() / "need.bin"), content(64, 'n'));
}

TEST_F(FileDownloadComponentTest, PathListsMustMatchTheirUrls)
{
    serveFile("p.bin", content(10, 'p'));
    // One address with no path is a mismatch. The explicit vector type selects the overload that
    // takes a path for each file instead of one folder.
    EXPECT_EQ(
        Component->AddFileDownload({url("p.bin")}, std::vector<std::string>{}, on("ok"), on("update"), on("fail")), 0);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].Kind, "fail");
    // Without this, waitForEnd would take the refusal above for the end of the next group.
    Reports.clear();
    // Nothing in this test creates "sub", so the download has to, and it must use the given name
    // instead of the one in the address.
    const std::string target = (folder() / "sub" / "renamed.bin").string();
    EXPECT_GT(Component->AddFileDownloadWithoutLocalFile({url("p.bin")}, std::vector<std::string>{target}, on("ok"),
                                                         on("update"), on("fail")),
              0);
    waitForEnd();
    ASSERT_EQ(Reports.back().Kind, "ok") << Reports.back().Error;
    EXPECT_EQ(readFile(target), content(10, 'p'));
}

TEST_F(FileDownloadComponentTest, RecordsTakenAgainFromThePoolStartEmpty)
{
    auto size = FileSizeTask::Create({"u1", "u2"}, 2, true, Platform::Core::Object(5), sizeOk(), sizeFailed());
    size->AddFileSize(99);
    size->ReportFailure("broken");
    ASSERT_EQ(Sizes.size(), 1u);
    // The id is read before the release, because a record given back to the pool may be handed out
    // again and must not be used through the old pointer.
    const int serial = size->SerialId();
    Platform::Framework::ReferencePool::Release(size);
    auto again = FileSizeTask::Create({"u3"}, 2, true, Platform::Core::Object(), sizeOk(), sizeFailed());
    EXPECT_EQ(again->SerialId(), serial + 1);
    EXPECT_EQ(again->AllFileSize(), 0);
    EXPECT_FALSE(again->RequestFailed());
    EXPECT_TRUE(again->IsWaitRequest());
    EXPECT_EQ(again->DownloadUrls().size(), 1u);
    again->Finish();
    // Finish reports success only if the failure of the earlier use was wiped; a leftover flag or
    // callback state would show here.
    ASSERT_EQ(Sizes.size(), 2u);
    EXPECT_TRUE(Sizes[1].Success);
    Platform::Framework::ReferencePool::Release(again);

    auto group = FileDownloadTask::Create({{"u", "p"}, {"u", "q"}}, on("ok"), nullptr, nullptr);
    // "u" is given twice and the first path wins. An unknown key gives an empty optional, not an
    // empty path.
    EXPECT_EQ(group->GetFolderPathByKey("u"), std::optional<std::string>("p"));
    EXPECT_FALSE(group->GetFolderPathByKey("v"));
    // Fills the fields by hand as a running group would, so that values surviving the release can
    // be seen in the next record.
    group->m_CurrentLength = 10;
    group->m_TotalLength = 20;
    group->m_ListDownloadSerialIds = {1, 2};
    Platform::Framework::ReferencePool::Release(group);
    auto next = FileDownloadTask::Create({}, nullptr, nullptr, nullptr);
    EXPECT_EQ(next->m_CurrentLength, 0);
    EXPECT_EQ(next->m_TotalLength, 0);
    EXPECT_TRUE(next->m_ListDownloadSerialIds.empty());
    // The released group had a success callback. If it survived, a later user of the record could
    // trigger a call into an object that no longer exists.
    EXPECT_FALSE(next->m_OnDownloadSuccess);
    Platform::Framework::ReferencePool::Release(next);
}

TEST_F(FileDownloadComponentTest, WithoutAManagerNothingStartsAndTheCallerHearsWhy)
{
    auto lone = GameObject::Create("Lone")->AddComponent<FileDownloadComponent>();
    EXPECT_FALSE(lone->Manager());
    EXPECT_EQ(lone->GetAllFileSize(url("a.bin"), sizeOk(), sizeFailed()), 0);
    EXPECT_EQ(lone->AddFileDownload({url("a.bin")}, folder().string(), on("ok"), on("update"), on("fail")), 0);
    // Exactly one, although two calls were refused: the size query's callbacks write to Sizes, so
    // only the download call can appear here.
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_THAT(Reports[0].Error, ::testing::HasSubstr("FileDownloadManager must be on the gameObject"));
}

} // namespace
