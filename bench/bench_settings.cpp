// Cost of a settings-store save the size of a large game save (1,000 values of 4 KiB, then one
// Save): the main thread's share (the writes and starting the save, which the frame pays) and the
// whole save until it is on disk, side by side with the floor for writing the same bytes durably:
// one file and one fsync. Prints both against their goals, and saves back to back for reference. Runs in the system's
// temporary folder, or QUORVALE_BENCH_DIR.
#include "Platform/Framework/Setting/SettingStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// The floor: the same bytes written to one file and synced once. False on a failed write.
bool writePlainFile(const std::filesystem::path& file, const std::vector<std::string>& values)
{
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    for (int i = 0; i < g_Values; ++i) {
        std::string k = key(i);
        ok = ok && ::write(fd, k.data(), k.size()) == static_cast<ssize_t>(k.size());
        ok = ok && ::write(fd, values[i].data(), values[i].size()) == static_cast<ssize_t>(values[i].size());
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The frame's share: 1,000 SetString and Save, which hands the write to the store's worker. The
// write itself is waited for outside the timed part, so every round starts from the same state.
void BM_SettingStore_1000x4KiB_MainThread(benchmark::State& state)
{
    auto file = benchFolder() / "settings-main.db";
    SettingStore store(std::make_shared<SettingsDatabase>(file));
    std::uint32_t round = 0;
    for (auto _ : state) {
        auto values = makeValues(round++);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < g_Values; ++i) {
            store.SetString(key(i), std::move(values[i]));
        }
        auto saving = store.Save();
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        store.Database()->WaitForSaves();
        if (saving.IsFaulted()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_Values * g_ValueBytes);
}
BENCHMARK(BM_SettingStore_1000x4KiB_MainThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The whole save against the floor, in turns within each round, so both see the same load on the
// disk (which swings a lot on a shared machine). Per round: the plain file's write and sync; the
// store's writes and save until it is on disk (acknowledged); then the folding of the store's log
// into its file that may follow, which the game does not wait for but a save right behind it does.
// Counters (milliseconds per round): plain_ms, store_ms, folding_ms.
void BM_SettingStore_1000x4KiB_AgainstPlainFile(benchmark::State& state)
{
    SettingStore store(std::make_shared<SettingsDatabase>(benchFolder() / "settings.db"));
    auto plainFile = benchFolder() / "plain.bin";
    double plainMs = 0;
    double storeMs = 0;
    double foldingMs = 0;
    std::uint32_t round = 0;
    for (auto _ : state) {
        auto values = makeValues(round++);
        auto start = std::chrono::steady_clock::now();
        if (!writePlainFile(plainFile, values)) {
            state.SkipWithError("cannot write the plain file");
            return;
        }
        plainMs += millisecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (int i = 0; i < g_Values; ++i) {
            store.SetString(key(i), std::move(values[i]));
        }
        store.SaveAndWait();
        double saveMs = millisecondsSince(start);
        storeMs += saveMs;

        start = std::chrono::steady_clock::now();
        store.Database()->WaitForSaves();
        foldingMs += millisecondsSince(start);
        state.SetIterationTime(saveMs / 1000.0);
    }
    auto rounds = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainMs / rounds;
    state.counters["store_ms"] = storeMs / rounds;
    state.counters["folding_ms"] = foldingMs / rounds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_Values * g_ValueBytes);
}
BENCHMARK(BM_SettingStore_1000x4KiB_AgainstPlainFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// Keeps each benchmark's time per iteration and counters so the ratios can be printed at the end.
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
                auto& figures = m_Figures[run.run_name.function_name];
                figures["time_ms"] = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters) {
                    figures[name] = counter.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Benchmark name to figure name to value; 0 when missing.
    double Figure(const std::string& benchmark, const std::string& figure) const
    {
        auto b = m_Figures.find(benchmark);
        if (b == m_Figures.end()) {
            return 0;
        }
        auto f = b->second.find(figure);
        return f == b->second.end() ? 0 : f->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> m_Figures;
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

    double mainMs = reporter.Figure("BM_SettingStore_1000x4KiB_MainThread", "time_ms");
    if (mainMs > 0) {
        constexpr double goalMs = 2.0;
        std::printf("settings save, main thread: %.2f ms per save = %.2fx the goal (goal < %.1f ms)\n", mainMs,
                    mainMs / goalMs, goalMs);
    }
    const std::string against = "BM_SettingStore_1000x4KiB_AgainstPlainFile";
    double plainMs = reporter.Figure(against, "plain_ms");
    double storeMs = reporter.Figure(against, "store_ms");
    double foldingMs = reporter.Figure(against, "folding_ms");
    if (plainMs > 0 && storeMs > 0) {
        std::printf("settings save until on disk / plain write+fsync: %.1f ms / %.1f ms = %.2fx (goal < 1.5x)\n",
                    storeMs, plainMs, storeMs / plainMs);
        std::printf("  with the folding of the log that follows it: %.1f ms / %.1f ms = %.2fx (no goal)\n",
                    storeMs + foldingMs, plainMs, (storeMs + foldingMs) / plainMs);
    }
    std::error_code ec;
    std::filesystem::remove_all(benchFolder(), ec);
    return 0;
}
