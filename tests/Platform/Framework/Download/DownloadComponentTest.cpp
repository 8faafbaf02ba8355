// Downloads against a local server: the file appears under its name only when complete, a cut
// download leaves only its temporary file and is resumed from it, a server that ignores the range
// gets the file from the start, failures, time-outs, large files, queueing and removal; targets
// confined to the download folder, one download per target, the expected length, the size cap
// and the deadline, the lowest rate, a file refused by its check (the target keeps what it had),
// refused targets reported through the failure event, and connections shared between files.
#include "../FrameworkTestSupport.h"
#include "../WebRequest/LocalHttpServer.h"

#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/Resource/FileCrc32.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

using namespace Platform::Framework;
using FrameworkTests::RunFramesUntil;
using Platform::Core::Object;
using testing::HasSubstr;

namespace {

// Builds the same bytes for the same size on every call, and a shorter result is a prefix of a
// longer one. The i / 7 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but
// byte 256 is 36. A block written at the wrong offset therefore shows up in a comparison.
std::string makeContent(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    }
    return s;
}

// Reads the raw bytes without newline translation. A file that cannot be opened gives an empty
// string, so a match with non-empty content also shows that the file exists.
std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the framework root for each test and turns the four download events into plain vectors.
// Starts and Updates hold the lengths reported, and Ends holds one entry per finished download,
// whether it succeeded or failed. Tests add downloads, run frames until Ends is long enough, and
// then compare the entries with the files on disk.
class DownloadComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::Create();
        Downloads = FrameworkComponents::Get<DownloadComponent>();
        ASSERT_TRUE(Downloads);
        auto events = FrameworkComponents::Get<EventComponent>();
        auto on = [&](int id, const char* name, std::function<void(const GameEventArgs&)> f) {
            // The handler keeps its own copy of f, because the subscription goes on after SetUp
            // has returned and its locals are gone.
            events->Subscribe(
                id, EventHandler(this, name, [f](const Platform::Core::RefObject*, const GameEventArgs& e) { f(e); }));
        };
        on(DownloadStartEventArgs::EventId, "start", [this](const GameEventArgs& e) {
            // The event id subscribed to decides the type of the arguments, which is why a
            // static_cast is enough here and in the handlers below.
            const auto& a = static_cast<const DownloadStartEventArgs&>(e);
            Starts.push_back(a.CurrentLength);
        });
        on(DownloadUpdateEventArgs::EventId, "update", [this](const GameEventArgs& e) {
            Updates.push_back(static_cast<const DownloadUpdateEventArgs&>(e).CurrentLength);
        });
        on(DownloadSuccessEventArgs::EventId, "ok", [this](const GameEventArgs& e) {
            const auto& a = static_cast<const DownloadSuccessEventArgs&>(e);
            Ends.push_back({a.SerialId, true, std::to_string(a.CurrentLength), a.UserData});
        });
        on(DownloadFailureEventArgs::EventId, "fail", [this](const GameEventArgs& e) {
            const auto& a = static_cast<const DownloadFailureEventArgs&>(e);
            Ends.push_back({a.SerialId, false, a.ErrorMessage, a.UserData});
        });
    }
    struct End
    {
        int SerialId;
        bool Ok;
        std::string Text; // length or error message
        Object UserData;
    };
    // Counts everything in Ends and not just new arrivals. After one finished download, waitFor(2)
    // waits for one more, unless the test has cleared Ends in between. A false result means that
    // the time ran out.
    bool waitFor(size_t count, double seconds = 10.0)
    {
        return RunFramesUntil([&] { return Ends.size() >= count; }, seconds);
    }
    // Gives an absolute path below data, the folder to which downloads are confined, so these
    // targets are accepted although they are not relative.
    std::string path(const std::string& name) const { return (Dir() / "data" / "dl" / name).string(); }

    FrameworkTests::LocalHttpServer Http;
    std::shared_ptr<DownloadComponent> Downloads;
    std::vector<int64_t> Starts;
    std::vector<int64_t> Updates;
    std::vector<End> Ends;
};

