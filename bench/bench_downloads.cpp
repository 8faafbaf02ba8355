// 200 files of 64 KiB from a local server (cpp-httplib on 127.0.0.1): the download component with
// 4 agents driven by the engine's frame loop, beside one curl process fetching the same files
// with --parallel --parallel-max 4. The frame loop keeps running: the longest frame is reported.
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <httplib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Platform::Framework;
using Platform::Engine::Engine;

namespace {

constexpr int kFiles = 200;
constexpr size_t kFileSize = 64 * 1024;

struct Server
{
    httplib::Server Http;
    std::thread Thread;
    int Port = 0;
    std::string Body = std::string(kFileSize, 'q');
    std::filesystem::path Dir = std::filesystem::temp_directory_path() / "quorvale-bench-downloads";

    Server()
    {
        Http.Get(R"(/f/(\d+))", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Body, "application/octet-stream");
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

void BM_DownloadComponent4Agents(benchmark::State& state)
{
    auto& s = server();
    Platform::Core::AppPaths::SetReadWriteDataDir(s.Dir / "data");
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
    int64_t frames = 0;
    for (auto _ : state) {
        auto dir = s.Fresh("component");
        done = failed = 0;
        for (int i = 0; i < kFiles; ++i) {
            downloads->AddDownload((dir / std::to_string(i)).string(), s.Url(i));
        }
        while (done + failed < kFiles) {
            auto t0 = std::chrono::steady_clock::now();
            Engine::StepFrame();
            longestFrame =
                std::max(longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
        }
        if (failed != 0) {
            state.SkipWithError("downloads failed");
            break;
        }
    }
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
    Engine::Shutdown();
}
BENCHMARK(BM_DownloadComponent4Agents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CurlParallel4(benchmark::State& state)
{
    auto& s = server();
    auto config = s.Dir / "curl.cfg";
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
        const std::string command =
            "curl --silent --no-progress-meter --show-error --fail --parallel --parallel-max 4 --config '" +
            config.string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_CurlParallel4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
