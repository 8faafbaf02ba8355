// Insertion-ordered environment: order after replace, copies, look-ups; a map chained to a parent
// reads and writes exactly as a copy of the parent would.
#include "Platform/Core/Env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <functional>
#include <memory>
#include <vector>

using namespace Platform::Core;

namespace {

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
            if (i != 3) {
                expected += std::to_string(i) + ",";
            }
        }
        EXPECT_TRUE(env.Remove("3"));
        EXPECT_FALSE(env.Remove("3"));
        env.Set("3", Object(33));
        EXPECT_EQ(keys(env), expected + "3,");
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
        const size_t before = t_Allocations;
        bool found = env.Contains(view) && env.Find(view) != nullptr && env.At(view) == Object(3);
        Object out;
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
    env["b"] = Object(2);
    EXPECT_EQ(keys(env), "a,b,");
}

// Every entry as "key=value," in order (the values here are integers and texts).
std::string entries(const Env& env)
{
    std::string s;
    for (const auto& [k, v] : env) {
        s += k + "=" + (v.Is<int32_t>() ? std::to_string(v.Get<int32_t>()) : v.Get<std::string>()) + ",";
    }
    return s;
}

// A parent of `size` entries "k0".."k{size-1}" (scanned below 32, indexed above).
std::shared_ptr<Env> parentOf(int size)
{
    auto parent = std::make_shared<Env>();
    for (int i = 0; i < size; ++i) {
        parent->Set("k" + std::to_string(i), Object(i));
    }
    return parent;
}

TEST(Env, AChainedMapReadsAndWritesAsACopyOfItsParentWould)
{
    struct Step
    {
        const char* Name;
        std::function<void(Env&)> Apply;
    };
    const std::vector<Step> steps = {
        {"nothing", [](Env&) {}},
        {"new keys",
         [](Env& e) {
             e.Set("a", Object(1));
             e.Set("b", Object(2));
         }},
        {"replace a parent key", [](Env& e) { e.Set("k1", Object("mine")); }},
        {"replace then add",
         [](Env& e) {
             e.Set("k2", Object(20));
             e.Set("z", Object(0));
             e.Set("k0", Object(10));
         }},
        {"write through Find", [](Env& e) { *e.Find("k1") = Object("found"); }},
        {"two Finds",
         [](Env& e) {
             Object* first = e.Find("k0");
             *first = Object(100);
             *e.Find("k2") = Object(200);
         }},
        {"operator[]",
         [](Env& e) {
             e["k2"] = Object("indexed");
             e["fresh"] = Object(5);
         }},
        {"remove a parent key",
         [](Env& e) {
             EXPECT_TRUE(e.Remove("k1"));
             e.Set("k1", Object("back"));
         }},
        {"remove an own key",
         [](Env& e) {
             e.Set("own", Object(1));
             EXPECT_TRUE(e.Remove("own"));
         }},
        {"add a parent key", [](Env& e) { EXPECT_THROW(e.Add("k0", Object(1)), std::invalid_argument); }},
        {"many new keys",
         [](Env& e) {
             for (int i = 0; i < 50; ++i) {
                 e.Set("n" + std::to_string(i), Object(i));
             }
             e.Set("n7", Object("again"));
         }},
    };
    for (int size : {3, 40}) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.Name) + ", parent of " + std::to_string(size));
            auto parent = parentOf(size);
            const std::string parentBefore = entries(*parent);
            Env copy = *parent;
            step.Apply(copy);
            Env layer;
            layer.Chain(parent);
            step.Apply(layer);

            EXPECT_EQ(entries(layer), entries(copy));
            EXPECT_EQ(layer.Count(), copy.Count());
            EXPECT_TRUE(layer == copy);
            for (const auto& [key, value] : copy) {
                EXPECT_EQ(layer.Get(key), value) << key;
            }
            EXPECT_FALSE(layer.Contains("absent"));
            EXPECT_EQ(entries(*parent), parentBefore);
        }
    }
}

TEST(Env, LayersOverLayersShowTheInnermostValueAtTheOutermostPosition)
{
    auto root = std::make_shared<Env>(Env{{"team", Object("t")}, {"$0", Object(0)}, {"$1", Object(1)}});
    auto middle = std::make_shared<Env>();
    middle->Chain(root);
    middle->Set("$0", Object(10));
    middle->Set("$2", Object(12));
    Env inner;
    inner.Chain(middle);
    inner.Set("$1", Object(21));
    inner.Set("$2", Object(22));
    inner.Set("mine", Object(7));

    EXPECT_EQ(entries(inner), "team=t,$0=10,$1=21,$2=22,mine=7,");
    EXPECT_EQ(inner.Count(), 5u);
    EXPECT_EQ(inner.Get("$0"), Object(10));
    EXPECT_EQ(entries(*middle), "team=t,$0=10,$1=1,$2=12,");
    EXPECT_EQ(middle->Count(), 4u);

    // A copy holds everything itself and does not follow the parents afterwards.
    Env copy = inner;
    EXPECT_EQ(copy.Parent(), nullptr);
    Env moved = std::move(inner);
    EXPECT_EQ(moved.Parent(), nullptr);
    root->Set("later", Object(1));
    middle->Set("$3", Object(13));
    EXPECT_EQ(entries(copy), "team=t,$0=10,$1=21,$2=22,mine=7,");
    EXPECT_EQ(entries(moved), entries(copy));

    // Emptying unchains; chaining to itself (directly or through a parent) is refused.
    middle->Clear();
    EXPECT_EQ(middle->Parent(), nullptr);
    EXPECT_EQ(middle->Count(), 0u);
    EXPECT_TRUE(entries(*middle).empty());
    EXPECT_THROW(middle->Chain(middle), std::invalid_argument);
    auto below = std::make_shared<Env>();
    below->Chain(middle);
    EXPECT_THROW(middle->Chain(below), std::invalid_argument);
}

TEST(Env, AssigningAChainedMapToItsParentKeepsTheEntries)
{
    auto parent = std::make_shared<Env>(Env{{"a", Object(1)}});
    auto layer = std::make_shared<Env>();
    layer->Chain(parent);
    layer->Set("b", Object(2));
    *parent = *layer;
    EXPECT_EQ(keys(*parent), "a,b,");
}

} // namespace
