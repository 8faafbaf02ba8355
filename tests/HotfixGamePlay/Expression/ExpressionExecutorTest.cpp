// Compare and Contains on their own: every operator, divisibility at the edges, literal and "#"
// fields, and the conversion of list entries to the field's kind.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"

#include <gtest/gtest.h>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::ExpressionExecutor;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

using Executor = ExpressionTest;

TEST_F(Executor, CompareEveryOperator)
{
    struct Case
    {
        const char* Field;
        const char* Op;
        int32_t Value;
        bool Expected;
    };
    // The fields hold different kinds so that the conversion to integer is covered too: the int64
    // 5 equals 5, and true counts as 1.
    g_Fields["Prestige"] = Object(int32_t{10});
    g_Fields["Big"] = Object(int64_t{5});
    g_Fields["Flag"] = Object(true);
    // Zero is divisible by 0 here but 3 is not, and the lowest int32 with -1 must give true
    // although the plain C++ remainder overflows. "=" and "=>" are no operators, so they fail even
    // on equal numbers. "#" forces a field lookup, so "#10" finds nothing instead of reading the
    // literal 10. An unknown field fails even "!=", and empty text is not read as 0, which 1 would
    // divide.
    const Case cases[] = {
        {"10", ">=", 10, true},      {"10", ">", 10, false},     {"9", "<", 10, true},
        {"10", "<=", 10, true},      {"10", "==", 10, true},     {"10", "!=", 10, false},
        {"10", "%", 5, true},        {"11", "%", 5, false},      {"-10", "%", 5, true},
        {"0", "%", 0, true},         {"3", "%", 0, false},       {"-2147483648", "%", -1, true},
        {"7", "%", -1, true},        {"10", "=", 10, false},     {"10", "=>", 10, false},
        {" 10 ", "==", 10, true},    {"Prestige", ">", 9, true}, {"#Prestige", "<", 11, true},
        {"#10", "==", 10, false},    {"Big", "==", 5, true},     {"Flag", "==", 1, true},
        {"Unknown", "!=", 1, false}, {"", "%", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + c.Op + std::to_string(c.Value));
        EXPECT_EQ(ExpressionExecutor::Compare(c.Field, c.Op, c.Value), c.Expected);
    }
    // A value the integer conversion rejects fails the comparison (the leaf handles it).
    g_Fields["Label"] = Object("abc");
    // Unlike an unknown field, which just yields false, a field that exists but holds unreadable
    // text throws to the caller.
    EXPECT_THROW(ExpressionExecutor::Compare("Label", "==", 1), Platform::Core::ConversionError);
}

TEST_F(Executor, ContainsConvertsEntriesToTheFieldsKind)
{
    g_Fields["Prestige"] = Object(int32_t{40});
    g_Fields["Big"] = Object(int64_t{3001003});
    g_Fields["Label"] = Object("10000");
    g_Fields["Flag"] = Object(false);
    g_Fields["Tags"] = Object(Platform::Core::MakeList("sword", "bow"));
    auto dict = Platform::Core::MakeEnv({{"east", Object(1)}});
    // Despite its name this field holds a map, and entries are matched against its keys: "east" is
    // found, "west" is not.
    g_Fields["Nothing"] = Object(dict);

    struct Case
    {
        const char* Field;
        ObjectList Entries;
        bool Expected;
        bool Warns;
    };
    // Halves round to the even number, so 39.5 and 40.5 both match 40. Entries are tried in order
    // and a match ends the search, so a null after 40.0 goes unnoticed, while after 41.0 it warns.
    // An entry that cannot be converted ends the search as well: "forty" hides the 40.0 behind it.
    // Text and list fields pass over null quietly.
    const Case cases[] = {
        {"Prestige", {Object(39.0), Object(40.0)}, true, false},
        {"#Prestige", {Object(40.4)}, true, false},
        {"Prestige", {Object(40.5)}, true, false},
        {"Prestige", {Object(39.5)}, true, false},
        {"Prestige", {Object("40")}, true, false},
        {"Prestige", {Object(40.0), Object()}, true, false},
        {"Prestige", {Object(41.0), Object()}, false, true},
        {"Prestige", {Object("forty"), Object(40.0)}, false, true},
        {"Prestige", {Object(1e20)}, false, true},
        {"Big", {Object(3001003.0)}, true, false},
        {"Label", {Object(10000.0)}, true, false},
        {"Label", {Object(), Object("10000")}, true, false},
        {"Flag", {Object(0.0)}, true, false},
        {"Flag", {Object("maybe")}, false, true},
        {"Tags", {Object("bow")}, true, false},
        {"Tags", {Object("axe"), Object()}, false, false},
        {"Nothing", {Object("east")}, true, false},
        {"Nothing", {Object("west")}, false, false},
        {"Unknown", {Object(1.0)}, false, false},
        {"Prestige", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        // A new capture for each row keeps one row's warning from counting for the next.
        LogCapture log;
        EXPECT_EQ(ExpressionExecutor::Contains(c.Field, c.Entries), c.Expected);
        EXPECT_EQ(!log.OfType(LogType::Warning).empty(), c.Warns);
    }
}

} // namespace
} // namespace ExpressionTests