TEST_F(DownloadComponentTest, AFileAppearsUnderItsNameOnlyWhenComplete)
{
    const std::string content = makeContent(12 * 1024 * 1024 + 3);
    // The handler refers to content by reference. The guard is declared after content and so is
    // destroyed first, which stops the server before the bytes go away, even when an ASSERT leaves
    // the test early.
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Server.Get("/big.bin", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(content, "application/octet-stream");
    });
    Http.Start();
    const std::string target = path("sub/big.bin");
    int serial = Downloads->AddDownload(target, Http.Url("/big.bin"), "res", 0, Object("ud"));
    bool sawPartialOnlyAsTemp = true;
    ASSERT_TRUE(RunFramesUntil(
        [&] {
            // Checked again and again while the download runs. An error from file_size means there
            // is no target yet, which is as it should be; a target that exists with any other size
            // than the full one would be a partial file under the final name.
            std::error_code ec;
            const auto size = std::filesystem::file_size(target, ec);
            if (Downloads->GetDownloadInfo(serial) && !ec && size != content.size()) {
                sawPartialOnlyAsTemp = false;
            }
            return !Ends.empty();
        },
        20.0));
    EXPECT_GT(Downloads->CurrentSpeed(), 0.0f);
    ASSERT_TRUE(Ends[0].Ok) << Ends[0].Text;
    EXPECT_EQ(Ends[0].SerialId, serial);
    EXPECT_EQ(Ends[0].UserData, Object("ud"));
    EXPECT_EQ(Ends[0].Text, std::to_string(content.size()));
    EXPECT_TRUE(sawPartialOnlyAsTemp);
    EXPECT_EQ(readFile(target).size(), content.size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, and
    // they are over 12 MiB each.
    EXPECT_TRUE(readFile(target) == content);
    EXPECT_FALSE(std::filesystem::exists(target + DownloadComponent::kTempSuffix));
    EXPECT_EQ(Starts, (std::vector<int64_t>{0}));
    ASSERT_FALSE(Updates.empty());
    EXPECT_TRUE(std::is_sorted(Updates.begin(), Updates.end()));
    // The lengths reported never go back, and the last update already carries the complete size.
    EXPECT_EQ(Updates.back(), static_cast<int64_t>(content.size()));
}

TEST_F(DownloadComponentTest, ACutDownloadLeavesOnlyItsTemporaryFileAndResumes)
{
    const std::string content = makeContent(400000);
    const size_t cutAt = 150000;
    std::mutex m;
    std::vector<std::string> ranges;
    bool cut = true;
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Server.Get("/file.bin", [&](const httplib::Request& req, httplib::Response& res) {
        bool cutThis;
        {
            // Handlers run on the server's threads, so the flag and the list are guarded. The flag
            // is cleared by the first request, which means that only this one is cut and the retry
            // is served to its end.
            std::lock_guard lock(m);
            ranges.push_back(req.get_header_value("Range"));
            cutThis = cut;
            cut = false;
        }
        // The provider is given the full size, so the response announces 400000 bytes. A
        // connection that drops earlier can then be told from a complete file.
        res.set_content_provider(content.size(), "application/octet-stream",
                                 [&content, cutThis, cutAt](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (cutThis && offset >= cutAt) {
                                         return false; // the connection drops here
                                     }
                                     // Limits the piece so that exactly cutAt bytes go out before
                                     // the drop. In pieces of 16384, nine make 147456 and the
                                     // tenth is shortened to 2544, which gives 150000; the next
                                     // call then returns false.
                                     size_t n = std::min(length, cutThis ? cutAt - offset : length);
                                     n = std::min<size_t>(n, 16384);
                                     sink.write(content.data() + offset, n);
                                     return true;
                                 });
    });
    Http.Start();
    const std::string target = path("file.bin");
    Downloads->AddDownload(target, Http.Url("/file.bin"));
    ASSERT_TRUE(waitFor(1));
    ASSERT_FALSE(Ends[0].Ok);
    // The message has to contain the target's path, so that a failure can be traced to its file.
    EXPECT_THAT(Ends[0].Text, HasSubstr(target));
    EXPECT_FALSE(std::filesystem::exists(target));
    const auto partial = std::filesystem::file_size(target + DownloadComponent::kTempSuffix);
    EXPECT_EQ(partial, cutAt);

    Downloads->AddDownload(target, Http.Url("/file.bin"));
    ASSERT_TRUE(waitFor(2));
    ASSERT_TRUE(Ends[1].Ok) << Ends[1].Text;
    EXPECT_EQ(readFile(target).size(), content.size());
    EXPECT_TRUE(readFile(target) == content);
    EXPECT_FALSE(std::filesystem::exists(target + DownloadComponent::kTempSuffix));
    // The first download starts at 0 and the second reports 150000 as its starting length, the
    // size of the temporary file it continues.
    EXPECT_EQ(Starts, (std::vector<int64_t>{0, static_cast<int64_t>(cutAt)}));
    std::lock_guard lock(m);
    // The first request carries no Range header, which the server reads as an empty string. The
    // second asks for "bytes=150000-", the first byte not yet on disk.
    EXPECT_EQ(ranges, (std::vector<std::string>{"", "bytes=" + std::to_string(cutAt) + "-"}));
}

