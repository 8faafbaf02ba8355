// Insertion-ordered environment: order after replace, copies, look-ups.
#include "Platform/Core/Env.h"

#include <gtest/gtest.h>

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

} // namespace
