// Insertion-ordered environment: order after replace, copies, look-ups.
#include "Platform/Core/Env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

using namespace Platform::Core;

namespace {

// Exercises the insertion-ordered map by comparing iteration order with an expected string built
// during insertion. The helper joins the keys with trailing commas, so one string comparison
// covers both content and order. The order tests repeat the same steps on a small and a large map,
// because both must give identical results. The last part replaces the global allocation functions
// with counting ones, and the view look-up test reads that per-thread counter before and after its
// calls.
std::string keys(const Env& env)
{
    std::string s;
    for (const auto& [k, v] : env) {
        s += k + ",";
    }
    return s;
}

TEST(Env, ReplacingAKeyKeepsItsPosition)
{
    for (int size : {3, 40}) { // small (scanned) and large (indexed) maps
        Env env;
        std::string expected;
        for (int i = 0; i < size; ++i) {
            env.Set("k" + std::to_string(i), Object(i));
            expected += "k" + std::to_string(i) + ",";
        }
        // With size 3 the order must stay "k0,k1,k2,"; a replace done as remove and append would
        // give "k0,k2,k1,".
        env.Set("k1", Object("replaced"));
        EXPECT_EQ(keys(env), expected);
        EXPECT_EQ(env.Get("k1"), Object("replaced"));
        EXPECT_EQ(env.Count(), static_cast<size_t>(size));
    }
}

TEST(Env, CopyKeepsOrderAndIsIndependent)
{
    Env env{{"$1", Object(1)}, {"$0", Object(0)}, {"exploreTeam", Object("t")}};
    Env copy = env;
    EXPECT_EQ(keys(copy), "$1,$0,exploreTeam,");
    copy.Set("$2", Object(2));
    EXPECT_FALSE(env.Contains("$2"));
    EXPECT_TRUE(copy == copy);
}

TEST(Env, RemoveThenAddGoesToTheEnd)
{
    for (int size : {10, 40}) { // scanned and indexed
        Env env;
        std::string expected;
        for (int i = 0; i < size; ++i) {
            env.Set(std::to_string(i), Object(i));
            // Key 3 is left out here because it is removed and added again below. For size 10 the
            // final order is "0,1,2,4,5,6,7,8,9,3,".
            if (i != 3) {
                expected += std::to_string(i) + ",";
            }
        }
        EXPECT_TRUE(env.Remove("3"));
        EXPECT_FALSE(env.Remove("3"));
        env.Set("3", Object(33));
        EXPECT_EQ(keys(env), expected + "3,");
        // Key 9 followed the removed entry, so it moved from position 9 to 8. Finding it shows
        // that look-ups still work for entries behind a removal.
        EXPECT_EQ(env.Get("9"), Object(9));
        EXPECT_EQ(env.At("3"), Object(33));
    }
}

// Counts the heap allocations made on this thread, to show look-ups build no key string.
thread_local size_t t_Allocations = 0;

} // namespace

void* operator new(size_t size)
{
    ++t_Allocations;
    // malloc may return null for zero bytes, so such a request asks for one byte; null then means
    // failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(Env, LookUpsByViewAllocateNothing)
{
    // Long keys (past the short-string buffer) in an indexed environment and in a scanned one.
    for (int size : {4, 64}) {
        Env env;
        for (int i = 0; i < size; ++i) {
            env.Set("a key long enough to need the heap #" + std::to_string(i), Object(i));
        }
        const std::string wanted = "a key long enough to need the heap #3";
        const std::string_view view = wanted;
        // Taken after the key string is built, so that its own heap allocation is not counted.
        const size_t before = t_Allocations;
        bool found = env.Contains(view) && env.Find(view) != nullptr && env.At(view) == Object(3);
        Object out;
        // A failed look-up short-circuits those after it, so an unchanged counter proves little
        // until found is checked as well.
        found = found && env.TryGet(view, out) && !env.Contains("a key long enough to need the heap #none");
        EXPECT_EQ(t_Allocations, before) << size << " keys";
        EXPECT_TRUE(found);
    }
}

TEST(Env, MissingKeys)
{
    Env env;
    EXPECT_TRUE(env.Get("none").IsNull());
    EXPECT_EQ(env.Find("none"), nullptr);
    EXPECT_THROW(env.At("none"), std::out_of_range);
    env.Add("a", Object(1));
    EXPECT_THROW(env.Add("a", Object(2)), std::invalid_argument);
    // Indexing with a missing key inserts it at the end, which is why b follows a.
    env["b"] = Object(2);
    EXPECT_EQ(keys(env), "a,b,");
}

} // namespace