// The first try fails, since without a Content-Range nothing shows where the bytes belong. It also
// deletes the temporary file, so the second try asks for the whole file and succeeds. The
// component does not start that second try itself; the test adds it.
TEST_F(DownloadComponentTest, APartialFileThatCannotBeContinuedIsDroppedAndTheFileFetchedWhole)
{
    const std::string content = makeContent(50000);
    FrameworkTests::ScopeExit stop([&] { Http.Stop(); });
    Http.Server.Get("/whole.bin", [&](const httplib::Request&, httplib::Response& res) {
        // Chunked: the server cannot apply the range and answers 206 without a Content-Range.
        res.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= content.size()) {
                sink.done();
                return true;
            }
            sink.write(content.data() + offset, std::min<size_t>(8192, content.size() - offset));
            return true;
        });
    });
    Http.Start();
    const std::string target = path("whole.bin");
    const std::string temp = target + DownloadComponent::kTempSuffix;
    std::filesystem::create_directories(Dir() / "data" / "dl");
    // Any non-empty temporary file makes the download ask for a range. These 19 bytes do not match
    // the real content, so joining the reply to them would be visible.
    std::ofstream(temp, std::ios::binary) << "stale partial bytes";
    Downloads->AddDownload(target, Http.Url("/whole.bin"));
    ASSERT_TRUE(waitFor(1));
    ASSERT_FALSE(Ends[0].Ok);
    EXPECT_THAT(Ends[0].Text, HasSubstr("Content-Range"));
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_FALSE(std::filesystem::exists(target));
    Downloads->AddDownload(target, Http.Url("/whole.bin"));
    ASSERT_TRUE(waitFor(2));
    ASSERT_TRUE(Ends[1].Ok) << Ends[1].Text;
    EXPECT_TRUE(readFile(target) == content);

    // A local file is always read whole: a stale partial file is overwritten.
    Write("data/local.bin", content);
    const std::string copy = path("copy.bin");
    std::ofstream(copy + DownloadComponent::kTempSuffix, std::ios::binary) << "stale";
    Downloads->AddDownload(copy, "file://" + (Dir() / "data" / "local.bin").string());
    ASSERT_TRUE(waitFor(3));
    ASSERT_TRUE(Ends[2].Ok) << Ends[2].Text;
    EXPECT_TRUE(readFile(copy) == content);
}

