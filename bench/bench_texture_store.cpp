// Cost of the texture cache's single-file store against plain files: 1,000 pictures of 64 KiB
// saved, then read back into one reused buffer (as the cache reads), once through the store and
// once as one file per picture in a folder. Each round times both side by side; the counters and
// the closing lines give the store's time as a ratio of the plain files'. Runs in the system's
// temporary folder, or QUORVALE_BENCH_DIR. No fsync on either side (the cache does not sync).
#include "Platform/Framework/FileSystem/FileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform::Framework;

namespace {

constexpr int g_Files = 1000;
constexpr size_t g_FileBytes = 64 * 1024;
// A save writes one table entry beside the bytes; a read checks the bytes' CRC-32, which plain
// files skip (at 64 KiB a picture that check is most of the store's read time, and far below the
// picture's decoding).
constexpr double g_SaveGoal = 1.5;
constexpr double g_ReadGoal = 3.0;

const std::filesystem::path& benchFolder()
{
    static const std::filesystem::path folder = [] {
        const char* dir = std::getenv("QUORVALE_BENCH_DIR");
        auto base = (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        auto path = base / ("quorvale-bench-texture-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::vector<std::vector<uint8_t>> makePictures()
{
    std::mt19937 random(29);
    std::vector<std::vector<uint8_t>> pictures(g_Files, std::vector<uint8_t>(g_FileBytes));
    for (auto& p : pictures) {
        for (auto& b : p) {
            b = static_cast<uint8_t>(random());
        }
    }
    return pictures;
}

const std::vector<std::vector<uint8_t>>& pictures()
{
    static const auto all = makePictures();
    return all;
}

std::string name(int i)
{
    return "avatar_" + std::to_string(i) + ".png";
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool writePlain(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

size_t readPlain(const std::filesystem::path& file, std::vector<uint8_t>& buffer)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

struct Totals
{
    double Store = 0;
    double Plain = 0;
};
Totals g_Save;
Totals g_Read;

// One round: a fresh store and a fresh folder, every picture saved into each. The side that goes
// first alternates, so that neither always pays for the clean-up the other left to the disk.
bool saveStore(double& ms)
{
    const auto storeFile = benchFolder() / "TextureFileSystem.dat";
    std::filesystem::remove(storeFile);
    auto start = std::chrono::steady_clock::now();
    auto store = FileSystem::Create(storeFile, 1024, 8192);
    for (int i = 0; i < g_Files; ++i) {
        if (!store->WriteFile(name(i), pictures()[i])) {
            return false;
        }
    }
    store.reset();
    ms = msSince(start);
    return true;
}

bool savePlain(double& ms)
{
    const auto plainDir = benchFolder() / "plain";
    std::filesystem::remove_all(plainDir);
    std::filesystem::create_directories(plainDir);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < g_Files; ++i) {
        if (!writePlain(plainDir / name(i), pictures()[i])) {
            return false;
        }
    }
    ms = msSince(start);
    return true;
}

void saveRound(Totals& totals, benchmark::State& state)
{
    static int round = 0;
    double storeMs = 0;
    double plainMs = 0;
    bool ok = (round++ % 2 == 0) ? saveStore(storeMs) && savePlain(plainMs) : savePlain(plainMs) && saveStore(storeMs);
    if (!ok) {
        state.SkipWithError("a write failed");
        return;
    }
    totals.Store += storeMs;
    totals.Plain += plainMs;
    state.SetIterationTime(storeMs / 1000.0);
}

void BM_TextureStore_Save1000x64KiB(benchmark::State& state)
{
    pictures(); // made before the clock runs
    g_Save = {};
    for (auto _ : state) {
        saveRound(g_Save, state);
    }
    auto rounds = static_cast<double>(state.iterations());
    state.counters["store_ms"] = g_Save.Store / rounds;
    state.counters["plain_ms"] = g_Save.Plain / rounds;
    state.counters["ratio"] = g_Save.Plain > 0 ? g_Save.Store / g_Save.Plain : 0;
}
BENCHMARK(BM_TextureStore_Save1000x64KiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TextureStore_Read1000x64KiB(benchmark::State& state)
{
    Totals scratch;
    saveRound(scratch, state); // both hold every picture
    const auto storeFile = benchFolder() / "TextureFileSystem.dat";
    const auto plainDir = benchFolder() / "plain";
    auto store = FileSystem::Load(storeFile);
    std::vector<uint8_t> buffer(g_FileBytes);
    g_Read = {};
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < g_Files; ++i) {
            bytes += store->ReadFile(name(i), buffer.data(), buffer.size()).value_or(0);
        }
        double storeMs = msSince(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < g_Files; ++i) {
            bytes += readPlain(plainDir / name(i), buffer);
        }
        double plainMs = msSince(start);
        g_Read.Store += storeMs;
        g_Read.Plain += plainMs;
        state.SetIterationTime(storeMs / 1000.0);
    }
    benchmark::DoNotOptimize(bytes);
    auto rounds = static_cast<double>(state.iterations());
    state.counters["store_ms"] = g_Read.Store / rounds;
    state.counters["plain_ms"] = g_Read.Plain / rounds;
    state.counters["ratio"] = g_Read.Plain > 0 ? g_Read.Store / g_Read.Plain : 0;
}
BENCHMARK(BM_TextureStore_Read1000x64KiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void printRatio(const char* what, const Totals& t, double goal)
{
    if (t.Plain > 0) {
        std::printf("%s: store %.1f ms, plain files %.1f ms, ratio %.2fx (goal < %.1fx)\n", what, t.Store, t.Plain,
                    t.Store / t.Plain, goal);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("texture store benchmark folder: %s\n", benchFolder().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("save 1000 x 64 KiB (all rounds)", g_Save, g_SaveGoal);
    printRatio("read 1000 x 64 KiB (all rounds)", g_Read, g_ReadGoal);
    std::error_code ec;
    std::filesystem::remove_all(benchFolder(), ec);
    return 0;
}
