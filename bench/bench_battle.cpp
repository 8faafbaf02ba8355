// Background battles at full speed: 1,000 seeded 6-against-6 battles run side by side on their
// own managers, one frame wait between actions and 1 ms after each AI action (the shortest the
// loop allows), frames stepped back to back.
//
// Goals: a battle in under 0.5 ms and under 20 heap allocations per fighter action. The reference,
// timed in the same run, is the same battles played by a plain loop: the same fighters, rules and
// draws (target scoring, the damage formula, the poison extra) written out directly, without
// expressions, commands, tasks or frames; the ratio battle / plain is the cost of the engine's
// machinery. QUORVALE_BENCH_BATTLES sets the battles per iteration (for profiling runs).
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Battle/BattleManager.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
// Plays the same drawn fighters twice in each iteration, first through BattleManager tasks driven
// by StepFrame, then through PlainBattle, and compares the cost. The fighters are drawn once as
// plain FighterTraits, from which fighter() builds the engine's objects and PlainBattle its roles.
// The replaced operator new counts into g_Allocations, and the benchmark takes the counter's
// difference across the engine's run only. Times, actions and allocations add up over the
// iterations and become averages in the counters at the end.
std::atomic<size_t> g_Allocations{0};
} // namespace

// Counting replacements of the global allocation functions; g++ cannot see that malloc and free
// pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    // Relaxed order is enough, because the counter guards no other memory. The default operator
    // new[] forwards here, so arrays are counted too, while over-aligned types use a separate
    // overload and are not.
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a request for zero
    // bytes asks for one.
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
using Clock = std::chrono::steady_clock;

constexpr double kGoalBattleMs = 0.5;
constexpr double kGoalAllocationsPerAction = 20.0;
// Seeds the fighter draws, the default generator and the plain loop's generator, each as a
// separate object, so none of them shifts the sequence of another.
constexpr uint64_t kSeed = 20261231;

// One skill as bare values for both sides: skill() copies it into a cfg::GameSkill, while
// PlainBattle reads only the attack ranges and never the effect text.
struct SkillTraits
{
    int32_t Id;
    int32_t Type;
    const char* Effect;
    int32_t MinAttack;
    int32_t MaxAttack;
};
// What every fighter knows: a two-target sword attack, a normal attack and a passive poison of 4.
constexpr SkillTraits kSword{1, 1, "(ConsoleSwordATK@[2]&BattleEffect@)", 8, 16};
constexpr SkillTraits kFist{2, 1, "(ConsoleNormalATK@&BattleEffect@)", 3, 9};
constexpr SkillTraits kPoison{3, 3, "(SkillEffect@[\"ExtHitPoison\", 4]&BattleEffect@)", 0, 0};
// This and kSwordTargets repeat numbers from the effect texts, the 4 in kPoison and the [2] in
// kSword. Only PlainBattle reads the constants, so a change to a text must be made here too or the
// two sides play different rules.
constexpr int32_t kPoisonAmount = 4;
constexpr int32_t kSwordTargets = 2;

std::shared_ptr<cfg::GameSkill> skill(const SkillTraits& traits)
{
    auto s = std::make_shared<cfg::GameSkill>();
    s->Id = traits.Id;
    s->SkillType = traits.Type;
    s->Name = "技" + std::to_string(traits.Id);
    s->Effect = traits.Effect;
    s->MinAttack = traits.MinAttack;
    s->MaxAttack = traits.MaxAttack;
    return s;
}

// One fighter's drawn properties, in the order they are drawn.
struct FighterTraits
{
    int32_t Team;
    int32_t HitPoint;
    int32_t Agile;
    int32_t Strength;
    int32_t Defense;
    int32_t SwordSkill;
};

// The order of the calls is part of the result: adding or moving one shifts every later value from
// the same generator, and with it all fighters drawn afterwards.
FighterTraits drawFighter(Platform::Core::IRandom& random, int32_t team)
{
    FighterTraits f{};
    f.Team = team;
    f.HitPoint = random.Range(60, 120);
    f.Agile = random.Range(5, 40);
    f.Strength = random.Range(5, 40);
    f.Defense = random.Range(0, 30);
    f.SwordSkill = random.Range(0, 10);
    return f;
}