TEST_F(DownloadComponentTest, FailuresNameTheFileAndWriteNothingUnderItsName)
{
    FrameworkTests::ReplyGate gate;
    // The gate is opened before Stop so that a handler still held in it can return and let the
    // server finish.
    FrameworkTests::ScopeExit stop([&] {
        gate.Open();
        Http.Stop();
    });
    Http.Server.Get("/slow.bin", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait(3);
        res.set_content("late", "text/plain");
    });
    Http.Start();
    // Far shorter than the gate's wait, so the slow file ends by its time-out while the server has
    // still sent nothing.
    Downloads->SetTimeout(0.3f);
    Downloads->AddDownload(path("missing.bin"), Http.Url("/missing.bin"));
    Downloads->AddDownload(path("slow.bin"), Http.Url("/slow.bin"));
    FrameworkTests::ResettingListener reset;
    Downloads->AddDownload(path("reset.bin"), reset.Url("/reset.bin"));
    ASSERT_TRUE(waitFor(3, 5.0));
    // The three downloads may end in any order, so they are looked up by serial number. The
    // numbers start at 1 for the fixture's new component and follow the order of the calls.
    std::map<int, End> bySerial;
    for (const auto& e : Ends) {
        EXPECT_FALSE(e.Ok);
        bySerial[e.SerialId] = e;
    }
    EXPECT_THAT(bySerial[1].Text, HasSubstr("HTTP/1.1 404 Not Found"));
    EXPECT_THAT(bySerial[1].Text, HasSubstr(path("missing.bin")));
    EXPECT_THAT(bySerial[2].Text, HasSubstr("Timed out"));
    EXPECT_THAT(bySerial[3].Text, HasSubstr(path("reset.bin")));
    for (const char* name : {"missing.bin", "slow.bin", "reset.bin"}) {
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }
    // The error page was not taken for the file's beginning.
    EXPECT_FALSE(std::filesystem::exists(path("missing.bin") + DownloadComponent::kTempSuffix));
    gate.Open();
    // Refused addresses and paths end like any other failure: in the failure event, not a throw.
    int ftp = 0, empty = 0;
    EXPECT_NO_THROW(ftp = Downloads->AddDownload(path("x"), "ftp://127.0.0.1/x"));
    EXPECT_NO_THROW(empty = Downloads->AddDownload("", Http.Url("/x")));
    ASSERT_TRUE(waitFor(5, 5.0));
    // The entries 0 to 2 belong to the downloads above, so the two refusals are 3 and 4.
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_FALSE(Ends[i].Ok);
        EXPECT_THAT(Ends[i].Text, HasSubstr("Can not add download"));
    }
    // Compared as sets, which leaves the order of the two failure events open and still ties each
    // event to a serial number that AddDownload returned.
    EXPECT_EQ(std::set<int>({Ends[3].SerialId, Ends[4].SerialId}), std::set<int>({ftp, empty}));
    EXPECT_FALSE(std::filesystem::exists(path("x")));
}

TEST_F(DownloadComponentTest, DownloadsQueueByPriorityAndCanBeRemoved)
{
    Http.Server.Get(R"(/f/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1].str(), "text/plain");
    });
    Http.Start();
    Downloads->SetAgentCount(3);
    int a = Downloads->AddDownload(path("a"), Http.Url("/f/a"), "t", 0);
    int b = Downloads->AddDownload(path("b"), Http.Url("/f/b"), "drop", 0);
    int c = Downloads->AddDownload(path("c"), Http.Url("/f/c"), "t", 9);
    // No frame has run since the calls, so all three are still waiting although there are three
    // agents.
    EXPECT_EQ(Downloads->WaitingTaskCount(), 3);
    auto infos = Downloads->GetAllDownloadInfos();
    ASSERT_EQ(infos.size(), 3u);
    // The higher priority, 9, moves the download added last to the front of the list.
    EXPECT_EQ(infos[0].SerialId, c);
    // Removal by tag takes out only the one tagged "drop" and returns how many were removed.
    EXPECT_EQ(Downloads->RemoveDownloads("drop"), 1);
    ASSERT_TRUE(waitFor(2));
    // A removed download reports neither success nor failure. The extra frames give a stray third
    // event time to arrive before the count is checked.
    Platform::Engine::Engine::Run(3);
    ASSERT_EQ(Ends.size(), 2u);
    for (const auto& e : Ends) {
        EXPECT_TRUE(e.Ok) << e.Text;
    }
    EXPECT_EQ(readFile(path("a")), "a");
    EXPECT_EQ(readFile(path("c")), "c");
    EXPECT_FALSE(std::filesystem::exists(path("b")));
    // It was already removed through its tag, so there is nothing left to remove under its number.
    EXPECT_FALSE(Downloads->RemoveDownload(b));
    EXPECT_FALSE(Downloads->GetDownloadInfo(a).has_value());
}

} // namespace

