// Localisation: placeholders, missing keys, helper parsing.
#include "Platform/Framework/Localization/LocalizationManager.h"

#include <gtest/gtest.h>

using namespace Platform::Framework;
using Platform::Core::Object;

namespace {

// Tests how LocalizationManager stores and formats strings and how it hands dictionary text to a
// helper. LineHelper is that helper: it splits the text into lines and adds each pair back to the
// manager that called it.
class LineHelper : public ILocalizationHelper
{
public:
    // "key=value" per line.
    bool ParseData(LocalizationManager& manager, const std::string& text, const Object&) override
    {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            size_t eq = line.find('=');
            if (eq == std::string::npos) {
                // Stops at the first line without '=', a blank one included; pairs added from
                // earlier lines stay in the manager.
                return false;
            }
            manager.AddRawString(line.substr(0, eq), line.substr(eq + 1));
            // Without a final newline, start moves to the end of the text and the loop finishes.
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return true;
    }
};

TEST(Localization, FormatsIndexedPlaceholders)
{
    LocalizationManager loc;
    EXPECT_EQ(loc.GetLanguage(), Language::English);
    EXPECT_TRUE(loc.AddRawString("Download.Progress", "{0} / {1} ({2}%)"));
    EXPECT_FALSE(loc.AddRawString("Download.Progress", "other"));
    // The double 30.0 is printed as "30", without decimals.
    EXPECT_EQ(loc.GetString("Download.Progress", 3, int64_t{10}, 30.0), "3 / 10 (30%)");
    EXPECT_EQ(loc.GetString("time", std::vector<Object>{}), "<NoKey>time");
    loc.AddRawString("calendar", "{0}年 {1}月");
    EXPECT_EQ(loc.GetString("calendar", 1, 1), "1年 1月");
    // One argument for three placeholders yields an error text with key and pattern instead of an
    // exception.
    EXPECT_EQ(loc.GetString("Download.Progress", 1), "<Error>Download.Progress,{0} / {1} ({2}%)");
}

TEST(Localization, HelperParsesDictionaryText)
{
    LocalizationManager loc;
    EXPECT_THROW(loc.ParseData("a=b"), std::logic_error);
    loc.SetHelper(std::make_shared<LineHelper>());
    EXPECT_TRUE(loc.ParseData("Title=标题\nOk=确定"));
    EXPECT_EQ(loc.GetString("Ok"), "确定");
    EXPECT_EQ(loc.Count(), 2u);
    EXPECT_FALSE(loc.ParseData("broken"));
    loc.RemoveAllRawStrings();
    EXPECT_FALSE(loc.HasRawString("Ok"));
}

} // namespace
