// Template path marks: the per-class trait, the compile-time shape check of a path with an
// argument, and composite formatting of that argument.
#include "HotfixGamePlay/Utils/Pool/PrefabResource.h"

#include <gtest/gtest.h>

using namespace HotfixGamePlay::Utils;
using Platform::Core::Object;

namespace PrefabResourceTests {

// Carries only the plain mark, so its path is used as it stands.
struct Arrow
{
    static constexpr const char* PrefabPath = "Prefabs/Projectile/Arrow";
};
// Carries only the mark with a placeholder. The class must not count as having a plain path, or a
// load without an argument would look for the raw format text.
struct Map
{
    static constexpr const char* PrefabPathWithArgs = "Maps/{0:00}/Map";
};
// The two marks are independent, and a class may have both with unrelated paths.
struct Both
{
    static constexpr const char* PrefabPath = "A";
    static constexpr const char* PrefabPathWithArgs = "B/{0}";
};
struct Plain
{
};

// These checks run while compiling, so a trait that misjudges a class stops the build before any
// test runs.
static_assert(HasPrefabResource<Arrow> && !HasPrefabResourceWithArgs<Arrow>);
static_assert(HasPrefabResourceWithArgs<Map> && !HasPrefabResource<Map>);
static_assert(HasPrefabResource<Both> && HasPrefabResourceWithArgs<Both>);
static_assert(!HasPrefabResource<Plain> && !HasPrefabResourceWithArgs<Plain>);

static_assert(IsOneArgumentFormat("Places/{0}"));
static_assert(IsOneArgumentFormat("Maps/{0:00}/Map"));
// Doubled braces are literal text, and a placeholder may have a width, here -4, and a format text,
// here D2.
static_assert(IsOneArgumentFormat("{{literal}} {0,-4:D2}"));
// A path without a placeholder passes the check, although the argument then has no place in it.
static_assert(IsOneArgumentFormat("no placeholder"));
// Only index 0 exists with one argument. The lines below refuse an unclosed brace, a lone closing
// brace, an empty index and a comma without a width.
static_assert(!IsOneArgumentFormat("Maps/{1}/Map"));
static_assert(!IsOneArgumentFormat("Maps/{0/Map"));
static_assert(!IsOneArgumentFormat("Maps/0}/Map"));
static_assert(!IsOneArgumentFormat("Maps/{}/Map"));
static_assert(!IsOneArgumentFormat("Maps/{0,}/Map"));

} // namespace PrefabResourceTests

using namespace PrefabResourceTests;

TEST(PrefabResourceTest, PathsComeFromTheClass)
{
    EXPECT_EQ(PrefabResource<Arrow>::Path(), "Prefabs/Projectile/Arrow");
    EXPECT_EQ(PrefabResourceWithArgs<Map>::Path(Object(int64_t{3})), "Maps/03/Map");
    EXPECT_EQ(PrefabResource<Both>::Path(), "A");
    EXPECT_EQ(PrefabResourceWithArgs<Both>::Path(Object("x")), "B/x");
}

TEST(PrefabResourceTest, CompositeFormattingOfOneArgument)
{
    struct Case
    {
        const char* Format;
        Object Arg;
        const char* Expected;
    };
    // Each 0 demands a digit, so 3 gives "03" while 123 stays whole, and the sign is extra: -5
    // gives "-05". A # shows no padding zero, so 0 under "##" is empty. Halves round away from
    // zero, 2.5 to "03", but 1.005 gives "1.00" because its double lies just below. Text ignores a
    // number format. Widths pad and never cut. The smallest int64_t has no positive counterpart,
    // so its digits cannot come from plain negation.
    const Case cases[] = {
        {"Maps/{0:00}/Map", Object(int64_t{3}), "Maps/03/Map"},
        {"Maps/{0:00}/Map", Object(int32_t{12}), "Maps/12/Map"},
        {"Maps/{0:00}/Map", Object(int64_t{123}), "Maps/123/Map"},
        {"{0:00}", Object(int64_t{-5}), "-05"},
        {"{0:#0}", Object(int64_t{0}), "0"},
        {"{0:##}", Object(int64_t{0}), ""},
        {"{0:0#}", Object(int64_t{7}), "07"},
        {"{0:D3}", Object(int32_t{7}), "007"},
        {"{0:d}", Object(int32_t{-7}), "-7"},
        {"{0:F1}", Object(int32_t{7}), "7.0"},
        {"{0}", Object(int64_t{-9223372036854775807LL - 1}), "-9223372036854775808"},
        {"{0:00}", Object(int64_t{-9223372036854775807LL - 1}), "-9223372036854775808"},
        {"Places/{0}", Object(int64_t{1001}), "Places/1001"},
        {"Places/{0}", Object("Town"), "Places/Town"},
        {"Places/{0:00}", Object("Town"), "Places/Town"},
        {"{0}", Object(), ""},
        {"{0}", Object(true), "True"},
        {"{0}", Object(1.5), "1.5"},
        {"{0:00}", Object(2.5), "03"},
        {"{0:00}", Object(-2.5f), "-03"},
        {"{0:F2}", Object(1.005), "1.00"},
        {"{0:F2}", Object(2.0f), "2.00"},
        {"{{{0}}}", Object(int32_t{1}), "{1}"},
        {"[{0,4}]", Object(int32_t{7}), "[   7]"},
        {"[{0,-4:00}]", Object(int32_t{7}), "[07  ]"},
        {"[{0,2}]", Object(int32_t{12345}), "[12345]"},
        {"{0}-{0:000}", Object(int32_t{4}), "4-004"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOneArgument(c.Format, c.Arg), c.Expected) << c.Format << " with " << c.Arg.DebugString();
    }
}

TEST(PrefabResourceTest, MalformedFormatsAndUnsuitedFormatTextsFailNamingTheFormat)
{
    // Some entries have a bad shape, such as index 1 or a missing brace. Others fail only at
    // formatting: D does not suit 1.5, and X is not supported even for an integer.
    const std::pair<const char*, Object> bad[] = {
        {"Maps/{1}/Map", Object(int32_t{1})},    {"Maps/{0/Map", Object(int32_t{1})},
        {"Maps/{0:X}/Map", Object(int32_t{1})},  {"Maps/{0:D}/Map", Object(1.5)},
        {"Maps/{0:Dx}/Map", Object(int32_t{1})}, {"Maps/{0,x}/Map", Object(int32_t{1})},
    };
    for (const auto& [format, arg] : bad) {
        try {
            FormatOneArgument(format, arg);
            ADD_FAILURE() << format << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The whole format must be in the message, so that a failing path can be found from
            // the error alone.
            EXPECT_NE(std::string(e.what()).find(format), std::string::npos) << e.what();
        }
    }
}