namespace {

TEST_F(DownloadComponentTest, TargetsMustResolveInsideTheDownloadFolder)
{
    Http.Server.Get("/f", [](const httplib::Request&, httplib::Response& res) { res.set_content("f", "text/plain"); });
    Http.Start();
    const auto data = Dir() / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(Dir() / "elsewhere");
    // The link lies inside the download folder but leads out of it, so a check of the path's text
    // alone would accept targets below it.
    std::filesystem::create_directory_symlink(Dir() / "elsewhere", data / "link");
    // These leave the folder by "..", by an absolute path or through the link, or they name the
    // folder itself, as "sub/.." does, or are empty or hold a NUL. The string with the NUL is
    // given its length of 7, since it would otherwise end after "a".
    const std::vector<std::string> refused = {
        "sub/../../../escaped.bin",
        "../escaped.bin",
        (Dir() / "escaped.bin").string(),
        "/tmp/escaped.bin",
        std::string("a\0b.bin", 7),
        "",
        "sub/..",
        ".",
        data.string(),
        (data / "link" / "escaped.bin").string(),
        "link/escaped.bin",
    };
    std::set<int> refusedSerials;
    for (const auto& target : refused) {
        EXPECT_NO_THROW(refusedSerials.insert(Downloads->AddDownload(target, Http.Url("/f")))) << target;
    }
    // A refused target never enters the queue. It still gets a serial number, and its failure
    // event comes in a later frame.
    EXPECT_EQ(Downloads->WaitingTaskCount(), 0);
    ASSERT_TRUE(waitFor(refused.size()));
    for (const auto& e : Ends) {
        EXPECT_FALSE(e.Ok);
        EXPECT_TRUE(refusedSerials.contains(e.SerialId));
        EXPECT_THAT(e.Text, HasSubstr("Can not add download"));
    }
    Ends.clear();
    // Relative targets land in the download folder.
    Downloads->AddDownload("rel/x.bin", Http.Url("/f"));
    // A ".." is not refused as such. What counts is where the path ends up, and this one resolves
    // to y.bin directly in the folder.
    Downloads->AddDownload("sub/../y.bin", Http.Url("/f"));
    ASSERT_TRUE(waitFor(2));
    for (const auto& e : Ends) {
        EXPECT_TRUE(e.Ok) << e.Text;
    }
    EXPECT_EQ(readFile(data / "rel" / "x.bin"), "f");
    EXPECT_EQ(readFile(data / "y.bin"), "f");
    EXPECT_FALSE(std::filesystem::exists(Dir() / "escaped.bin"));
    // Nothing was written through the link either.
    EXPECT_TRUE(std::filesystem::is_empty(Dir() / "elsewhere"));
}

TEST_F(DownloadComponentTest, OneTargetHasOneDownloadAtATime)
{
    const std::string content = makeContent(300000);
    FrameworkTests::ReplyGate gate;
    FrameworkTests::ScopeExit stop([&] {
        gate.Open();
        Http.Stop();
    });
    Http.Server.Get("/a", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait(3);
        res.set_content(content, "application/octet-stream");
    });
    Http.Server.Get("/b", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("other bytes", "application/octet-stream");
    });
    Http.Start();
    // With two agents, one is free while the first download is held at the gate. The second is
    // therefore refused for its target and not for want of an agent.
    Downloads->SetAgentCount(2);
    const std::string target = path("same.bin");
    int first = Downloads->AddDownload(target, Http.Url("/a"));
    // Waiting, running: the same target (however it is spelt) is refused, through its failure.
    const int waiting = Downloads->AddDownload(target, Http.Url("/b"));
    // One frame hands the first download to an agent, so the next call meets a running download
    // where the one before met a waiting one.
    Platform::Engine::Engine::StepFrame();
    const int running = Downloads->AddDownload(path("x/../same.bin"), Http.Url("/b"));
    ASSERT_TRUE(waitFor(2));
    for (const auto& e : Ends) {
        EXPECT_FALSE(e.Ok);
        EXPECT_THAT(e.Text, HasSubstr("has that target already"));
    }
    // The refusals are reported in the order of the calls, and both arrive while the first
    // download is still held.
    EXPECT_EQ(Ends[0].SerialId, waiting);
    EXPECT_EQ(Ends[1].SerialId, running);
    Ends.clear();
    gate.Open();
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(Ends[0].Ok) << Ends[0].Text;
    EXPECT_EQ(Ends[0].SerialId, first);
    EXPECT_TRUE(readFile(target) == content);

    // A temporary file held by another writer (another component or process) is not shared.
    const std::string held = path("held.bin");
    std::ofstream(held + DownloadComponent::kTempSuffix) << "";
    int fd = ::open((held + DownloadComponent::kTempSuffix).c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file description, so this separate open conflicts with the
    // component's own even within one process. That lets the test play the other writer. The lock
    // has to stay held until the failure has arrived, so the descriptor is closed only after that.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    Downloads->AddDownload(held, Http.Url("/b"));
    // Ends still holds the finished first download, so the second entry is the one for the held
    // file.
    ASSERT_TRUE(waitFor(2));
    ::close(fd);
    EXPECT_FALSE(Ends[1].Ok);
    EXPECT_THAT(Ends[1].Text, HasSubstr("another download"));
    EXPECT_FALSE(std::filesystem::exists(held));
}

