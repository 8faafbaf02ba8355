// Background battles at full speed: 1,000 seeded 6-against-6 battles run side by side on their
// own managers, one frame wait between actions and 1 ms after each AI action (the shortest the
// loop allows), frames stepped back to back. Prints battles per second and heap allocations per
// fighter action; no goal is set for either yet, so the figures are printed as measured.
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Battle/BattleManager.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Engine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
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
using Life::SubPropertyType;

std::shared_ptr<cfg::GameSkill> skill(int32_t id, int32_t type, std::string effect, int32_t minAtk, int32_t maxAtk)
{
    auto s = std::make_shared<cfg::GameSkill>();
    s->Id = id;
    s->SkillType = type;
    s->Name = "技" + std::to_string(id);
    s->Effect = std::move(effect);
    s->MinAttack = minAtk;
    s->MaxAttack = maxAtk;
    return s;
}

Battle::BattleCharacterPtr fighter(Platform::Core::IRandom& random, int32_t team)
{
    static const auto sword = skill(1, 1, "(ConsoleSwordATK@[2]&BattleEffect@)", 8, 16);
    static const auto fist = skill(2, 1, "(ConsoleNormalATK@&BattleEffect@)", 3, 9);
    static const auto poison = skill(3, 3, "(SkillEffect@[\"ExtHitPoison\", 4]&BattleEffect@)", 0, 0);
    auto character = std::make_shared<cfg::GameCharacter>();
    character->Name = "侠";
    character->Skills = std::vector<std::shared_ptr<cfg::GameSkill>>{sword, fist, poison};
    auto life = std::make_shared<Life::LifeData>();
    life->property = std::make_shared<Life::LifeProperty>();
    life->property->AddProperty(SubPropertyType::HitPoint, random.Range(60, 120));
    life->property->AddProperty(SubPropertyType::Energy, 100);
    life->property->AddProperty(SubPropertyType::Agile, random.Range(5, 40));
    life->property->AddProperty(SubPropertyType::Strength, random.Range(5, 40));
    life->property->AddProperty(SubPropertyType::Defense, random.Range(0, 30));
    life->property->AddProperty(SubPropertyType::SwordSkill, random.Range(0, 10));
    life->equipInventory = std::make_shared<Items::EquipmentInventory>();
    return std::make_shared<Battle::BattleCharacter>(character, life, team, true);
}

void BM_BackgroundBattles(benchmark::State& state)
{
    Platform::Engine::Engine::Start();
    Platform::Core::TypeRegistry::Instance().Load(GetAssembly());
    Expression::ExpressionCommandResolver::Initialize();
    constexpr int kBattles = 1000;
    double actions = 0;
    size_t allocations = 0;
    int64_t done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        auto& random = Platform::Core::Random::Default();
        std::vector<std::shared_ptr<Battle::BattleManager>> managers;
        std::vector<std::shared_ptr<Battle::BattleStartConfig>> configs;
        for (int b = 0; b < kBattles; ++b) {
            auto config = std::make_shared<Battle::BattleStartConfig>();
            for (int i = 0; i < 12; ++i) {
                config->Roles.push_back(fighter(random, i < 6 ? 0 : 1));
            }
            config->loopInterval = 1;
            config->aiActionInterval = 1;
            configs.push_back(config);
            managers.push_back(std::make_shared<Battle::BattleManager>());
        }
        int64_t startedActions = 0;
        state.ResumeTiming();
        const size_t before = g_Allocations.load();
        std::vector<Platform::Tasks::Task<Battle::BattleState>> tasks;
        tasks.reserve(kBattles);
        for (int b = 0; b < kBattles; ++b) {
            tasks.push_back(Battle::BattleManager::DoBattle(managers[b], configs[b], nullptr,
                                                            [&](Battle::BattleCharacterPtr) { ++startedActions; }));
        }
        for (int frame = 0; frame < 100000; ++frame) {
            bool all = true;
            for (const auto& t : tasks) {
                all = all && t.IsCompleted();
            }
            if (all) {
                break;
            }
            Platform::Engine::Engine::StepFrame();
        }
        allocations += g_Allocations.load() - before;
        actions += static_cast<double>(startedActions);
        for (const auto& t : tasks) {
            if (!t.IsCompleted() || t.Result() == Battle::BattleState::InProgress) {
                std::abort();
            }
        }
        done += kBattles;
    }
    state.counters["battles_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["allocs_per_action"] = benchmark::Counter(actions > 0 ? allocations / actions : 0.0);
    state.counters["actions_per_battle"] = benchmark::Counter(actions / static_cast<double>(done));
}

BENCHMARK(BM_BackgroundBattles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