// Builds a new character, life data and inventory on each call, but the three skill records are
// function-local statics that all fighters share, so they must not be changed through one fighter.
Battle::BattleCharacterPtr fighter(const FighterTraits& traits)
{
    static const auto sword = skill(kSword);
    static const auto fist = skill(kFist);
    static const auto poison = skill(kPoison);
    auto character = std::make_shared<cfg::GameCharacter>();
    character->Name = "侠";
    character->Skills = std::vector<std::shared_ptr<cfg::GameSkill>>{sword, fist, poison};
    auto life = std::make_shared<Life::LifeData>();
    life->property = std::make_shared<Life::LifeProperty>();
    life->property->AddProperty(SubPropertyType::HitPoint, traits.HitPoint);
    // The same for every fighter and not drawn; the plain loop has no counterpart for it.
    life->property->AddProperty(SubPropertyType::Energy, 100);
    life->property->AddProperty(SubPropertyType::Agile, traits.Agile);
    life->property->AddProperty(SubPropertyType::Strength, traits.Strength);
    life->property->AddProperty(SubPropertyType::Defense, traits.Defense);
    life->property->AddProperty(SubPropertyType::SwordSkill, traits.SwordSkill);
    // Has to stay empty, since the multiplier and miss chance in PlainBattle::hit are written for
    // a fighter without a weapon.
    life->equipInventory = std::make_shared<Items::EquipmentInventory>();
    return std::make_shared<Battle::BattleCharacter>(character, life, traits.Team, true);
}

// One generator runs through all battles in order, so a smaller count yields the leading battles
// of a larger one. In each battle, indexes 0 to 5 are team 0 and 6 to 11 are team 1.
std::vector<std::vector<FighterTraits>> drawBattles(int count)
{
    Platform::Core::Random random(kSeed);
    std::vector<std::vector<FighterTraits>> battles(static_cast<size_t>(count));
    for (auto& roles : battles) {
        for (int i = 0; i < 12; ++i) {
            roles.push_back(drawFighter(random, i < 6 ? 0 : 1));
        }
    }
    return battles;
}

int battlesPerIteration()
{
    const char* text = std::getenv("QUORVALE_BENCH_BATTLES");
    // atoi gives 0 for text without a number, so unset, non-numeric, zero and negative values all
    // end in the default of 1000.
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 1000;
}

// The plain loop: one battle of the bench's fighters with its own draws, the rules written out.
// Fighters have no equipment, so the sword attack never matches the (empty) main hand: half the
// damage and a miss chance of 60 %; the passive poison adds 4 to every hit that lands.
class PlainBattle
{
public:
    PlainBattle(const std::vector<FighterTraits>& roles, Platform::Core::IRandom& random) : m_Random(random)
    {
        for (const auto& traits : roles) {
            // ActedTurn starts at -1 so that everyone still has an action due in turn 0.
            m_Roles.push_back({traits, traits.HitPoint, -1});
        }
        sort();
    }

    // Returns the actions fought.
    int Fight()
    {
        int actions = 0;
        int turn = 0;
        while (standingTeams() >= 2) {
            Role* next = nullptr;
            // Takes the first living role that has not acted this turn, starting from the front
            // after each action. With Agile 30, 20 and 10 they act in that order; then nobody is
            // found, `turn` goes up and all three are due again.
            for (auto& role : m_Roles) {
                if (role.Hp > 0 && role.ActedTurn < turn) {
                    next = &role;
                    break;
                }
            }
            if (!next) {
                // Ends a battle that no team wins: turns 0 to kMaxTurns - 1 are fought, then the
                // loop stops with both teams standing.
                if (++turn >= Battle::BattleManager::kMaxTurns) {
                    break;
                }
                sort();
                continue;
            }
            ++actions;
            act(*next);
            // Set even when act() did nothing, otherwise the same role would be picked again
            // without end. The pointer is still valid because act() neither reorders nor resizes
            // m_Roles.
            next->ActedTurn = turn;
        }
        return actions;
    }

private:
    struct Role
    {
        FighterTraits Traits;
        int32_t Hp;
        int32_t ActedTurn;
    };

    void sort()
    {
        // Highest Agile first. The sort is stable, so equal fighters keep the order of the roles
        // passed in, where drawBattles puts team 0 first.
        std::stable_sort(m_Roles.begin(), m_Roles.end(),
                         [](const Role& a, const Role& b) { return a.Traits.Agile > b.Traits.Agile; });
    }

    int standingTeams() const
    {
        bool standing[2] = {false, false};
        for (const auto& role : m_Roles) {
            // Team is used as an index here, so it must be 0 or 1.
            standing[role.Traits.Team] = standing[role.Traits.Team] || role.Hp > 0;
        }
        return static_cast<int>(standing[0]) + static_cast<int>(standing[1]);
    }

    static void lower(Role& role, int32_t amount) { role.Hp = std::max(0, role.Hp - amount); }