// Five downloads run side by side, and each must end for its own reason. The message expected in
// each case tells which limit stopped it, so one limit cannot stand in for another.
TEST_F(DownloadComponentTest, DownloadsStopAtTheExpectedLengthTheSizeCapAndTheDeadline)
{
    std::atomic<bool> quit{false};
    FrameworkTests::ScopeExit stop([&] {
        quit = true;
        Http.Stop();
    });
    Http.Server.Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1].str()), 'n'), "application/octet-stream");
    });
    Http.Server.Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
            // The stream has no announced length and would go on after the client has left the
            // test, so it ends on quit, or at the latest just past 256 MiB, a thousand times the
            // cap.
            if (quit || offset > (256u << 20)) {
                sink.done();
                return true;
            }
            static const std::string piece(64 * 1024, 'e');
            return sink.write(piece.data(), piece.size());
        });
    });
    Http.Server.Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
            // Sends a byte about every 50 ms and so is never silent for the 3 s time-out. At over
            // 100 bytes it would run for about 5 s, which leaves the 0.4 s deadline as the limit
            // that ends it.
            if (quit || offset > 100) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return sink.write("t", 1);
        });
    });
    Http.Start();
    // One agent for each case, so that no download waits behind another.
    Downloads->SetAgentCount(5);
    Downloads->SetMaxFileSize(256 * 1024);
    Downloads->SetTimeout(3.0f);
    struct Case
    {
        std::string Name;
        std::string Url;
        DownloadOptions Options;
        bool Ok;
        std::string Message;
    };
    // The trickle passes -1 because it has no length to be checked against, and only its deadline
    // is to end it. The other cases leave the deadline at 0.
    auto expect = [](int64_t length, float deadline) {
        DownloadOptions o;
        o.ExpectedLength = length;
        o.DeadlineSeconds = deadline;
        return o;
    };
    const std::vector<Case> cases = {
        {"longer", "/n/5000", expect(1000, 0), false, "more than the expected 1000 bytes"},
        {"shorter", "/n/4000", expect(5000, 0), false, "the expected length is 5000"},
        {"exact", "/n/5000", expect(5000, 0), true, ""},
        {"endless", "/endless", {}, false, std::to_string(256 * 1024)},
        {"trickle", "/trickle", expect(-1, 0.4f), false, "Timeout"},
    };
    std::map<int, const Case*> bySerial;
    for (const auto& c : cases) {
        // The map points into cases, which is const and outlives it, so the pointers stay valid.
        bySerial[Downloads->AddDownload(path(c.Name), Http.Url(c.Url), c.Options)] = &c;
    }
    ASSERT_TRUE(waitFor(cases.size(), 10.0));
    for (const auto& e : Ends) {
        const Case& c = *bySerial[e.SerialId];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(e.Ok, c.Ok) << e.Text;
        if (c.Ok) {
            EXPECT_EQ(readFile(path(c.Name)), std::string(5000, 'n'));
        } else {
            EXPECT_THAT(e.Text, HasSubstr(c.Message));
            EXPECT_FALSE(std::filesystem::exists(path(c.Name)));
        }
    }
    // Bytes past what the file can be are not kept for a resume.
    EXPECT_FALSE(std::filesystem::exists(path("longer") + DownloadComponent::kTempSuffix));
    // Contrast this with a dropped connection, whose temporary file is kept for the next try.
    EXPECT_FALSE(std::filesystem::exists(path("endless") + DownloadComponent::kTempSuffix));
}

