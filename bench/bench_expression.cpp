// Evaluating a 10-leaf table condition of fields and comparisons (no waiting commands), as the
// triggers do every frame: parsed afresh at each call, parsed once and re-evaluated, and the parse
// alone. "allocs" counts heap allocations per evaluation.
#include "HotfixGamePlay/Expression/CachedExpression.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Life/LifePropertyFactory.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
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

} // namespace

BENCHMARK_MAIN();
