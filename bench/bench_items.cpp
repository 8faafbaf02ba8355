// The item model's hot paths: storing and discarding many units across a full inventory (the
// knapsack's 100 stacks), and the equipment cache against building an item's effects afresh. The
// closing lines print each figure beside its reference as a ratio: a store and discard over 100
// stacks against one over 10 (goal: linear in the stacks), and a cached GetEquip against an
// uncached one (goal: the cache at least 10 times faster).
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "Platform/Core/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace HotfixGamePlay;

std::shared_ptr<cfg::GameItem> makeItem(int32_t id, int32_t stackCount, std::string effect = "")
{
    auto item = std::make_shared<cfg::GameItem>();
    item->Id = id;
    item->ItemType = 2;
    item->ItemSubType = 7;
    item->StackCount = stackCount;
    item->EffectDescription = std::move(effect);
    return item;
}

const std::shared_ptr<cfg::GameItem>& silk()
{
    static const auto item = makeItem(1001, 100);
    return item;
}

const std::shared_ptr<cfg::GameItem>& sword()
{
    static const auto item = [] {
        Platform::Core::TypeRegistry::Instance().Load(GetAssembly());
        Expression::ExpressionCommandResolver::Initialize();
        return makeItem(2701, 1,
                        "(EquipBaseAtk@[27]&EquipCriticalChance@[4]&EquipProp@[\"Strength\", 2]&EquipHitChance@[3]"
                        "&EquipEffect@)");
    }();
    return item;
}

// One store of `stacks` x 100 units into an inventory of `stacks` places, and its discard.
void storeAndDiscard(Items::ItemInventory& inventory, int32_t units)
{
    if (!inventory.StoreItem(silk(), units) || !inventory.DiscardItem(silk(), units)) {
        std::abort();
    }
}

void BM_StoreDiscard10000UnitsOver100Stacks(benchmark::State& state)
{
    Items::ItemInventory inventory(100);
    for (auto _ : state) {
        storeAndDiscard(inventory, 10000);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StoreDiscard10000UnitsOver100Stacks);

// Single units one by one into the same 100 stacks: each finds its stack by a walk of the list.
void BM_StoreDiscardSingleUnitsOver100Stacks(benchmark::State& state)
{
    Items::ItemInventory inventory(100);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            inventory.StoreItem(silk());
        }
        inventory.DiscardItem(silk(), 10000);
    }
    state.SetItemsProcessed(state.iterations() * 10001);
}
BENCHMARK(BM_StoreDiscardSingleUnitsOver100Stacks);

void BM_GetEquipCached(benchmark::State& state)
{
    auto& manager = Items::ItemEquipManager::Instance();
    manager.GetEquip(sword());
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.GetEquip(sword()));
    }
}
BENCHMARK(BM_GetEquipCached);

void BM_GetEquipUncached(benchmark::State& state)
{
    auto& manager = Items::ItemEquipManager::Instance();
    for (auto _ : state) {
        manager.Evict(sword()->Id);
        benchmark::DoNotOptimize(manager.GetEquip(sword()));
    }
}
BENCHMARK(BM_GetEquipUncached);

template <typename F> double nanosPerCall(int reps, F&& f)
{
    f(); // warm up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        f();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / reps;
}

void printRatios()
{
    Items::ItemInventory large(100);
    Items::ItemInventory small(10);
    const double over100 = nanosPerCall(2000, [&] { storeAndDiscard(large, 10000); });
    const double over10 = nanosPerCall(2000, [&] { storeAndDiscard(small, 1000); });
    std::printf("store+discard of 10000 units over 100 stacks: %.0f ns per pair (%.1f ns per operation); "
                "over 10 stacks: %.0f ns; ratio %.2fx (goal < 15x, linear in the stacks)\n",
                over100, over100 / 2, over10, over100 / over10);

    auto& manager = Items::ItemEquipManager::Instance();
    const double uncached = nanosPerCall(2000, [&] {
        manager.Evict(sword()->Id);
        benchmark::DoNotOptimize(manager.GetEquip(sword()));
    });
    const double cached = nanosPerCall(200000, [&] { benchmark::DoNotOptimize(manager.GetEquip(sword())); });
    std::printf("GetEquip cached: %.1f ns, uncached (expression run): %.0f ns; ratio %.4fx (goal < 0.1x)\n", cached,
                uncached, cached / uncached);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    benchmark::Shutdown();
    return 0;
}