TEST_F(DownloadComponentTest, AFileThatFailsItsCheckNeverReplacesTheTarget)
{
    const std::string fresh = makeContent(3000);
    // Has the same length as fresh and differs in the last byte alone, which is 81 there and 'x'
    // (120) here. The length cannot tell the two apart, so the first case fails on its checksum
    // only.
    const std::string other = makeContent(2999) + "x";
    Http.Server.Get("/fresh", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(fresh, "application/octet-stream");
    });
    Http.Start();
    const int32_t freshCrc = Crc32Signed(fresh.data(), fresh.size());
    struct Case
    {
        const char* Name;
        DownloadOptions Options;
        bool Ok;
        const char* Message;
    };
    DownloadOptions wrongCrc;
    wrongCrc.ExpectedCrc32 = Crc32Signed(other.data(), other.size());
    DownloadOptions refusedByCaller;
    // The checksum is the right one here, so the refusal can only come from the caller's function.
    refusedByCaller.ExpectedCrc32 = freshCrc;
    // The function answers with a text: any non-empty one refuses the file and becomes part of the
    // error message, while an empty one accepts it, as in the case after this.
    refusedByCaller.Verify = [](const std::filesystem::path& file) {
        return "not the listed file: " + file.filename().string();
    };
    DownloadOptions right;
    right.ExpectedLength = static_cast<int64_t>(fresh.size());
    right.ExpectedCrc32 = freshCrc;
    right.Verify = [&fresh](const std::filesystem::path& file) {
        return readFile(file) == fresh ? std::string() : std::string("the caller's check saw other bytes");
    };
    const std::vector<Case> cases = {
        {"crc.bin", wrongCrc, false, "CRC-32"},
        {"verify.bin", refusedByCaller, false, "not the listed file"},
        {"right.bin", right, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared for each case so that waitFor(1) waits for the new download and Ends[0] is its
        // result.
        Ends.clear();
        // The player's earlier copy, and a partial file of an earlier try.
        Write("data/dl/" + std::string(c.Name), "the good older copy");
        // These are the true first 1000 bytes, so the checks have to cover the whole file, with
        // the part already on disk, and not just the bytes fetched now.
        Write("data/dl/" + std::string(c.Name) + DownloadComponent::kTempSuffix, fresh.substr(0, 1000));
        Downloads->AddDownload(path(c.Name), Http.Url("/fresh"), c.Options);
        ASSERT_TRUE(waitFor(1));
        EXPECT_EQ(Ends[0].Ok, c.Ok) << Ends[0].Text;
        if (c.Ok) {
            EXPECT_TRUE(readFile(path(c.Name)) == fresh);
        } else {
            EXPECT_THAT(Ends[0].Text, HasSubstr(c.Message));
            // The checks run before the target is replaced, so a refused download leaves the older
            // copy as it was.
            EXPECT_EQ(readFile(path(c.Name)), "the good older copy");
        }
        // A refused file is not kept to be resumed either.
        EXPECT_FALSE(std::filesystem::exists(path(c.Name) + DownloadComponent::kTempSuffix));
    }
}

TEST_F(DownloadComponentTest, AFolderAsTargetFailsAndLeavesNoTemporaryFile)
{
    Http.Server.Get("/f", [](const httplib::Request&, httplib::Response& res) { res.set_content("f", "text/plain"); });
    Http.Start();
    // The folder has something in it, which shows below that a failed download neither replaces
    // nor empties it.
    std::filesystem::create_directories(Dir() / "data" / "dl" / "folder" / "inside");
    int serial = 0;
    EXPECT_NO_THROW(serial = Downloads->AddDownload(path("folder"), Http.Url("/f")));
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(Ends[0].SerialId, serial);
    EXPECT_FALSE(Ends[0].Ok);
    EXPECT_THAT(Ends[0].Text, HasSubstr("is a folder"));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder") + "/inside"));
    // Walks the entire download folder and not just the place beside the target, so a temporary
    // file left anywhere in it would be found.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() / "data")) {
        EXPECT_NE(entry.path().extension(), DownloadComponent::kTempSuffix) << entry.path();
    }
}

TEST_F(DownloadComponentTest, AServerThatDripsBytesFailsAtTheLowestRate)
{
    std::atomic<bool> quit{false};
    FrameworkTests::ScopeExit stop([&] {
        quit = true;
        Http.Stop();
    });
    // A byte every half second: never silent long enough for the stall timer.
    Http.Server.Get("/drip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [&](size_t, httplib::DataSink& sink) {
            // Waits in ten steps of 50 ms and not in one of 500, so that quit is noticed soon and
            // Stop is not held up.
            for (int i = 0; i < 10 && !quit; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (quit) {
                sink.done();
                return true;
            }
            return sink.write("d", 1);
        });
    });
    Http.Start();
    // Set far above the half second between bytes, which rules out the stall timer as the cause of
    // the failure.
    Downloads->SetTimeout(30.0f);
    // The server sends about 2 bytes a second against a limit of 100, and the second argument is
    // the time for which the rate may stay too low.
    Downloads->SetLowSpeedLimit(100, 1.0f);
    Downloads->AddDownload(path("drip.bin"), Http.Url("/drip"));
    // Well before the 30 s of silence the stall timer waits for.
    ASSERT_TRUE(waitFor(1, 8.0));
    EXPECT_FALSE(Ends[0].Ok);
    EXPECT_THAT(Ends[0].Text, HasSubstr("too slow"));
    EXPECT_FALSE(std::filesystem::exists(path("drip.bin")));
}

