// Cost of the named argument conversions per call, on the kinds commands receive most.
#include "Platform/Core/Convert.h"
#include "Platform/Core/Object.h"

#include <benchmark/benchmark.h>

using namespace Platform::Core;

namespace {

void BM_ToInt32FromDouble(benchmark::State& state)
{
    // Built once outside the loop, so the timing holds the conversion and not the making of the
    // Object; DoNotOptimize keeps the otherwise unused result from being dropped.
    Object o(10000.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert::ToInt32(o));
    }
}
BENCHMARK(BM_ToInt32FromDouble);

void BM_ToInt64FromText(benchmark::State& state)
{
    // The space on each side of the digits makes the timed call deal with padding as well as with
    // the number.
    Object o(" 3001003 ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert::ToInt64(o));
    }
}
BENCHMARK(BM_ToInt64FromText);

void BM_ToSingleFromDouble(benchmark::State& state)
{
    // 0.25 is a power of two, so a float holds it exactly and narrowing loses nothing.
    Object o(0.25);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert::ToSingle(o));
    }
}
BENCHMARK(BM_ToSingleFromDouble);

void BM_ToBooleanFromText(benchmark::State& state)
{
    Object o("True ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert::ToBoolean(o));
    }
}
BENCHMARK(BM_ToBooleanFromText);

void BM_ToTextFromDouble(benchmark::State& state)
{
    Object o(1.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert::ToText(o));
    }
}
BENCHMARK(BM_ToTextFromDouble);

void BM_ObjectCopyOfText(benchmark::State& state)
{
    Object o("a command argument");
    for (auto _ : state) {
        // The copy dies at the end of each pass, so its destruction is timed along with its
        // construction.
        Object copy = o;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ObjectCopyOfText);

} // namespace

BENCHMARK_MAIN();
