// Evaluating a 10-leaf table condition of fields and comparisons (no waiting commands), as the
// triggers do every frame: parsed afresh at each call, parsed once and re-evaluated, and the parse
// alone. "allocs" counts heap allocations per evaluation.
// Then long texts of command leaves and subgroups (what a gift-code reply or a save could hold):
// a 10,000-leaf text beside a 1,000-leaf one, whose time ratio stays near 10 when evaluation is
// linear in the text's length (goal: under 12x).
#include "HotfixGamePlay/Expression/CachedExpression.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Life/LifePropertyFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <new>

namespace {

std::atomic<size_t> g_Allocations{0};

} // namespace

// Counting replacements of the global allocation functions; g++ cannot see that malloc and free
// pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace HotfixGamePlay;
using Platform::Core::Object;

// Ten leaves: eight property fields, one game-state field read through "#", one list test.
constexpr const char* kCondition = "(Prestige>=40&Strength>=4|Agile<=30&Dodge>0&HitPoint!=0&BasePoint>=500"
                                   "&UnLimited>=0&Defense==20&#TeamCount>=1&Month?[1, 2, 3])";

struct World
{
    std::shared_ptr<Life::LifeProperty> Player;
    Platform::Core::EnvPtr Env;

    World()
    {
        Platform::Core::Random random(42);
        Player = Life::LifePropertyFactory::Random(40, random);
        Player->AddProperty(Life::SubPropertyType::Prestige, 55);
        Expression::ExpressionFieldResolver::Reset();
        Expression::ExpressionFieldResolver::Initialize();
        Expression::ExpressionFieldResolver::SetPlayerPropertySource([p = Player] { return p; });
        Expression::ExpressionFieldResolver::Register("TeamCount", [] { return Object(int32_t{2}); });
        Expression::ExpressionFieldResolver::Register("Month", [] { return Object(int32_t{3}); });
        Env = Platform::Core::MakeEnv({{"$description", Object("event")}, {"exploreTeam", Object()}});
        if (!Expression::ExpressionHelper::ExecuteExpression(kCondition, Env).Is<bool>()) {
            std::abort();
        }
    }
};

World& world()
{
    static World w;
    return w;
}

void BM_EvaluateParsedEachCall(benchmark::State& state)
{
    auto& w = world();
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = g_Allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(Expression::ExpressionHelper::ExecuteExpression(kCondition, w.Env));
        allocations += g_Allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_EvaluateParsedEachCall);

void BM_EvaluateParsedOnce(benchmark::State& state)
{
    auto& w = world();
    Expression::CachedExpression cached(kCondition);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = g_Allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(cached.Execute(w.Env));
        allocations += g_Allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_EvaluateParsedOnce);

void BM_ParseOnly(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Expression::ExpressionNode::ParseExpression(kCondition));
    }
}
BENCHMARK(BM_ParseOnly);

// Finishes at once with a fixed result, reading one key of its environment as a command would.
class BenchCommand : public Expression::ICommandResolver
{
public:
    Platform::Tasks::Task<Object> Resolve(std::string, Platform::Core::ObjectListPtr,
                                          Platform::Core::EnvPtr env) override
    {
        benchmark::DoNotOptimize(env ? env->Get("exploreTeam") : Object());
        return Platform::Tasks::Task<Object>::FromResult(Object(int32_t{7}));
    }
};

// `leaves` command leaves in one group, every second one inside a subgroup of its own:
// "(Seven@&(Seven@)&Seven@&(Seven@)...)". Every leaf and subgroup sees the group's environment
// with the "$k" results of all its earlier siblings.
std::string longText(int leaves)
{
    std::string text = "(";
    for (int i = 0; i < leaves; ++i) {
        if (i > 0) {
            text += '&';
        }
        text += i % 2 == 0 ? "Seven@" : "(Seven@)";
    }
    text += ')';
    return text;
}

void registerBenchCommand()
{
    static const bool registered = [] {
        Expression::ExpressionCommandResolver::Register("Seven", std::make_shared<BenchCommand>());
        return true;
    }();
    (void)registered;
}

// The thread's CPU time in seconds: the benchmark machines are shared, and wall time would count
// the time other processes took.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double secondsToEvaluate(const std::string& text, const Platform::Core::EnvPtr& env, bool async)
{
    const double t0 = cpuSeconds();
    if (async) {
        auto task = Expression::ExpressionHelper::ExecuteExpressionAsync(text, env);
        if (!task.IsCompleted() || !task.Result().Is<int32_t>()) {
            std::abort();
        }
    } else if (!Expression::ExpressionHelper::ExecuteExpression(text, env).Is<int32_t>()) {
        std::abort();
    }
    return cpuSeconds() - t0;
}

// Both lengths in the same iterations, timed separately. The ratio compares the fastest run of
// each: on a shared machine the slower runs measure the neighbours, not the evaluation.
void longTextRatio(benchmark::State& state, bool async)
{
    registerBenchCommand();
    const std::string shortText = longText(1000);
    const std::string longerText = longText(10000);
    auto env = Platform::Core::MakeEnv({{"exploreTeam", Object("team")}, {"$description", Object("gift")}});
    double shortSeconds = 0.0;
    double longSeconds = 0.0;
    double shortBest = 1e9;
    double longBest = 1e9;
    size_t longAllocations = 0;
    for (auto _ : state) {
        const double s = secondsToEvaluate(shortText, env, async);
        const size_t before = g_Allocations.load(std::memory_order_relaxed);
        const double l = secondsToEvaluate(longerText, env, async);
        longAllocations += g_Allocations.load(std::memory_order_relaxed) - before;
        shortSeconds += s;
        longSeconds += l;
        shortBest = std::min(shortBest, s);
        longBest = std::min(longBest, l);
        state.SetIterationTime(s + l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = shortBest > 0.0 ? longBest / shortBest : 0.0;
    state.counters["goal_below"] = 12.0;
    state.counters["ms_1000"] = shortSeconds * 1e3 / n;
    state.counters["ms_10000"] = longSeconds * 1e3 / n;
    state.counters["allocs_per_leaf"] = static_cast<double>(longAllocations) / n / 10000.0;
}

void BM_LongTextRatio(benchmark::State& state)
{
    longTextRatio(state, false);
}
BENCHMARK(BM_LongTextRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_LongTextRatioAsync(benchmark::State& state)
{
    longTextRatio(state, true);
}
BENCHMARK(BM_LongTextRatioAsync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

// glibc hands freed memory at the top of the heap back to the system past a threshold that the
// 10,000-leaf text's tree crosses and the 1,000-leaf one does not, and serves large buffers from
// fresh mappings; both would make only the longer run pay the kernel's page zeroing at every
// evaluation. Keeping the heap makes the two runs compare the evaluation alone.
int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