    // Draws a trial damage for each skill against each living enemy and picks the pair with the
    // highest score. The normal attack then deals the drawn damage itself, while for the sword the
    // draw only decides the choice, as hit() draws a new base value.
    void act(Role& self)
    {
        // Has room for all 12 roles of a battle; a larger battle needs a larger array. The
        // pointers refer into m_Roles.
        Role* enemies[12];
        size_t count = 0;
        for (auto& role : m_Roles) {
            if (role.Traits.Team != self.Traits.Team && role.Hp > 0) {
                enemies[count++] = &role;
            }
        }
        // Sword first, then the normal attack; the earlier skill and enemy win ties.
        int32_t best = 0;
        bool bestIsSword = false;
        size_t bestTarget = 0;
        int32_t bestDamage = 0;
        // The normal attack draws even when the sword already leads, so the choice always takes
        // two draws per living enemy, whatever their values.
        for (const bool sword : {true, false}) {
            int32_t skillBest = 0;
            size_t skillTarget = 0;
            int32_t skillDamage = 0;
            for (size_t i = 0; i < count; ++i) {
                const int32_t damage = sword ? m_Random.Range(kSword.MinAttack, kSword.MaxAttack)
                                             : m_Random.Range(kFist.MinAttack, kFist.MaxAttack);
                // With two or more enemies the lowest sword score is 8 * 2 = 16, above any normal
                // attack, which reaches 9 at most. Against a last enemy the factor is 1 and the
                // raw draws are compared.
                const int32_t score =
                    sword ? damage * static_cast<int32_t>(std::min<size_t>(count, kSwordTargets)) : damage;
                if (score > skillBest) {
                    skillBest = score;
                    skillTarget = i;
                    skillDamage = damage;
                }
            }
            if (skillBest > best) {
                best = skillBest;
                bestIsSword = sword;
                bestTarget = skillTarget;
                bestDamage = skillDamage;
            }
        }
        // Covers an empty enemy list. With an enemy present, both skills have a positive minimum
        // and the score is above 0.
        if (best <= 0) {
            return;
        }
        if (!bestIsSword) {
            // The draw is applied as it stands: this path works out no armour, critical hit, miss
            // or poison.
            lower(*enemies[bestTarget], bestDamage);
            return;
        }
        // The chosen enemy first, then the others in turn order, up to two.
        Role* targets[kSwordTargets];
        size_t hits = 0;
        targets[hits++] = enemies[bestTarget];
        // With four enemies and bestTarget 2, indexes 2 and 0 are hit. Skipping bestTarget keeps
        // one enemy from being hit twice, and with a single enemy `hits` stays 1.
        for (size_t i = 0; i < count && hits < kSwordTargets; ++i) {
            if (i != bestTarget) {
                targets[hits++] = enemies[i];
            }
        }
        for (size_t t = 0; t < hits; ++t) {
            hit(self, *targets[t]);
        }
    }

    // Example: Agile 20 and Strength 20 give atk 32, and a base of 8 makes 40. Defense 10 gives
    // armour 20 and reduction 0.024, so value is 0.5 * 40 * 0.976 = 19.52, cut to 19. A critical
    // hit makes 28.5, cut to 28. Poison then takes 4 more, for 23 or 32 in all.
    void hit(const Role& self, Role& target)
    {
        const int32_t base = m_Random.Range(kSword.MinAttack, kSword.MaxAttack);
        const float atk =
            0.0f + 0.8f * static_cast<float>(self.Traits.Agile) + 0.8f * static_cast<float>(self.Traits.Strength);
        const float mult = 0.5f;
        const float armour = 0.0f + 2.0f * static_cast<float>(target.Traits.Defense);
        float reduction = armour * 1.0f * 0.12f * 0.01f;
        // Out of reach for the bench's fighters: Defense 30 gives armour 60 and a reduction of
        // only 0.072.
        reduction = std::min(reduction, 0.8f);
        const float r1 = m_Random.Value();
        // Strength 20 gives (10 + 1.6) * 0.01, a chance of 11.6 %.
        const float criticalChance = (0.0f + 10.0f + 0.08f * static_cast<float>(self.Traits.Strength)) * 0.01f;
        const float r2 = m_Random.Value();
        const bool critical = r1 < criticalChance;
        const bool miss = r2 < 0.6f;
        const auto value = static_cast<int32_t>(mult * ((atk + static_cast<float>(base)) * (1.0f - reduction)));
        // Tested only after all three draws, so a miss uses up as many random values as a hit and
        // later draws do not shift.
        if (miss) {
            return;
        }
        lower(target, critical ? static_cast<int32_t>((0.0f + 1.5f) * static_cast<float>(value)) : value);
        lower(target, kPoisonAmount);
    }

