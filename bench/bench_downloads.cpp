// 200 files of 64 KiB from a local server (cpp-httplib on 127.0.0.1, keep-alive on): one curl
// process fetching them with --parallel --parallel-max 4 (connections reused, as curl does), then
// the download component with 4 agents driven by the engine's frame loop, on one libcurl session
// whose connections it reuses too. The component's figure is printed beside curl's as a ratio
// (goal: at most 1.0x): the time until every file was received, and the time until every file was
// also synced to disk (file and folder) and renamed into place, which curl does not do; the last
// is also set beside curl followed by syncing its files. Frames are measured in wall time and in
// the main thread's CPU time (a loaded machine makes the first longer without our doing). The frame loop keeps running:
// the longest frame is reported. A last benchmark fetches a 1 MiB gzip reply that inflates to 1 GiB, capped at 64 MiB,
// and reports its longest frame (goal: about 1 ms).
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <httplib.h>
#include <zlib.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Platform::Framework;
using Platform::Engine::Engine;

namespace {

// The times the calling thread gave up the processor itself so far (blocked or slept).
long voluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// CPU time of the calling thread, seconds: a frame's own work, without the time the thread
// waited for a core (the wall-clock figure includes that on a loaded machine).
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kFiles = 200;
constexpr size_t kFileSize = 64 * 1024;

// Seconds per run of curl, alone and with its files synced afterwards, for the ratios (curl runs
// first).
double g_CurlSeconds = 0.0;
double g_CurlSyncedSeconds = 0.0;

// Syncs each file of `dir` and then the folder, on 4 threads (as the component's workers do).
bool syncFolder(const std::filesystem::path& dir)
{
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        files.push_back(e.path().string());
    }
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = t; i < files.size(); i += 4) {
                int fd = ::open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || ::fsync(fd) != 0) {
                    ok = false;
                }
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        ok = false;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return ok;
}

