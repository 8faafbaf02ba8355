// Numbers in the settings store read back the same whatever the process locale: under a C++
// global locale with a decimal comma, and under a C locale with one (de_DE), which changes what
// printf and strtod do.
#include "Platform/Framework/Setting/SettingText.h"
#include "Platform/Framework/Setting/SettingStore.h"

#include "tests/Platform/Framework/Setting/SettingTestFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

using namespace Platform::Framework;
using Platform::Framework::Testing::SettingTestFolder;

namespace {

class DecimalComma : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Puts back the C++ global locale and the C locale the test found.
class LocaleGuard
{
public:
    LocaleGuard() : m_Previous(std::locale()), m_PreviousC(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard()
    {
        std::locale::global(m_Previous);
        std::setlocale(LC_ALL, m_PreviousC.c_str());
    }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::locale m_Previous;
    std::string m_PreviousC;
};

// Writes numbers of every awkward sort, reads them back before and after a reopen, and checks
// the stored text is the "C" form.
void expectNumbersRoundTrip(const SettingTestFolder& folder)
{
    const float floats[] = {1.5f,
                            0.1f,
                            -2.75f,
                            1234567.0f,
                            1e-7f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    const std::int32_t ints[] = {0, 1234567, -1234567, std::numeric_limits<std::int32_t>::min()};
    {
        SettingStore store(folder.Open());
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store.SetFloat("float." + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            store.SetInt("int." + std::to_string(i), ints[i]);
        }
        store.SetObject("object", nlohmann::json{{"volume", 0.25}, {"count", 1234567}});
        EXPECT_EQ(store.GetString("float.0"), "1.5");
        EXPECT_EQ(store.GetString("float.3"), "1234567");
        EXPECT_EQ(store.GetString("int.1"), "1234567");
        EXPECT_EQ(store.GetString("object"), R"({"count":1234567,"volume":0.25})");
        store.SaveAndWait();
    }
    SettingStore store(folder.Open());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(store.GetFloat("float." + std::to_string(i)), floats[i])
            << store.GetString("float." + std::to_string(i));
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(store.GetInt("int." + std::to_string(i)), ints[i]);
    }
    auto object = store.GetObject<nlohmann::json>("object");
    ASSERT_TRUE(object);
    EXPECT_EQ((*object)["volume"].get<double>(), 0.25);
    // A comma-decimal text is not a float in the store's form, whatever the locale says.
    EXPECT_FALSE(SettingText::ToFloat("1,5"));
}

TEST(SettingTextTest, NumbersIgnoreADecimalCommaGlobalLocale)
{
    SettingTestFolder folder;
    LocaleGuard guard;
    // std::locale takes ownership of the facet it is given.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    std::ostringstream probe;
    probe << std::fixed << std::setprecision(1) << 1234567.5;
    ASSERT_EQ(probe.str(), "1.234.567,5") << "the decimal-comma locale is not in effect";
    expectNumbersRoundTrip(folder);
}

TEST(SettingTextTest, NumbersIgnoreADecimalCommaCLocale)
{
    SettingTestFolder folder;
    LocaleGuard guard;
    bool available = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#ifdef QUORVALE_TEST_LOCALE_DIR
    if (!available) {
        // The build compiles de_DE from the system's locale sources when it is not installed.
        ::setenv("LOCPATH", QUORVALE_TEST_LOCALE_DIR, 1);
        available = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        ::unsetenv("LOCPATH");
    }
#endif
    if (!available) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale here (install the locales package); the C++ locale test still runs";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the decimal-comma C locale is not in effect";
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "strtod still reads a decimal point";
    expectNumbersRoundTrip(folder);
}

} // namespace
