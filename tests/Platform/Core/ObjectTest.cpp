// The loosely typed value: kinds, typed access, identity of lists and references.
#include "Platform/Core/Object.h"
#include "Platform/Core/Env.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Platform::Core;

namespace {

// Checks how the loosely typed value picks its kind from the constructor argument and how strictly
// it gives the content back. Two sibling reference types let the cast test tell a matching class,
// a shared base and an unrelated class apart. The list and dictionary tests then show that
// containers are held by reference and printed in order.
class Recruit : public RefObject
{
public:
    int Salary = 10;
};

class Team : public RefObject
{
};

TEST(Object, KeepsIntAndLongApart)
{
    Object i(5);
    Object l(int64_t{5});
    EXPECT_EQ(i.Kind(), ObjectKind::Int32);
    EXPECT_EQ(l.Kind(), ObjectKind::Int64);
    EXPECT_TRUE(i.Is<int32_t>());
    EXPECT_FALSE(i.Is<int64_t>());
    EXPECT_FALSE(i == l);
    EXPECT_TRUE(Object(5) == Object(5));
    EXPECT_EQ(Object(5L).Kind(), ObjectKind::Int64);
    EXPECT_EQ(Object(size_t{3}).Kind(), ObjectKind::Int64);
    EXPECT_EQ(Object(short{3}).Kind(), ObjectKind::Int32);
}

TEST(Object, UnsignedValuesPastTheLongRangeAndNullTextsAreRefused)
{
    // 9223372036854775807 is the largest signed 64-bit value and is accepted; one more, tested
    // below, throws instead of wrapping to a negative number.
    EXPECT_EQ(Object(uint64_t{9223372036854775807u}), Object(int64_t{9223372036854775807}));
    EXPECT_EQ(Object(uint32_t{4294967295u}), Object(int64_t{4294967295}));
    EXPECT_EQ(Object(size_t{0}), Object(int64_t{0}));
    EXPECT_THROW(Object(uint64_t{9223372036854775808u}), std::out_of_range);
    EXPECT_THROW(Object(std::numeric_limits<size_t>::max()), std::out_of_range);
    // A typed null character pointer is refused, whereas a plain nullptr makes a null value.
    const char* none = nullptr;
    EXPECT_THROW(Object{none}, std::invalid_argument);
    EXPECT_EQ(Object("text").Get<std::string>(), "text");
}

TEST(Object, TypedAccessAndMismatch)
{
    Object t("abc");
    EXPECT_EQ(t.Get<std::string>(), "abc");
    EXPECT_THROW(t.Get<int32_t>(), BadObjectAccess);
    Object b(true);
    EXPECT_TRUE(b.Is<bool>());
    EXPECT_TRUE(b == Object(true));
    EXPECT_TRUE(Object().IsNull());
    EXPECT_TRUE(Object(nullptr).IsNull());
    // An empty shared pointer becomes a null value, so IsNull is enough to detect it.
    EXPECT_TRUE(Object(std::shared_ptr<Recruit>()).IsNull());
}

TEST(Object, ReferencesCastDynamically)
{
    auto recruit = std::make_shared<Recruit>();
    Object o(recruit);
    EXPECT_TRUE(o.Is<Recruit>());
    EXPECT_TRUE(o.Is<RefObject>());
    EXPECT_FALSE(o.Is<Team>());
    EXPECT_EQ(o.As<Recruit>(), recruit);
    // As reports a mismatch by returning null, while Get throws BadObjectAccess.
    EXPECT_EQ(o.As<Team>(), nullptr);
    EXPECT_EQ(Object(5).As<Recruit>(), nullptr);
    // Equality of references is identity.
    EXPECT_TRUE(o == Object(recruit));
    EXPECT_FALSE(o == Object(std::make_shared<Recruit>()));
}

TEST(Object, ListsAreSharedByReference)
{
    ObjectListPtr list = MakeList(1, "two", 3.0);
    Object a(list);
    Object b = a;
    // The append goes through b but is seen through a: copying the value copied the reference, so
    // the three elements become four for both.
    b.Get<ObjectList>().push_back(Object(4));
    EXPECT_EQ(a.Get<ObjectList>().size(), 4u);
    EXPECT_EQ(a.DebugString(), "[1, \"two\", 3, 4]");
}

TEST(Object, DictionariesKeepInsertionOrder)
{
    auto dict = MakeEnv({{"b", Object(1)}, {"a", Object(int64_t{2})}});
    Object o(dict);
    EXPECT_TRUE(o.Is<Env>());
    // The suffix L marks a 64-bit integer, so the text keeps the two integer kinds apart.
    EXPECT_EQ(o.DebugString(), "{\"b\": 1, \"a\": 2L}");
}

} // namespace
