// Frame dispatch cost: one engine frame over 10,000 active components with an empty Update, next
// to a plain loop of virtual Update calls over the same components. The ratio (engine / plain)
// must stay under 3. The change benchmarks time a frame that follows one change (a component
// toggled, an object spawned) against a steady frame of the same scene: the update lists follow
// the change, not the scene, so the ratio must stay under 1.2.
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace Platform::Engine;

namespace {

constexpr int kComponents = 10000;

class EmptyUpdate : public Component
{
public:
    void Update() override {}
};

// A fresh engine holding kComponents objects, one EmptyUpdate each; `plain` gets the same
// components as base pointers for the plain loop.
void setUp(std::vector<Component*>& plain)
{
    Engine::Shutdown();
    Engine::Start();
    plain.clear();
    plain.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) {
        plain.push_back(GameObject::Create("O")->AddComponent<EmptyUpdate>().get());
    }
    Engine::StepFrame(); // Start runs and the update list is built
}

void plainLoop(const std::vector<Component*>& plain)
{
    for (Component* c : plain) {
        c->Update();
    }
    benchmark::ClobberMemory();
}

void BM_EngineFrame(benchmark::State& state)
{
    std::vector<Component*> plain;
    setUp(plain);
    for (auto _ : state) {
        Engine::StepFrame();
    }
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state)
{
    std::vector<Component*> plain;
    setUp(plain);
    for (auto _ : state) {
        plainLoop(plain);
    }
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// Both in the same iterations, timed separately, so the ratio compares like with like.
void BM_FrameDispatchRatio(benchmark::State& state)
{
    std::vector<Component*> plain;
    setUp(plain);
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Engine::StepFrame();
        const auto t1 = Clock::now();
        plainLoop(plain);
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? engineSeconds / plainSeconds : 0.0;
    state.counters["engine_us"] = engineSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["plain_us"] = plainSeconds * 1e6 / static_cast<double>(state.iterations());
    Engine::Shutdown();
}
BENCHMARK(BM_FrameDispatchRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Times a steady frame and a frame after `change` in every iteration; reports their ratio.
template <typename Change> void changeRatio(benchmark::State& state, Change change)
{
    std::vector<Component*> plain;
    setUp(plain);
    using Clock = std::chrono::steady_clock;
    double steadySeconds = 0.0;
    double changedSeconds = 0.0;
    int64_t step = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Engine::StepFrame();
        const auto t1 = Clock::now();
        change(plain, step++);
        Engine::StepFrame();
        const auto t2 = Clock::now();
        steadySeconds += std::chrono::duration<double>(t1 - t0).count();
        changedSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double ratio = steadySeconds > 0.0 ? changedSeconds / steadySeconds : 0.0;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ratio"] = ratio;
    state.counters["steady_us"] = steadySeconds * 1e6 / iterations;
    state.counters["changed_us"] = changedSeconds * 1e6 / iterations;
    state.counters["goal_ratio"] = 1.2;
    Engine::Shutdown();
}

// One component toggled per frame: disabled, re-enabled the next time, then the next component
// along (a stride through the scene, so the change lands everywhere in the lists).
void BM_ToggleFrameRatio(benchmark::State& state)
{
    changeRatio(state, [](const std::vector<Component*>& plain, int64_t step) {
        Component* target = plain[static_cast<size_t>((step / 2) * 7919 % kComponents)];
        target->SetEnabled(!target->enabled());
    });
}
BENCHMARK(BM_ToggleFrameRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One object with an updating component created per frame somewhere in the hierarchy, and the one
// created the frame before destroyed (at once, so that the steady frame has nothing to do).
void BM_SpawnFrameRatio(benchmark::State& state)
{
    std::shared_ptr<GameObject> spawned;
    changeRatio(state, [&spawned](const std::vector<Component*>& plain, int64_t step) {
        GameObject::DestroyImmediate(spawned);
        auto parent = plain[static_cast<size_t>(step * 7919 % kComponents)]->gameObject();
        spawned = GameObject::Create("Spawned", parent);
        spawned->AddComponent<EmptyUpdate>();
    });
    spawned.reset();
}
BENCHMARK(BM_SpawnFrameRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
