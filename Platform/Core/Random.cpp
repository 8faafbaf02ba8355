// Random sources: the seeded generator, the process default and the scripted test double.
#include "Platform/Core/Random.h"

#include <fmt/format.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

namespace Platform::Core {

namespace {

// Produces the game's random numbers, either from a seeded generator or from queued test values. A
// seed is spread over four state words by splitmix64, NextBits advances that state, and both Range
// overloads of Random scale one NextBits result per draw. A shared default source sits behind a
// mutex and is created on first use; NextSeed draws from it.
uint64_t splitmix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63, since a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

std::mutex g_DefaultMutex;
std::shared_ptr<IRandom> g_Default;

} // namespace

Random::Random(uint64_t seed)
{
    Reseed(seed);
}

void Random::Reseed(uint64_t seed)
{
    uint64_t x = seed;
    for (auto& s : m_State) {
        // Each call advances x, so the four words all differ. Even seed 0 therefore avoids the
        // all-zero state, from which the generator would yield nothing but zeros.
        s = splitmix64(x);
    }
}

uint64_t Random::NextBits()
{
    const uint64_t result = rotl(m_State[1] * 5, 7) * 9;
    // Saved before the XOR steps below overwrite m_State[1]; their order is part of the sequence a
    // seed gives.
    const uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = rotl(m_State[3], 45);
    return result;
}

int32_t Random::Range(int32_t a, int32_t b)
{
    if (b <= a) {
        return a;
    }
    // Multiply-shift of the top 32 bits onto the span (at most 2^32 - 1 wide).
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Both factors fit in 32 bits, so the product cannot overflow, and the offset stays below
    // span. For Range(1, 7) the span is 6; top bits of 0x80000000 give offset 3 and result 4.
    uint64_t offset = ((NextBits() >> 32) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(offset));
}

float Random::Range(float a, float b)
{
    if (b < a) {
        return a;
    }
    // 24 bits over 2^24 - 1 steps: both 0 and 1 are reachable, so both ends of the range are.
    constexpr float steps = static_cast<float>((1u << 24) - 1);
    float unit = static_cast<float>(NextBits() >> 40) / steps;
    float v = a + (b - a) * unit;
    // Rounding in the line above can land just past an end, so the result is clamped.
    return v < a ? a : (v > b ? b : v);
}

IRandom& Random::Default()
{
    // The lock covers creating and replacing the source, not the draws made through the returned
    // reference. That reference stays valid only while something still owns the source.
    std::lock_guard lock(g_DefaultMutex);
    if (!g_Default) {
        auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        g_Default = std::make_shared<Random>(seed);
    }
    return *g_Default;
}

void Random::SetDefault(std::shared_ptr<IRandom> source)
{
    std::lock_guard lock(g_DefaultMutex);
    // Passing null makes the next Default() call create a clock-seeded source.
    g_Default = std::move(source);
}

uint64_t Random::NextSeed()
{
    IRandom& source = Default();
    // Two separate statements fix the draw order, high half first. A scripted default needs two
    // queued integers for this.
    auto hi = static_cast<uint32_t>(source.Range(0, INT32_MAX));
    auto lo = static_cast<uint32_t>(source.Range(0, INT32_MAX));
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

ScriptedRandom& ScriptedRandom::QueueInt(int32_t value)
{
    m_Ints.push_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::QueueFloat(float value)
{
    m_Floats.push_back(value);
    return *this;
}

int32_t ScriptedRandom::Range(int32_t a, int32_t b)
{
    if (b <= a) {
        return a;
    }
    if (m_Ints.empty()) {
        throw std::logic_error(fmt::format("ScriptedRandom: unplanned integer draw in [{}, {})", a, b));
    }
    int32_t v = m_Ints.front();
    // The value leaves the queue before the range check, so a rejected one is gone.
    m_Ints.pop_front();
    if (v < a || v >= b) {
        throw std::logic_error(fmt::format("ScriptedRandom: queued {} is outside [{}, {})", v, a, b));
    }
    return v;
}

float ScriptedRandom::Range(float a, float b)
{
    if (b < a) {
        return a;
    }
    if (m_Floats.empty()) {
        throw std::logic_error(fmt::format("ScriptedRandom: unplanned float draw in [{}, {}]", a, b));
    }
    float v = m_Floats.front();
    m_Floats.pop_front();
    if (v < a || v > b) {
        throw std::logic_error(fmt::format("ScriptedRandom: queued {} is outside [{}, {}]", v, a, b));
    }
    return v;
}

} // namespace Platform::Core
