// The framework's settings: typed values, objects, reads before and after a save, and what a
// reopened store holds.
#include "Platform/Framework/Setting/SettingStore.h"

#include "Platform/Core/Log.h"
#include "tests/Platform/Framework/Setting/SettingTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform::Framework;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Framework::Testing::SettingTestFolder;

namespace {

// Tests a settings store through its public calls, mostly in two stages: an inner block writes
// through one store and lets it go, then a second store opened on the same file shows what was
// really saved. The fixture's folder carries the file from one stage to the next. Reads of the
// wrong kind are checked twice, by the default they return and by the warning caught in a log
// capture. SlotHeader is the sample object for the JSON test, mapped field by field under its
// member names.
struct SlotHeader
{
    std::string Title;
    int TimeMinutes = 0;
    double Ratio = 0;
    bool IsEmpty = true;
};
// This form of the macro needs every listed key when reading and throws if one is absent, so JSON
// of another shape can't pass for a header filled with defaults.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SlotHeader, Title, TimeMinutes, Ratio, IsEmpty)

class SettingStoreTest : public ::testing::Test
{
protected:
    SettingTestFolder m_Folder;
};

TEST_F(SettingStoreTest, TypedValuesReadBackBeforeAndAfterSaveAndReopen)
{
    // The extremes of float, compared below with exact equality: a text form with too few digits
    // could turn the first into 0 or the second into infinity.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float big = std::numeric_limits<float>::max();
    {
        SettingStore store(m_Folder.Open());
        store.SetBool("Setting.MusicMuted", true);
        store.SetBool("Setting.SoundMuted", false);
        store.SetInt("Setting.EffectQualityLevel", 3);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("Setting.MusicVolume", 0.1f);
        store.SetFloat("tiny", tiny);
        store.SetFloat("big", -big);
        store.SetString("LastSaveKey", "Save_1001");
        store.SetString("empty", "");
        store.SetString("chinese", "存档二 YZ镖局");

        // Readable before any save.
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(store.GetBool("Setting.MusicMuted"));
        EXPECT_EQ(store.GetInt("Setting.EffectQualityLevel", 2), 3);
        EXPECT_EQ(store.GetFloat("Setting.MusicVolume", 1.0f), 0.1f);
        EXPECT_EQ(store.GetString("chinese"), "存档二 YZ镖局");
        store.SaveAndWait();
        EXPECT_FALSE(store.HasUnsavedChanges());
        // And after it, now from the file.
        EXPECT_EQ(store.GetString("LastSaveKey"), "Save_1001");
    }
    SettingStore store(m_Folder.Open());
    EXPECT_TRUE(store.GetBool("Setting.MusicMuted"));
    // Asked with the opposite default, so the false can only come from the stored value and not
    // from a fallback.
    EXPECT_FALSE(store.GetBool("Setting.SoundMuted", true));
    EXPECT_EQ(store.GetInt("Setting.EffectQualityLevel", 2), 3);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("Setting.MusicVolume", 1.0f), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), tiny);
    EXPECT_EQ(store.GetFloat("big"), -big);
    EXPECT_EQ(store.GetString("LastSaveKey"), "Save_1001");
    EXPECT_TRUE(store.HasSetting("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("chinese"), "存档二 YZ镖局");
    // Missing keys give their defaults.
    EXPECT_FALSE(store.HasSetting("Setting.UIVolume"));
    EXPECT_EQ(store.GetFloat("Setting.UIVolume", 1.0f), 1.0f);
    EXPECT_EQ(store.GetInt("Setting.Missing", 2), 2);
    EXPECT_EQ(store.GetString("Setting.Missing", "x"), "x");
}

TEST_F(SettingStoreTest, WritesNotSavedAreGoneAfterReopenAndSavedOnesStay)
{
    {
        SettingStore store(m_Folder.Open());
        store.SetString("kept", "1");
        store.SaveAndWait();
        store.SetString("kept", "2");
        store.SetString("lost", "x");
        store.RemoveSetting("kept");
        EXPECT_FALSE(store.HasSetting("kept"));
        // Dropped without a save, as after a crash.
    }
    SettingStore store(m_Folder.Open());
    // The overwrite with "2" and the removal after it were both unsaved, so the "1" from the only
    // save comes back.
    EXPECT_EQ(store.GetString("kept"), "1");
    EXPECT_FALSE(store.HasSetting("lost"));
}

TEST_F(SettingStoreTest, RemovalsCountsAndNamesMergeUnsavedOverSaved)
{
    SettingStore store(m_Folder.Open());
    store.SetString("b", "1");
    store.SetString("d", "1");
    store.SetString("c", "1");
    store.SaveAndWait();

    // The file still holds "c" here, so the first removal reports true for a saved key. The second
    // must see that pending removal and report false, though the file is unchanged.
    EXPECT_TRUE(store.RemoveSetting("c"));
    EXPECT_FALSE(store.RemoveSetting("c"));
    EXPECT_FALSE(store.RemoveSetting("never"));
    store.SetString("a", "2");
    store.SetString("d", "2");
    // Saved b, c and d, less the removed c, plus the new a, make 3. The rewritten d is both saved
    // and unsaved and must count once.
    EXPECT_EQ(store.Count(), 3u);
    EXPECT_EQ(store.GetAllSettingNames(), (std::vector<std::string>{"a", "b", "d"}));

    // Clearing must hide the keys still in the file as well as the unsaved ones, while a write
    // made after it shows again.
    store.RemoveAllSettings();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_FALSE(store.HasSetting("b"));
    store.SetString("e", "3");
    EXPECT_EQ(store.GetAllSettingNames(), (std::vector<std::string>{"e"}));
    EXPECT_EQ(store.GetString("b", "gone"), "gone");
}

TEST_F(SettingStoreTest, RemoveAllReachesTheFileOnlyAtSave)
{
    {
        SettingStore store(m_Folder.Open());
        store.SetString("b", "1");
        store.SetString("c", "1");
        store.SaveAndWait();
        store.RemoveAllSettings();
        // Set after the clear and saved along with it, so the save must apply the clear first or
        // "e" would be wiped too.
        store.SetString("e", "3");
        store.SaveAndWait();
        store.RemoveAllSettings();
        // Not saved.
    }
    SettingStore store(m_Folder.Open());
    // This one name checks both clears: the saved one took "b" and "c" out, and the unsaved one
    // left "e" alone.
    EXPECT_EQ(store.GetAllSettingNames(), (std::vector<std::string>{"e"}));
}

struct MismatchCase
{
    const char* Stored;
    // "int" and "float" pick those getters; any other text falls through to GetBool.
    const char* AskedAs;
};

TEST_F(SettingStoreTest, ValueOfAnotherKindGivesTheDefaultAndAWarning)
{
    SettingStore store(m_Folder.Open());
    const MismatchCase cases[] = {
        {"abc", "int"},        {"1.5", "int"},  {"", "int"},      {" 7", "int"},    {"7 ", "int"},
        {"3000000000", "int"}, {"0x10", "int"}, {"1,5", "float"}, {"abc", "float"}, {"", "float"},
        {"1.5f", "float"},     {"yes", "bool"}, {"1", "bool"},    {"True", "bool"}, {"", "bool"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Stored) + " as " + c.AskedAs);
        store.SetString("Setting.Odd", c.Stored);
        // Made anew for each case, so a warning from an earlier case can't satisfy this one's
        // check.
        LogCapture log;
        std::string kind = c.AskedAs;
        if (kind == "int") {
            EXPECT_EQ(store.GetInt("Setting.Odd", 42), 42);
        } else if (kind == "float") {
            EXPECT_EQ(store.GetFloat("Setting.Odd", 0.5f), 0.5f);
        } else {
            // Both defaults are tried because one proves little: a getter that took "yes" for true
            // would pass this line and fail the next.
            EXPECT_TRUE(store.GetBool("Setting.Odd", true));
            EXPECT_FALSE(store.GetBool("Setting.Odd", false));
        }
        EXPECT_TRUE(log.Contains(LogType::Warning, "'Setting.Odd'"));
    }
    // An int text is a float too.
    store.SetString("Setting.Odd", "7");
    EXPECT_EQ(store.GetFloat("Setting.Odd"), 7.0f);
}

