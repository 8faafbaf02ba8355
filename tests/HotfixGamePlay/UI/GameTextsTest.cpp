// The texts the game forms share: the era calendar, the agency's name, a slot's time.
#include "HotfixGamePlay/UI/GameTexts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

namespace {

using HotfixGamePlay::UI::GameTexts;

// Compares the text helpers of GameTexts with exact strings for fixed inputs; no game or form is
// needed, and the tests do not depend on each other.
TEST(GameTextsTest, TheCalendarCountsYearAndMonthFromOne)
{
    EXPECT_EQ(GameTexts::Calendar(0, 0), "武德一年一月");
    // Both arguments count from zero, so month 11 is the twelfth.
    EXPECT_EQ(GameTexts::Calendar(0, 11), "武德一年十二月");
    EXPECT_EQ(GameTexts::Calendar(9, 9), "武德十年十月");
    EXPECT_EQ(GameTexts::Calendar(10, 10), "武德十一年十一月");
    EXPECT_EQ(GameTexts::Calendar(2, 3), "武德三年四月");
}

TEST(GameTextsTest, TheAgencyNameDropsOneWholeCharacter)
{
    EXPECT_EQ(GameTexts::AgencyName("王大锤"), "大锤镖局");
    EXPECT_EQ(GameTexts::AgencyName("李"), "镖局");
    EXPECT_EQ(GameTexts::AgencyName(""), "镖局");
    // One character goes, whatever its length in bytes: one byte here, three for the 王 above.
    EXPECT_EQ(GameTexts::AgencyName("Ann"), "nn镖局");
    // A four-byte character and a cut sequence are never split into stray bytes.
    EXPECT_EQ(GameTexts::AgencyName("\xF0\x9F\x90\x89龙"), "龙镖局");
    EXPECT_EQ(GameTexts::AgencyName("\xE7\x8E"), "镖局");
}

TEST(GameTextsTest, ASlotTimeUsesTheTwelveHourClockWithoutAMark)
{
    using namespace std::chrono;
    // Every time carries 750 ms, which the text must cut off and not round: 23:59:59.750 stays at
    // 59 seconds.
    const auto at = [](int h, int m, int s) {
        return HotfixFramework::Runtime::Json::DateTime(local_days{year{2025} / 3 / 2} + hours{h} + minutes{m} +
                                                        seconds{s} + milliseconds{750});
    };
    EXPECT_EQ(GameTexts::SlotTime(at(15, 7, 9)), "2025/03/02 03:07:09");
    // Hour 0 and hour 12 both read 12, while 15 reads 03.
    EXPECT_EQ(GameTexts::SlotTime(at(0, 5, 0)), "2025/03/02 12:05:00");
    EXPECT_EQ(GameTexts::SlotTime(at(12, 30, 59)), "2025/03/02 12:30:59");
    EXPECT_EQ(GameTexts::SlotTime(at(9, 0, 1)), "2025/03/02 09:00:01");
    EXPECT_EQ(GameTexts::SlotTime(at(23, 59, 59)), "2025/03/02 11:59:59");
}

TEST(GameTextsTest, TwoDecimalNumbersGroupTheirThousands)
{
    // Grouping has to follow rounding: 999.999 rounds to 1000.00 and only then gets its comma.
    // Likewise -0.004 rounds to zero and must lose its sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00"},
        {12.5, "12.50"},
        {999.999, "1,000.00"},
        {1234.5, "1,234.50"},
        {1234567.891, "1,234,567.89"},
        {-1234.5, "-1,234.50"},
        {-0.004, "0.00"},
        {100.0, "100.00"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(GameTexts::Number2(value), text) << value;
    }
}

TEST(GameTextsTest, TheFirstCharacterIsOneWholeCodePoint)
{
    // The result is the three bytes of 腰, not the first byte.
    EXPECT_EQ(GameTexts::FirstCharacter("腰带"), "腰");
    EXPECT_EQ(GameTexts::FirstCharacter("A"), "A");
    EXPECT_EQ(GameTexts::FirstCharacter(""), "");
    EXPECT_EQ(GameTexts::FirstCharacter("\xE7\x8E"), "\xE7\x8E") << "a cut sequence is kept as it is, not read past";
}

} // namespace