std::string gzipOfZeros(size_t bytes)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    std::vector<char> zeros(1 << 20, 0);
    std::vector<char> buffer(1 << 20);
    size_t left = bytes;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const size_t n = std::min(left, zeros.size());
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(buffer.data(), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

struct Server
{
    httplib::Server Http;
    std::thread Thread;
    int Port = 0;
    std::string Body = std::string(kFileSize, 'q');
    std::string Bomb;
    std::filesystem::path Dir = std::filesystem::temp_directory_path() / "quorvale-bench-downloads";

    Server()
    {
        // Keep-alive for both clients: the default of cpp-httplib closes a connection after five
        // requests.
        Http.set_keep_alive_max_count(100000);
        Http.set_keep_alive_timeout(5);
        Http.Get(R"(/f/(\d+))", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Body, "application/octet-stream");
        });
        Http.Get("/bomb", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Bomb, "application/octet-stream");
        });
        Port = Http.bind_to_any_port("127.0.0.1");
        Thread = std::thread([this] { Http.listen_after_bind(); });
        while (!Http.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Server()
    {
        Http.stop();
        Thread.join();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    std::string Url(int i) const { return "http://127.0.0.1:" + std::to_string(Port) + "/f/" + std::to_string(i); }
    std::filesystem::path Fresh(const char* name) const
    {
        auto d = Dir / name;
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }
};

Server& server()
{
    static Server s;
    return s;
}

void BM_CurlParallel4(benchmark::State& state)
{
    auto& s = server();
    auto config = s.Dir / "curl.cfg";
    double total = 0.0;
    double synced = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = s.Fresh("curl");
        {
            std::ofstream cfg(config);
            for (int i = 0; i < kFiles; ++i) {
                cfg << "url = \"" << s.Url(i) << "\"\noutput = \"" << (dir / std::to_string(i)).string() << "\"\n";
            }
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const std::string command =
            "curl --silent --no-progress-meter --show-error --fail --parallel --parallel-max 4 --config '" +
            config.string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Not timed by the benchmark: the same durability as the component's, for the second ratio.
        state.PauseTiming();
        const auto s0 = std::chrono::steady_clock::now();
        if (!syncFolder(dir)) {
            state.SkipWithError("sync failed");
            break;
        }
        synced += std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
        state.ResumeTiming();
    }
    g_CurlSeconds = total / static_cast<double>(state.iterations());
    g_CurlSyncedSeconds = (total + synced) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_CurlParallel4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_DownloadComponent4Agents(benchmark::State& state)
{
    auto& s = server();
    Platform::Core::AppPaths::SetReadWriteDataDir(s.Dir);
    Engine::Shutdown();
    Engine::Start();
    FrameworkRoot::Create();
    auto downloads = FrameworkComponents::Get<DownloadComponent>();
    downloads->SetAgentCount(4);
    int done = 0;
    int failed = 0;
    auto events = FrameworkComponents::Get<EventComponent>();
    events->Subscribe(
        DownloadSuccessEventArgs::EventId,
        EventHandler(&done, "ok", [&](const Platform::Core::RefObject*, const GameEventArgs&) { ++done; }));
    events->Subscribe(DownloadFailureEventArgs::EventId, EventHandler(&failed, "fail", [&](auto, auto&) { ++failed; }));
    double longestFrame = 0.0;
    double total = 0.0;
    double fetched = 0.0;
    double longestCpu = 0.0;
    int64_t frames = 0;
    int64_t slowFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = s.Fresh("component");
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        done = failed = 0;
        for (int i = 0; i < kFiles; ++i) {
            downloads->AddDownload((dir / std::to_string(i)).string(), s.Url(i));
        }
        bool allFetched = false;
        while (done + failed < kFiles) {
            auto f0 = std::chrono::steady_clock::now();
            const double c0 = threadSeconds();
            Engine::StepFrame();
            longestCpu = std::max(longestCpu, threadSeconds() - c0);
            const auto f1 = std::chrono::steady_clock::now();
            const double frame = std::chrono::duration<double>(f1 - f0).count();
            longestFrame = std::max(longestFrame, frame);
            slowFrames += frame > 0.002 ? 1 : 0;
            ++frames;
            if (!allFetched && downloads->WaitingTaskCount() == 0 && downloads->WorkingAgentCount() == 0) {
                // Every file received; what is left is syncing them to disk and renaming them.
                allFetched = true;
                fetched += std::chrono::duration<double>(f1 - t0).count();
            }
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (failed != 0) {
            state.SkipWithError("downloads failed");
            break;
        }
    }
    const double seconds = total / static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames_over_2ms"] = static_cast<double>(slowFrames);
    state.counters["longest_frame_cpu_ms"] = longestCpu * 1000.0;
    const double fetchSeconds = fetched / static_cast<double>(state.iterations());
    if (g_CurlSeconds > 0) {
        const double ratio = seconds / g_CurlSeconds;
        state.counters["ratio_vs_curl"] = ratio;
        state.counters["fetch_ratio_vs_curl"] = fetchSeconds / g_CurlSeconds;
        state.counters["ratio_vs_curl_synced"] = seconds / g_CurlSyncedSeconds;
        std::printf("downloads: all received in %.1f ms, curl --parallel %.1f ms: ratio %.2fx (goal <= 1.0x)\n",
                    fetchSeconds * 1000.0, g_CurlSeconds * 1000.0, fetchSeconds / g_CurlSeconds);
        std::printf("downloads: synced and in place in %.1f ms: ratio %.2fx beside curl alone, %.2fx beside curl "
                    "followed by syncing its files (%.1f ms)\n",
                    seconds * 1000.0, ratio, seconds / g_CurlSyncedSeconds, g_CurlSyncedSeconds * 1000.0);
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
    Engine::Shutdown();
}
BENCHMARK(BM_DownloadComponent4Agents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A hostile reply: 1 MiB of gzip that inflates to 1 GiB, refused at the 64 MiB body cap. The
// decompression runs in slices of the frame loop: the longest frame stays about a millisecond of
// CPU time, and its wall time under 2 ms (the dropped body is given back by a worker in slices, so
// the next request's buffer never waits on the process's memory map).
void BM_GzipBombLongestFrame(benchmark::State& state)
{
    auto& s = server();
    if (s.Bomb.empty()) {
        s.Bomb = gzipOfZeros(size_t{1} << 30);
    }
    Platform::Core::AppPaths::SetReadWriteDataDir(s.Dir);
    Engine::Shutdown();
    Engine::Start();
    FrameworkRoot::Create();
    auto web = FrameworkComponents::Get<WebRequestComponent>();
    int ended = 0;
    std::string error;
    auto events = FrameworkComponents::Get<EventComponent>();
    events->Subscribe(WebRequestSuccessEventArgs::EventId,
                      EventHandler(&ended, "ok", [&](const Platform::Core::RefObject*, const GameEventArgs&) {
                          ++ended;
                          error = "the reply was taken whole";
                      }));
    events->Subscribe(WebRequestFailureEventArgs::EventId,
                      EventHandler(&error, "fail", [&](const Platform::Core::RefObject*, const GameEventArgs& e) {
                          ++ended;
                          error = static_cast<const WebRequestFailureEventArgs&>(e).ErrorMessage;
                      }));
    double longestFrame = 0.0;
    double longestCpu = 0.0;
    int64_t slowFrames = 0;
    // Frames in which the main thread gave up the processor itself (a lock, a sleep): the wall
    // time of those is a wait of the game's own making, unlike a frame the scheduler preempted.
    int64_t waitingFrames = 0;
    double longestWait = 0.0;
    for (auto _ : state) {
        ended = 0;
        web->AddWebRequest("http://127.0.0.1:" + std::to_string(s.Port) + "/bomb");
        while (ended == 0) {
            auto f0 = std::chrono::steady_clock::now();
            const double c0 = threadSeconds();
            const long switches0 = voluntarySwitches();
            Engine::StepFrame();
            longestCpu = std::max(longestCpu, threadSeconds() - c0);
            const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count();
            longestFrame = std::max(longestFrame, frame);
            slowFrames += frame > 0.002 ? 1 : 0;
            if (voluntarySwitches() != switches0) {
                ++waitingFrames;
                longestWait = std::max(longestWait, frame);
            }
        }
    }
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["frames_over_2ms"] = static_cast<double>(slowFrames);
    state.counters["longest_frame_cpu_ms"] = longestCpu * 1000.0;
    state.counters["frames_that_waited"] = static_cast<double>(waitingFrames);
    std::printf("gzip bomb (1 MiB -> 1 GiB, cap 64 MiB): longest frame %.2f ms of CPU time, %.2f ms of wall time "
                "(ratio %.2f; goal about 1 ms of CPU time, under 2 ms of wall time); %lld frames waited (the longest "
                "%.2f ms, goal none); %s\n",
                longestCpu * 1000.0, longestFrame * 1000.0, longestCpu > 0.0 ? longestFrame / longestCpu : 0.0,
                static_cast<long long>(waitingFrames), longestWait * 1000.0, error.c_str());
    Engine::Shutdown();
}
BENCHMARK(BM_GzipBombLongestFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
