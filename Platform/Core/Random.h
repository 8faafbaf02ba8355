// The one seedable random source behind every draw in the game, with a scripted double for tests.
// The mapping from generator bits to numbers is our own, so a seed gives the same game on every
// standard library and compiler.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace Platform::Core {

class IRandom
{
public:
    virtual ~IRandom() = default;

    // Uniform integer in [a, b); a == b gives a, and so does b < a (no draw is consumed then).
    virtual int32_t Range(int32_t a, int32_t b) = 0;
    // Uniform 32-bit float in [a, b], both ends included; b < a gives a.
    virtual float Range(float a, float b) = 0;
    // Uniform float in [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }
};

// xoshiro256** seeded through splitmix64.
class Random final : public IRandom
{
public:
    explicit Random(uint64_t seed);

    int32_t Range(int32_t a, int32_t b) override;
    float Range(float a, float b) override;
    using IRandom::Value;

    uint64_t NextBits();
    void Reseed(uint64_t seed);

    // The process-wide source (seeded from --seed, or from the clock when none is given).
    static IRandom& Default();
    static void SetDefault(std::shared_ptr<IRandom> source);
    // A fresh seed for generators made on the spot; drawn from the default source so a seeded
    // run stays reproducible.
    static uint64_t NextSeed();

private:
    uint64_t m_State[4];
};

// Test double: returns queued values in order. Integer draws take the integer queue, float draws
// the float queue; a value outside the requested range, or an empty queue, throws std::logic_error
// so a test notices a draw it did not plan for.
class ScriptedRandom final : public IRandom
{
public:
    ScriptedRandom& QueueInt(int32_t value);
    ScriptedRandom& QueueFloat(float value);

    int32_t Range(int32_t a, int32_t b) override;
    float Range(float a, float b) override;

    size_t PendingInts() const { return m_Ints.size(); }
    size_t PendingFloats() const { return m_Floats.size(); }

private:
    std::deque<int32_t> m_Ints;
    std::deque<float> m_Floats;
};

} // namespace Platform::Core
