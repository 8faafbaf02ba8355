// 2D physics cost: 1,000 dynamic circles moving inside a walled 60 x 60 box, stepped by engine
// frames (fixed-update callbacks, transform sync both ways, the Box2D step, contact dispatch to
// components) next to a bare Box2D world holding the same bodies, stepped with the same step.
// The ratio (engine frame / bare step) shows what the wrapping costs; the goal is under 1.5.
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/ContactListener2D.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Physics2D/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

using namespace Platform::Engine;
using namespace Platform::Physics2D;

namespace {

constexpr int kBodies = 1000;
// Half the side of the box: the walls stand at -30 and 30 on both axes.
constexpr float kHalf = 30.0f;

struct Start
{
    float x, y, vx, vy;
};

// The fixed seed gives the same layout on each call, and one list feeds both worlds. Positions lie
// between -29 and 29, which keeps a circle of radius 0.3 clear of the walls at the start.
std::vector<Start> starts()
{
    Platform::Core::Random random(7);
    std::vector<Start> out;
    for (int i = 0; i < kBodies; ++i) {
        out.push_back({random.Range(-kHalf + 1, kHalf - 1), random.Range(-kHalf + 1, kHalf - 1),
                       random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)});
    }
    return out;
}

// Gives each ball a component that receives contacts, so the engine frame carries the cost of
// delivering them; the bare world has no listener.
class Counter : public Component, public IContactListener2D
{
public:
    int Contacts = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++Contacts; }
};

void buildEngineWorld(const std::vector<Start>& at)
{
    // Clears what an earlier run may have left, since the benchmark function can be entered more
    // than once.
    Engine::Shutdown();
    Engine::Start();
    auto wall = GameObject::Create("wall");
    // Five points make four edges; the last repeats the first to close the box.
    wall->AddComponent<EdgeCollider2D>()->SetPoints(
        {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}, {-kHalf, -kHalf}});
    for (const auto& s : at) {
        auto o = GameObject::Create("ball");
        o->transform()->SetPosition({s.x, s.y, 0.0f});
        auto body = o->AddComponent<Rigidbody2D>();
        body->SetFreezeRotation(true);
        body->SetVelocity({s.vx, s.vy});
        o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        o->AddComponent<Counter>();
    }
    // One frame runs before the timed loop, so the first frame after creating 1,000 objects stays
    // out of the figures.
    Engine::StepFrame();
}

std::unique_ptr<b2World> buildBareWorld(const std::vector<Start>& at)
{
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    b2BodyDef wallDef;
    b2Body* wall = world->CreateBody(&wallDef);
    const b2Vec2 corners[4] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        // The modulo closes the loop: at i = 3 the edge runs from corner 3 (-30, 30) back to
        // corner 0 (-30, -30).
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        wall->CreateFixture(&edge, 0.0f);
    }
    for (const auto& s : at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.x, s.y);
        def.linearVelocity.Set(s.vx, s.vy);
        def.fixedRotation = true;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        // Must match the radius given to the engine's colliders, or the two worlds would solve
        // different contacts. CreateFixture clones the shape, so the local circle may go out of
        // scope.
        circle.m_radius = 0.3f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    return world;
}

void BM_PhysicsFrame1000Bodies(benchmark::State& state)
{
    const auto at = starts();
    buildEngineWorld(at);
    auto bare = buildBareWorld(at);
    // Taken from the engine so both worlds advance by the same time slice; the ratio compares like
    // with like only while one engine frame runs one fixed step.
    const auto step = static_cast<float>(Physics2D::fixedDeltaTime());
    double engineSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Engine::StepFrame();
        // Ends the engine's share and starts the bare one. Timing both in the same pass exposes
        // them to much the same machine load.
        const auto t1 = std::chrono::steady_clock::now();
        // 8 velocity and 3 position iterations; changing them alters the solver's work and so the
        // ratio.
        bare->Step(step, 8, 3);
        const auto t2 = std::chrono::steady_clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_frame_us"] = engineSeconds / n * 1e6;
    state.counters["bare_step_us"] = bareSeconds / n * 1e6;
    // A ratio of sums, not a mean of ratios: 0.9 s against 0.6 s gives 1.5, which just misses the
    // goal.
    state.counters["ratio_goal_lt_1.5"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0.0;
    Engine::Shutdown();
}
// The count is fixed because the balls' motion changes the load over time, so each run covers the
// same 600 steps. The benchmark's own time includes both worlds; the counters separate them.
BENCHMARK(BM_PhysicsFrame1000Bodies)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