TEST_F(DownloadComponentTest, ManySmallFilesFromOneServerShareTheAgentsConnections)
{
    std::mutex m;
    std::set<int> ports;
    Http.KeepAlive(5, 100);
    Http.Server.Get(R"(/s/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(m);
            // The client's port stands for its connection: requests sent over one kept-open
            // connection come from the same port, and the set counts each port once.
            ports.insert(req.remote_port);
        }
        res.set_content(req.matches[1].str(), "text/plain");
    });
    Http.Start();
    // The bound of three ports at the end depends on this default, so it is checked first.
    ASSERT_EQ(Downloads->AgentCount(), 3);
    // Twelve files for three agents make each agent's connection worth reusing; a connection for
    // every file could show up to twelve ports.
    for (int i = 0; i < 12; ++i) {
        Downloads->AddDownload(path("s" + std::to_string(i)), Http.Url("/s/" + std::to_string(i)));
    }
    ASSERT_TRUE(waitFor(12));
    for (const auto& e : Ends) {
        EXPECT_TRUE(e.Ok) << e.Text;
    }
    EXPECT_EQ(readFile(path("s11")), "11");
    std::lock_guard lock(m);
    // At most one connection per agent.
    EXPECT_LE(ports.size(), 3u) << "files opened connections of their own";
}

} // namespace

namespace {

// Each property is given a value of its own, so a key read into the wrong field would be noticed.
TEST(NetworkComponentProperties, CapsAndDeadlineAreReadFromTheTemplate)
{
    Platform::Engine::Engine::Shutdown();
    Platform::Engine::Engine::Start();
    // The factory creates components by their type name, so the types have to be registered before
    // the first Create.
    FrameworkRoot::RegisterComponentTypes();
    auto& factory = ComponentFactory::Instance();
    auto go = Platform::Engine::GameObject::Create("net");
    auto d =
        std::static_pointer_cast<DownloadComponent>(factory.Create(*go, "Platform.Framework.DownloadComponent",
                                                                   nlohmann::json{{"maxFileSize", int64_t{5} << 30},
                                                                                  {"deadline", 90.5},
                                                                                  {"timeout", 4},
                                                                                  {"lowSpeedLimit", 512},
                                                                                  {"lowSpeedTime", 12}},
                                                                   "test"));
    // 5 << 30 is 5368709120, which does not fit in 32 bits, so the value must stay 64 bits wide
    // all the way from the JSON to the property.
    EXPECT_EQ(d->MaxFileSize(), int64_t{5} << 30);
    EXPECT_FLOAT_EQ(d->Deadline(), 90.5f);
    EXPECT_FLOAT_EQ(d->Timeout(), 4.0f);
    EXPECT_EQ(d->LowSpeedLimit(), 512);
    EXPECT_FLOAT_EQ(d->LowSpeedTime(), 12.0f);
    auto w = std::static_pointer_cast<WebRequestComponent>(
        factory.Create(*go, "Platform.Framework.WebRequestComponent", nlohmann::json{{"maxBodySize", 4096}}, "test"));
    EXPECT_EQ(w->MaxBodySize(), 4096);
    // A size has to be a positive whole number. Zero, a text with a unit and a fraction are each
    // refused with a TemplateError and not rounded or replaced by a default.
    for (const auto& bad : {nlohmann::json{{"maxFileSize", 0}}, nlohmann::json{{"maxFileSize", "1 GiB"}},
                            nlohmann::json{{"maxFileSize", 1.5}}}) {
        EXPECT_THROW(factory.Create(*go, "Platform.Framework.DownloadComponent", bad, "test"), TemplateError)
            << bad.dump();
    }
    Platform::Engine::Engine::Shutdown();
}

} // namespace
