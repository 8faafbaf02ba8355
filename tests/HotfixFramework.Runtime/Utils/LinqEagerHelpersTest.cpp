// The eager collection helpers: ForEach with and without positions, AddRange into sets and lists,
// Populate and Sort (vectors in place, other lists through a copy written back).
#include "HotfixFramework.Runtime/Utils/LinqExtensions.h"

#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

using HotfixFramework::Runtime::LinqExtensions;

// Feeds small containers of several kinds to the eager helpers and compares the contents
// afterwards with literal values. ForEach is also checked by address, because it must hand back
// the container it was given and not a copy. The cases are independent of each other and share no
// state.
TEST(LinqEagerHelpersTest, ForEachRunsInOrderAndReturnsTheSourceItself)
{
    std::vector<int> source = {3, 1, 2};
    std::vector<std::string> seen;
    // The callback takes int&, so v *= 10 changes the source itself: 3, 1, 2 become 30, 10, 20,
    // while seen keeps the texts taken before the change.
    auto& same = LinqExtensions::ForEach(source, [&](int& v) {
        seen.push_back(std::to_string(v));
        v *= 10;
    });
    EXPECT_EQ(&same, &source);
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(source, (std::vector<int>{30, 10, 20}));

    seen.clear();
    std::list<std::string> names = {"a", "b", "c"};
    // A callback with a second int parameter receives the position, counted from 0, so "b" arrives
    // with 1 and gives "b1".
    auto& sameList =
        LinqExtensions::ForEach(names, [&](const std::string& s, int i) { seen.push_back(s + std::to_string(i)); });
    EXPECT_EQ(&sameList, &names);
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "b1", "c2"}));

    std::vector<int> empty;
    int calls = 0;
    // With no elements the callback is not run, yet the same container still comes back.
    EXPECT_EQ(&LinqExtensions::ForEach(empty, [&](int) { ++calls; }), &empty);
    EXPECT_EQ(calls, 0);
}

TEST(LinqEagerHelpersTest, AddRangeIntoSetsAndLists)
{
    std::unordered_set<int> hashSet = {1};
    LinqExtensions::AddRange(hashSet, std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ(hashSet, (std::unordered_set<int>{1, 2, 3}));
    std::set<std::string> ordered;
    LinqExtensions::AddRange(ordered, std::list<std::string>{"b", "a", "b"});
    EXPECT_EQ(ordered, (std::set<std::string>{"a", "b"}));

    std::vector<int> list = {9};
    // The std::set hands out its elements in ascending order, so 3, 1, 2 arrive behind the 9 as 1,
    // 2, 3.
    LinqExtensions::AddRange(list, std::set<int>{3, 1, 2});
    EXPECT_EQ(list, (std::vector<int>{9, 1, 2, 3}));
    std::deque<int> other = {0};
    LinqExtensions::AddRange(other, std::vector<int>{5, 5, 4});
    EXPECT_EQ(other, (std::deque<int>{0, 5, 5, 4}));
    // Appending a list to itself through a copy keeps the count right.
    std::vector<int> twice = {1, 2};
    // The argument is a separate vector, so growing twice cannot invalidate the range being read.
    LinqExtensions::AddRange(twice, std::vector<int>(twice));
    EXPECT_EQ(twice, (std::vector<int>{1, 2, 1, 2}));
}

TEST(LinqEagerHelpersTest, PopulateWritesEveryPositionAndKeepsTheCount)
{
    std::vector<std::string> three(3, "x");
    LinqExtensions::Populate(three, std::string("y"));
    EXPECT_EQ(three, (std::vector<std::string>(3, "y")));
    std::vector<int> none;
    LinqExtensions::Populate(none, 5);
    EXPECT_TRUE(none.empty());
}

TEST(LinqEagerHelpersTest, SortByComparisonOrByTheElementsOrder)
{
    struct Case
    {
        std::vector<int> Input;
        std::vector<int> Ascending;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{1}, {1}},
        {{3, 1, 2}, {1, 2, 3}},
        {{5, -1, 5, 0, -7}, {-7, -1, 0, 5, 5}},
    };
    for (const auto& c : cases) {
        std::vector<int> v = c.Input;
        LinqExtensions::Sort(v);
        EXPECT_EQ(v, c.Ascending);
        // A comparison that says "negative, zero or positive", here descending.
        std::deque<int> d(c.Input.begin(), c.Input.end());
        // For a = 1 and b = 3 the result is 2, positive, so 1 goes behind 3. The subtraction suits
        // these small values; extreme ints could overflow it.
        LinqExtensions::Sort(d, [](int a, int b) { return b - a; });
        EXPECT_EQ(std::vector<int>(d.begin(), d.end()), std::vector<int>(c.Ascending.rbegin(), c.Ascending.rend()));
        std::list<int> l(c.Input.begin(), c.Input.end());
        LinqExtensions::Sort(l);
        EXPECT_EQ(std::vector<int>(l.begin(), l.end()), c.Ascending);
    }
    std::vector<std::string> words = {"pear", "fig", "banana"};
    // The sizes are cast before subtracting because size_t is unsigned: 3 - 4 must give -1 for
    // "fig" against "pear", not a huge positive number. The three lengths differ, so the expected
    // order does not depend on how equal elements are placed.
    LinqExtensions::Sort(words, [](const std::string& a, const std::string& b) {
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
    });
    EXPECT_EQ(words, (std::vector<std::string>{"fig", "pear", "banana"}));
}
