// Cost of a settings-store save the size of a large game save (1,000 values of 4 KiB, then one
// Save), side by side with the floor for writing the same bytes durably: one file and one fsync.
// Prints the ratio of the two. Runs in the system's temporary folder, or QUORVALE_BENCH_DIR.
#include "Platform/Framework/Setting/SettingStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform::Framework;

namespace {

constexpr int g_Values = 1000;
constexpr std::size_t g_ValueBytes = 4096;

const std::filesystem::path& benchFolder()
{
    static const std::filesystem::path folder = [] {
        const char* dir = std::getenv("QUORVALE_BENCH_DIR");
        auto base = (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        auto path = base / ("quorvale-bench-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string key(int i)
{
    return "GameSave.Bench_" + std::to_string(i);
}

// Values of printable noise, different on every round so each save really changes every row.
std::vector<std::string> makeValues(std::uint32_t round)
{
    std::mt19937 random(round);
    std::vector<std::string> values(g_Values, std::string(g_ValueBytes, ' '));
    for (auto& value : values) {
        for (auto& c : value) {
            c = static_cast<char>('!' + random() % 90);
        }
    }
    return values;
}

void BM_SettingStore_1000x4KiB_SetStringThenSave(benchmark::State& state)
{
    auto file = benchFolder() / "settings.db";
    SettingStore store(std::make_shared<SettingsDatabase>(file));
    std::uint32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto values = makeValues(round++);
        state.ResumeTiming();
        for (int i = 0; i < g_Values; ++i) {
            store.SetString(key(i), std::move(values[i]));
        }
        store.Save();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_Values * g_ValueBytes);
}
BENCHMARK(BM_SettingStore_1000x4KiB_SetStringThenSave)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_File_1000x4KiB_WriteThenFsync(benchmark::State& state)
{
    auto file = benchFolder() / "plain.bin";
    std::uint32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto values = makeValues(round++);
        state.ResumeTiming();
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot open the plain file");
            return;
        }
        bool ok = true;
        for (int i = 0; i < g_Values; ++i) {
            std::string k = key(i);
            ok = ok && ::write(fd, k.data(), k.size()) == static_cast<ssize_t>(k.size());
            ok = ok && ::write(fd, values[i].data(), values[i].size()) == static_cast<ssize_t>(values[i].size());
        }
        ok = ok && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            state.SkipWithError("cannot write the plain file");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_Values * g_ValueBytes);
}
BENCHMARK(BM_File_1000x4KiB_WriteThenFsync)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's real time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            // One figure per benchmark: the run itself, or the mean when it is repeated.
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if ((run.run_type == Run::RT_Iteration || mean) && !run.error_occurred) {
                m_RealMs[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& RealMs() const { return m_RealMs; }

private:
    std::map<std::string, double> m_RealMs;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("settings benchmark folder: %s\n", benchFolder().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& times = reporter.RealMs();
    auto store = times.find("BM_SettingStore_1000x4KiB_SetStringThenSave");
    auto plain = times.find("BM_File_1000x4KiB_WriteThenFsync");
    if (store != times.end() && plain != times.end() && plain->second > 0) {
        std::printf("settings store save / plain write+fsync: %.1f ms / %.1f ms = %.2fx\n", store->second,
                    plain->second, store->second / plain->second);
    }
    std::error_code ec;
    std::filesystem::remove_all(benchFolder(), ec);
    return 0;
}
