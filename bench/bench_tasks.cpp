// Cost of the task library's hot paths: a coroutine that yields and resumes once per frame, and a
// task that finishes without waiting.
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"

#include <benchmark/benchmark.h>

using namespace Platform::Tasks;

namespace {

Task<void> yieldForever(int64_t* resumes)
{
    for (;;) {
        co_await Yield();
        ++*resumes;
    }
}

// Per resume: N coroutines each yield once per frame; one iteration is one frame.
void BM_YieldResumePerFrame(benchmark::State& state)
{
    auto& loop = PlayerLoop::Instance();
    loop.Reset();
    loop.MarkMainThread();
    const int count = static_cast<int>(state.range(0));
    int64_t resumes = 0;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back(yieldForever(&resumes));
    }
    FrameClock clock;
    for (auto _ : state) {
        clock.FrameCount += 1;
        loop.SetClock(clock);
        loop.RunContinuations();
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(resumes);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    loop.Reset();
}
BENCHMARK(BM_YieldResumePerFrame)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

Task<int> finishAtOnce(int v)
{
    co_return v + 1;
}

Task<int> awaitFinished(int v)
{
    int r = co_await finishAtOnce(v);
    co_return r;
}

void BM_SynchronousCommandTask(benchmark::State& state)
{
    int v = 0;
    for (auto _ : state) {
        Task<int> t = awaitFinished(v);
        v = t.Result() & 0xFFFF;
    }
    benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_SynchronousCommandTask);

} // namespace

BENCHMARK_MAIN();
