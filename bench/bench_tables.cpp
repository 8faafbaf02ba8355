// Reading speed of the table files: a TbItem file of 100,000 records parsed by the generated
// reader (and let go again), beside a plain memcpy of the same bytes (the floor) and nlohmann-json
// parsing the same rows as JSON (the reference, measured in the same run). Goal: the read over 20x
// faster than the JSON parse.
#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixCommon/Config/TbItem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Used as the size written ahead of the rows, as the loop bound that writes them and as the item
// count in report(), so all three change together.
constexpr int kRecords = 100000;
constexpr double kGoalTimesFasterThanJson = 20.0;

// Milliseconds per iteration of each benchmark, once it has run.
double g_ReadMs = 0.0;
// Each stays 0.0 when a command-line filter leaves its benchmark out, and the code that divides by
// these figures tests for that first.
double g_MemcpyMs = 0.0;
double g_JsonMs = 0.0;

// Times the whole loop with a steady clock and divides by the iteration count, so setup has to
// happen before the call. The library may run a benchmark function several times with growing
// counts; each run overwrites the stored figure, and the last one stays.
template <typename Body> double millisecondsEach(benchmark::State& state, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // No iterations gives 0.0, which later reads the same as "has not run".
    return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
}

struct Fixture
{
    std::shared_ptr<const std::vector<uint8_t>> Bytes;
    std::string Json;
};

// Rows shaped like the game's items: short Chinese names, a description, sometimes an effect.
const Fixture& fixture()
{
    // A function-local static, so the rows are built once, on the first call. Each benchmark calls
    // fixture() before its loop, which keeps that cost out of the timings.
    static const Fixture data = [] {
        cfg::ConfigByteWriter writer;
        nlohmann::json rows = nlohmann::json::array();
        writer.WriteSize(kRecords);
        // For i = 51 the row gets id 1051, item type 3, quality 3, wealth 25.5 and the effect
        // "AddAttack(1)". Every third row has an effect, and descriptions repeat after 97 rows.
        for (int i = 0; i < kRecords; ++i) {
            const int32_t id = 1000 + i;
            const std::string name = "精钢长剑" + std::to_string(i);
            const std::string description = "江湖中常见的兵器，铸造于" + std::to_string(i % 97) + "年";
            const std::string effect = i % 3 == 0 ? "AddAttack(" + std::to_string(i % 50) + ")" : "";
            // These calls pass values without names, so only their order tells the fields apart.
            // The JSON row below lists the same fields in the same order; a change to one needs
            // the same change in the other.
            writer.WriteInt(id);
            writer.WriteInt(i % 8);
            writer.WriteInt(i % 8);
            writer.WriteInt(i % 8);
            writer.WriteInt(i % 6);
            writer.WriteInt(0);
            writer.WriteString(name);
            writer.WriteString(description);
            writer.WriteFloat(static_cast<float>(i) * 0.5f);
            writer.WriteInt(99);
            writer.WriteString("");
            writer.WriteString(effect);
            // Each inner pair starts with a string, so nlohmann-json turns the outer braces into
            // an object, not an array.
            rows.push_back({{"Id", id},
                            {"ItemType", i % 8},
                            {"ItemSubType", i % 8},
                            {"DamageType", i % 8},
                            {"QualityLevel", i % 6},
                            {"IsTemplate", 0},
                            {"Name", name},
                            {"Description", description},
                            {"Wealth", static_cast<float>(i) * 0.5f},
                            {"StackCount", 99},
                            {"Effect", ""},
                            {"EffectDescription", effect}});
        }
        // dump() without an indent writes no extra whitespace, so the parser is not charged for
        // any.
        return Fixture{std::make_shared<const std::vector<uint8_t>>(writer.TakeBytes()), rows.dump()};
    }();
    return data;
}

// Call it after the loop, when the iteration count is final. The JSON run passes its own text
// size, so compare the benchmarks by items per second; their bytes differ.
void report(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void BM_TbItemRead(benchmark::State& state)
{
    const auto& data = fixture();
    g_ReadMs = millisecondsEach(state, [&] {
        cfg::ConfigByteBuffer buffer(data.Bytes, "tbitem.bytes");
        cfg::TbItem table(buffer);
        // Makes the parsed rows count as used, so the compiler cannot drop the work.
        benchmark::DoNotOptimize(table.DataList().data());
    });
    report(state, data.Bytes->size());
}
BENCHMARK(BM_TbItemRead)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const auto& data = fixture();
    // Allocated and zero-filled before the clock starts, so the loop measures copying alone.
    std::vector<uint8_t> target(data.Bytes->size());
    g_MemcpyMs = millisecondsEach(state, [&] {
        std::memcpy(target.data(), data.Bytes->data(), data.Bytes->size());
        benchmark::DoNotOptimize(target.data());
        // Forces the copied bytes to count as written; otherwise repeated identical copies could
        // be removed.
        benchmark::ClobberMemory();
    });
    report(state, data.Bytes->size());
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

void BM_JsonParseSameRows(benchmark::State& state)
{
    const auto& data = fixture();
    g_JsonMs = millisecondsEach(state, [&] {
        auto rows = nlohmann::json::parse(data.Json);
        benchmark::DoNotOptimize(rows.size());
    });
    report(state, data.Json.size());
    // This benchmark is registered after the read, so g_ReadMs is already set unless a filter
    // skipped it. A read of 5 ms and a parse of 150 ms give 30.
    if (g_ReadMs > 0.0 && g_JsonMs > 0.0) {
        state.counters["read_x_faster_than_json"] = g_JsonMs / g_ReadMs;
        state.counters["goal_x"] = kGoalTimesFasterThanJson;
    }
}
BENCHMARK(BM_JsonParseSameRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ReadMs > 0.0 && g_JsonMs > 0.0) {
        // Ends without a newline so that the memcpy part, when there is one, joins the same line.
        std::printf("tables: TbItem read %.2f ms, JSON parse of the same rows %.1f ms: %.1fx faster (goal > %.0fx)",
                    g_ReadMs, g_JsonMs, g_JsonMs / g_ReadMs, kGoalTimesFasterThanJson);
        if (g_MemcpyMs > 0.0) {
            std::printf("; memcpy of the same bytes %.3f ms (the read takes %.0fx that)", g_MemcpyMs,
                        g_ReadMs / g_MemcpyMs);
        }
        std::printf("\n");
    }
    return 0;
}
