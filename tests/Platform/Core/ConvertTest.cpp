// The named argument conversions: rounding, parsing, failures and number texts.
#include "Platform/Core/Convert.h"
#include "Platform/Core/Env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform::Core;

namespace {

struct IntCase
{
    Object Input;
    int32_t Expected;
};

class IntConversion : public testing::TestWithParam<IntCase>
{
};

TEST_P(IntConversion, GivesExpected)
{
    EXPECT_EQ(Convert::ToInt32(GetParam().Input), GetParam().Expected) << GetParam().Input.DebugString();
}

INSTANTIATE_TEST_SUITE_P(Table, IntConversion,
                         testing::Values(IntCase{Object(), 0}, IntCase{Object(7), 7}, IntCase{Object(int64_t{-9}), -9},
                                         IntCase{Object(2.5), 2}, IntCase{Object(3.5), 4}, IntCase{Object(-2.5), -2},
                                         IntCase{Object(-3.5), -4}, IntCase{Object(2.4999), 2},
                                         IntCase{Object(10000.0), 10000}, IntCase{Object(1.5f), 2},
                                         IntCase{Object(" -7 "), -7}, IntCase{Object("+12"), 12},
                                         IntCase{Object("\t42\n"), 42}, IntCase{Object(true), 1},
                                         IntCase{Object(false), 0}, IntCase{Object(2147483647.0), 2147483647},
                                         IntCase{Object(-2147483648.0), std::numeric_limits<int32_t>::min()},
                                         IntCase{Object("-2147483648"), std::numeric_limits<int32_t>::min()}));

class IntConversionFails : public testing::TestWithParam<Object>
{
};

TEST_P(IntConversionFails, Throws)
{
    EXPECT_THROW(Convert::ToInt32(GetParam()), ConversionError) << GetParam().DebugString();
}

INSTANTIATE_TEST_SUITE_P(Table, IntConversionFails,
                         testing::Values(Object(2147483648.0), Object(-2147483649.0), Object(int64_t{1} << 40),
                                         Object("2147483648"), Object("12a"), Object("1.5"), Object(""), Object("  "),
                                         Object("- 3"), Object(std::nan("")),
                                         Object(std::numeric_limits<double>::infinity()), Object(MakeList(1)),
                                         Object(MakeEnv())));

TEST(LongConversion, UsesTheWiderRange)
{
    EXPECT_EQ(Convert::ToInt64(Object(int64_t{900000001})), 900000001);
    EXPECT_EQ(Convert::ToInt64(Object(80000001.0)), 80000001);
    EXPECT_EQ(Convert::ToInt64(Object(" 9000000000 ")), 9000000000LL);
    EXPECT_EQ(Convert::ToInt64(Object(4.5)), 4);
    EXPECT_EQ(Convert::ToInt64(Object("-9223372036854775808")), std::numeric_limits<int64_t>::min());
    EXPECT_THROW(Convert::ToInt64(Object("9223372036854775808")), ConversionError);
    EXPECT_THROW(Convert::ToInt64(Object(9.3e18)), ConversionError);
}

TEST(FloatConversion, NumbersTextsAndBooleans)
{
    EXPECT_EQ(Convert::ToSingle(Object()), 0.0f);
    EXPECT_EQ(Convert::ToSingle(Object(0.1)), 0.1f);
    EXPECT_EQ(Convert::ToSingle(Object(3)), 3.0f);
    EXPECT_EQ(Convert::ToSingle(Object(" 1.25 ")), 1.25f);
    EXPECT_EQ(Convert::ToSingle(Object("-2e3")), -2000.0f);
    EXPECT_EQ(Convert::ToSingle(Object(".5")), 0.5f);
    EXPECT_EQ(Convert::ToSingle(Object(true)), 1.0f);
    EXPECT_TRUE(std::isinf(Convert::ToSingle(Object("1e50"))));
    for (const char* bad : {"abc", "1.2.3", "", "inf", "nan", "0x10", "1e", "--1"}) {
        EXPECT_THROW(Convert::ToSingle(Object(bad)), ConversionError) << bad;
    }
}

TEST(BooleanConversion, AcceptsOnlyTrueAndFalseTexts)
{
    EXPECT_FALSE(Convert::ToBoolean(Object()));
    EXPECT_TRUE(Convert::ToBoolean(Object("True ")));
    EXPECT_TRUE(Convert::ToBoolean(Object(" tRUE")));
    EXPECT_FALSE(Convert::ToBoolean(Object("FALSE")));
    EXPECT_TRUE(Convert::ToBoolean(Object(2)));
    EXPECT_FALSE(Convert::ToBoolean(Object(0.0)));
    EXPECT_TRUE(Convert::ToBoolean(Object(-0.5f)));
    EXPECT_TRUE(Convert::ToBoolean(Object(true)));
    for (const char* bad : {"1", "yes", "", "truee", "t"}) {
        EXPECT_THROW(Convert::ToBoolean(Object(bad)), ConversionError) << bad;
    }
}

TEST(TextConversion, NumbersWithoutTrailingZeros)
{
    struct Case
    {
        Object Input;
        const char* Expected;
    };
    const Case cases[] = {
        {Object(), ""},
        {Object("text"), "text"},
        {Object(10000.0), "10000"},
        {Object(1.5), "1.5"},
        {Object(-0.25), "-0.25"},
        {Object(0.1), "0.1"},
        {Object(0.1f), "0.1"},
        {Object(1.0f / 3.0f), "0.33333334"},
        {Object(123456789012345.0), "123456789012345"},
        {Object(1e15), "1E+15"},
        {Object(1.5e20), "1.5E+20"},
        {Object(0.0001), "0.0001"},
        {Object(0.00001), "1E-05"},
        {Object(16777216.0f), "1.6777216E+07"},
        {Object(42), "42"},
        {Object(int64_t{80000001}), "80000001"},
        {Object(true), "True"},
        {Object(false), "False"},
        {Object(0.0), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Convert::ToText(c.Input), c.Expected) << c.Input.DebugString();
    }
}

TEST(TextConversion, FailureMessageNamesTheValue)
{
    try {
        Convert::ToInt32(Object("12a"));
        FAIL() << "expected a conversion error";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("\"12a\""), std::string::npos) << e.what();
    }
}

} // namespace