    Platform::Core::IRandom& m_Random;
    std::vector<Role> m_Roles;
};

// The counters come from the function's own clock readings. The benchmark's timer is paused during
// setup and the plain loop, so the time it reports belongs to the engine's battles as well.
void BM_BackgroundBattles(benchmark::State& state)
{
    Platform::Engine::Engine::Start();
    Platform::Core::TypeRegistry::Instance().Load(GetAssembly());
    Expression::ExpressionCommandResolver::Initialize();
    const int battles = battlesPerIteration();
    const auto drawn = drawBattles(battles);
    double actions = 0;
    double plainActions = 0;
    double battleSeconds = 0;
    double plainSeconds = 0;
    size_t allocations = 0;
    int64_t done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(kSeed));
        std::vector<std::shared_ptr<Battle::BattleManager>> managers;
        std::vector<std::shared_ptr<Battle::BattleStartConfig>> configs;
        // Fighters, configurations and managers are built anew in each iteration, so no battle
        // starts with hit points or state left by an earlier one. Their allocations happen before
        // the counter is read and are not counted.
        for (const auto& roles : drawn) {
            auto config = std::make_shared<Battle::BattleStartConfig>();
            for (const auto& role : roles) {
                config->Roles.push_back(fighter(role));
            }
            config->loopInterval = 1;
            config->aiActionInterval = 1;
            configs.push_back(config);
            managers.push_back(std::make_shared<Battle::BattleManager>());
        }
        int64_t startedActions = 0;
        state.ResumeTiming();
        const size_t before = g_Allocations.load();
        const auto b0 = Clock::now();
        std::vector<Platform::Tasks::Task<Battle::BattleState>> tasks;
        tasks.reserve(static_cast<size_t>(battles));
        for (int b = 0; b < battles; ++b) {
            // The callback holds startedActions by reference. The check after the frame loop makes
            // sure no battle is still running when that variable goes out of scope.
            tasks.push_back(Battle::BattleManager::DoBattle(managers[b], configs[b], nullptr,
                                                            [&](Battle::BattleCharacterPtr) { ++startedActions; }));
        }
        // The limit keeps a battle that never completes from hanging the run. Completion is tested
        // before stepping, so no frame is run after the last battle has ended.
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
        battleSeconds += std::chrono::duration<double>(Clock::now() - b0).count();
        allocations += g_Allocations.load() - before;
        actions += static_cast<double>(startedActions);
        for (const auto& t : tasks) {
            // Averages over unfinished battles would mean nothing, so the process stops here
            // without reporting them.
            if (!t.IsCompleted() || t.Result() == Battle::BattleState::InProgress) {
                std::abort();
            }
        }
        done += battles;

        state.PauseTiming();
        // Made anew in each iteration and passed through all battles in order, so every iteration
        // replays the same plain battles.
        Platform::Core::Random plainRandom(kSeed);
        const auto p0 = Clock::now();
        for (const auto& roles : drawn) {
            PlainBattle plain(roles, plainRandom);
            plainActions += plain.Fight();
        }
        plainSeconds += std::chrono::duration<double>(Clock::now() - p0).count();
        benchmark::DoNotOptimize(plainActions);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(done);
    // For example, 1.2 s over 3,000 battles is 0.4 ms each, and a ratio to the goal of 0.8.
    const double battleMs = battleSeconds / n * 1e3;
    const double plainMs = plainSeconds / n * 1e3;
    state.counters["battle_ms_goal_lt_0.5"] = battleMs;
    state.counters["battle_ratio_goal_lt_1"] = battleMs / kGoalBattleMs;
    state.counters["plain_battle_us"] = plainMs * 1e3;
    // The guards here and below report 0 instead of dividing by zero when there was no plain time
    // or no action.
    state.counters["battle_over_plain"] = plainMs > 0 ? battleMs / plainMs : 0.0;
    state.counters["allocs_per_action_goal_lt_20"] = actions > 0 ? static_cast<double>(allocations) / actions : 0.0;
    state.counters["allocs_ratio_goal_lt_1"] =
        actions > 0 ? static_cast<double>(allocations) / actions / kGoalAllocationsPerAction : 0.0;
    state.counters["actions_per_battle"] = actions / n;
    state.counters["plain_actions_per_battle"] = plainActions / n;
}

// A fixed count replaces the library's own choice of iterations: with the default setting, 3 *
// 1,000 battles.
BENCHMARK(BM_BackgroundBattles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