TEST_F(SettingStoreTest, ObjectsRoundTripAsJsonText)
{
    // The quotes, the backslash and the non-ASCII text check that escaping survives the trip
    // through JSON.
    SlotHeader header{"存档一 \"YZ\"\\镖局", 125, 0.25, false};
    {
        SettingStore store(m_Folder.Open());
        store.SetObject("GameSave.Save_7", header);
        store.SetObject("GameSave", nlohmann::json::array({nlohmann::json(header), nlohmann::json(SlotHeader{})}));
        store.SetObjectJson("Raw", R"({"<>RealType":"List`1","<>Object":[1,2]})");
        // Text that does not parse is refused when set, not when read, and leaves no key behind.
        EXPECT_THROW(store.SetObjectJson("Broken", "{\"a\":"), std::invalid_argument);
        EXPECT_FALSE(store.HasSetting("Broken"));
        store.SaveAndWait();
    }
    SettingStore store(m_Folder.Open());
    auto read = store.GetObject<SlotHeader>("GameSave.Save_7");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, header.Title);
    EXPECT_EQ(read->TimeMinutes, 125);
    EXPECT_EQ(read->Ratio, 0.25);
    EXPECT_FALSE(read->IsEmpty);
    auto list = store.GetObject<std::vector<SlotHeader>>("GameSave");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[1].IsEmpty);
    // Compared after parsing, so the check does not depend on spacing or key order in the stored
    // text.
    EXPECT_EQ(nlohmann::json::parse(*store.GetObjectJson("Raw"))["<>Object"][1], 2);

    EXPECT_FALSE(store.GetObject<SlotHeader>("GameSave.Missing"));
    LogCapture log;
    // Valid JSON of the wrong shape, and a plain text set through SetString.
    EXPECT_FALSE(store.GetObject<SlotHeader>("GameSave"));
    store.SetString("LastSaveKey", "Save_7");
    // With a default given, the call returns the object itself and not an optional. Save_7 is not
    // JSON, so the default's title comes back.
    EXPECT_EQ(store.GetObject<SlotHeader>("LastSaveKey", SlotHeader{"default"}).Title, "default");
    EXPECT_TRUE(log.Contains(LogType::Warning, "'GameSave'"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "'LastSaveKey'"));
}

} // namespace
