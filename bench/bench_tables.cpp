// Reading speed of the table files: a TbItem file of 100,000 records parsed by the generated
// reader, beside a plain memcpy of the same bytes and nlohmann-json parsing the same rows as JSON.
#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixCommon/Config/TbItem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace {

constexpr int kRecords = 100000;

struct Fixture
{
    std::shared_ptr<const std::vector<uint8_t>> Bytes;
    std::string Json;
};

// Rows shaped like the game's items: short Chinese names, a description, sometimes an effect.
const Fixture& fixture()
{
    static const Fixture data = [] {
        cfg::ConfigByteWriter writer;
        nlohmann::json rows = nlohmann::json::array();
        writer.WriteSize(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const int32_t id = 1000 + i;
            const std::string name = "精钢长剑" + std::to_string(i);
            const std::string description = "江湖中常见的兵器，铸造于" + std::to_string(i % 97) + "年";
            const std::string effect = i % 3 == 0 ? "AddAttack(" + std::to_string(i % 50) + ")" : "";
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
        return Fixture{std::make_shared<const std::vector<uint8_t>>(writer.TakeBytes()), rows.dump()};
    }();
    return data;
}

void report(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void BM_TbItemRead(benchmark::State& state)
{
    const auto& data = fixture();
    for (auto _ : state) {
        cfg::ConfigByteBuffer buffer(data.Bytes, "tbitem.bytes");
        cfg::TbItem table(buffer);
        benchmark::DoNotOptimize(table.DataList().data());
    }
    report(state, data.Bytes->size());
}
BENCHMARK(BM_TbItemRead)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const auto& data = fixture();
    std::vector<uint8_t> target(data.Bytes->size());
    for (auto _ : state) {
        std::memcpy(target.data(), data.Bytes->data(), data.Bytes->size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    report(state, data.Bytes->size());
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

void BM_JsonParseSameRows(benchmark::State& state)
{
    const auto& data = fixture();
    for (auto _ : state) {
        auto rows = nlohmann::json::parse(data.Json);
        benchmark::DoNotOptimize(rows.size());
    }
    report(state, data.Json.size());
}
BENCHMARK(BM_JsonParseSameRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
