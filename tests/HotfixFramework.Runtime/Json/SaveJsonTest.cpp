// The save's JSON conventions on records shaped like the save's own: member order and omission,
// enumerations by name, dates, the concrete-type wrapper and its closed registry, the hooks, and
// numbers and dates under a decimal-comma locale.
#include "HotfixFramework.Runtime/Json/SaveJson.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <locale>

using namespace HotfixFramework::Runtime::Json;

namespace SaveJsonTests {

enum class PlaceType
{
    City = 1,
    Wild = 2,
};

struct CalendarMonth
{
    int32_t Year = 0;
    int32_t Month = 0;
    static constexpr const char* SaveTypeName = "Tests.TimeSpan";
    static void DescribeSave(SaveFields<CalendarMonth>& f)
    {
        f.Field("Year", &CalendarMonth::Year).Field("Month", &CalendarMonth::Month);
    }
};

struct SlotHeader
{
    std::optional<std::string> Title;
    DateTime UpdateAt{};
    CalendarMonth LifeTime;
    int32_t TimeMinutes = 0;
    std::string Desc;
    std::optional<std::string> EntryKey;
    bool IsEmpty = false;
    bool IsPaused = false;
    float Ratio = 0.0f;
    PlaceType Kind = PlaceType::City;
    int32_t NotStored = 5;
    static constexpr const char* SaveTypeName = "Tests.GameSave";
    static void DescribeSave(SaveFields<SlotHeader>& f)
    {
        f.Field("Title", &SlotHeader::Title)
            .Field("UpdateAt", &SlotHeader::UpdateAt)
            .Field("LifeTime", &SlotHeader::LifeTime)
            .Field("TimeMinutes", &SlotHeader::TimeMinutes)
            .Field("Desc", &SlotHeader::Desc)
            .Field("EntryKey", &SlotHeader::EntryKey)
            .Field("IsEmpty", &SlotHeader::IsEmpty)
            .Field("IsPaused", &SlotHeader::IsPaused)
            .Field("Ratio", &SlotHeader::Ratio)
            .Field("Kind", &SlotHeader::Kind);
    }
};

struct RouteTask
{
    virtual ~RouteTask() = default;
    int32_t fromID = 0;
    int32_t toID = 0;
    static constexpr const char* SaveTypeName = "Tests.RouteTask";
    static void DescribeSave(SaveFields<RouteTask>& f)
    {
        f.Field("fromID", &RouteTask::fromID).Field("toID", &RouteTask::toID);
    }
};

struct DartTask : RouteTask
{
    int32_t dartRuleID = 0;
    int64_t DartValue = 0;
    static constexpr const char* SaveTypeName = "Tests.DartTask";
    static void DescribeSave(SaveFields<DartTask>& f)
    {
        f.Base<RouteTask>().Field("dartRuleID", &DartTask::dartRuleID).Field("DartValue", &DartTask::DartValue);
    }
};

struct UnregisteredTask : RouteTask
{
    static constexpr const char* SaveTypeName = "Tests.UnregisteredTask";
    static void DescribeSave(SaveFields<UnregisteredTask>& f) { f.Base<RouteTask>(); }
};

// A record that keeps a looked-up object and stores its id, through the two hooks.
struct Looked
{
    std::string Name;
};
struct ItemStack
{
    std::shared_ptr<Looked> item;
    int32_t itemId = 0;
    int32_t count = 0;
    int BeforeCalls = 0;
    void OnBeforeSave()
    {
        ++BeforeCalls;
        itemId = item ? static_cast<int32_t>(item->Name.size()) : 0;
    }
    void OnAfterLoad()
    {
        if (itemId < 0) {
            throw std::runtime_error("item " + std::to_string(itemId) + " is not in the item table");
        }
        item = std::make_shared<Looked>(Looked{std::string(static_cast<size_t>(itemId), 'x')});
    }
    static constexpr const char* SaveTypeName = "Tests.ItemStack";
    static void DescribeSave(SaveFields<ItemStack>& f)
    {
        f.Field("itemId", &ItemStack::itemId).Field("count", &ItemStack::count);
    }
};

struct Entry
{
    std::vector<std::shared_ptr<RouteTask>> OnGoingTasks;
    std::optional<std::vector<int32_t>> freedom;
    std::map<int32_t, std::string> names;
    std::vector<ItemStack> stacks;
    int32_t privateLevel = 0;
    int32_t Level() const { return privateLevel; }
    void SetLevel(int32_t v) { privateLevel = v; }
    static constexpr const char* SaveTypeName = "Tests.GameSaveEntry";
    static void DescribeSave(SaveFields<Entry>& f)
    {
        f.Field("OnGoingTasks", &Entry::OnGoingTasks)
            .Field("freedom", &Entry::freedom)
            .Field("names", &Entry::names)
            .Field("stacks", &Entry::stacks)
            .Property("Level", &Entry::Level, &Entry::SetLevel);
    }
};

// A class that cannot carry the description itself (a generated table record, say).
struct TableRoad
{
    int32_t fromId = 0;
    int32_t toId = 0;
    int32_t length = 0;
};

} // namespace SaveJsonTests

template <> struct HotfixFramework::Runtime::Json::SaveEnum<SaveJsonTests::PlaceType>
{
    static constexpr const char* TypeName = "Tests.PlaceType";
    static constexpr std::array<std::pair<SaveJsonTests::PlaceType, const char*>, 2> Names = {
        {{SaveJsonTests::PlaceType::City, "City"}, {SaveJsonTests::PlaceType::Wild, "Wild"}}};
};
template <> struct HotfixFramework::Runtime::Json::SaveRecord<SaveJsonTests::TableRoad>
{
    static constexpr const char* TypeName = "cfg.GamePlaceRoad";
    static void Describe(SaveFields<SaveJsonTests::TableRoad>& f)
    {
        f.Field("fromId", &SaveJsonTests::TableRoad::fromId)
            .Field("toId", &SaveJsonTests::TableRoad::toId)
            .Field("length", &SaveJsonTests::TableRoad::length);
    }
};

namespace SaveJsonTests {

DateTime date(int y, unsigned m, unsigned d, int h, int mi, int s, int ms = 0)
{
    using namespace std::chrono;
    return local_days(year(y) / month(m) / day(d)) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

class SaveJsonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SaveTypeRegistry::Register<DartTask, RouteTask>(); }
};

TEST_F(SaveJsonTest, ZeroFalseAndNullMembersAreLeftOutAndTheRestKeepDeclarationOrder)
{
    SlotHeader empty;
    EXPECT_EQ(SaveJson::ToJson(empty).dump(),
              R"({"UpdateAt":"1970-01-01T00:00:00","LifeTime":{},"Desc":"","Kind":"City"})");

    SlotHeader full;
    full.Title = "存档二 YZ镖局";
    full.UpdateAt = date(2024, 5, 1, 13, 45, 30, 250);
    full.LifeTime = {3, 11};
    full.TimeMinutes = 720;
    full.Desc = "a \"quoted\" \\ text";
    full.EntryKey = "Save_262144";
    full.IsPaused = true;
    full.Ratio = 0.1f;
    full.Kind = PlaceType::Wild;
    EXPECT_EQ(SaveJson::ToJson(full).dump(),
              R"({"Title":"存档二 YZ镖局","UpdateAt":"2024-05-01T13:45:30.250","LifeTime":{"Year":3,"Month":11},)"
              R"("TimeMinutes":720,"Desc":"a \"quoted\" \\ text","EntryKey":"Save_262144","IsPaused":true,)"
              R"("Ratio":0.1,"Kind":"Wild"})");

    auto back = SaveJson::Read<SlotHeader>(SaveJson::Write(full), "GameSave");
    EXPECT_EQ(back.Title, full.Title);
    EXPECT_EQ(back.UpdateAt, full.UpdateAt);
    EXPECT_EQ(back.LifeTime.Month, 11);
    EXPECT_EQ(back.Desc, full.Desc);
    EXPECT_EQ(back.Ratio, 0.1f);
    EXPECT_EQ(back.Kind, PlaceType::Wild);
    EXPECT_TRUE(back.IsPaused);
    EXPECT_EQ(back.NotStored, 5);
}

// Texts are written straight into the save when nothing in them needs the JSON library; the
// result must be the library's own, and a malformed text is refused as the library refuses it.
TEST_F(SaveJsonTest, TextsAreWrittenAsTheJsonLibraryWritesThemOrRefused)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"ascii", "Save_262144", false},
        {"chinese", "存档二 YZ镖局，武德一年", false},
        {"four-byte", "\xF0\x9F\x98\x80镖", false},
        {"delete character",
         "a\x7F"
         "b",
         false},
        {"quote and backslash", "镖局\"名\\字", false},
        {"control characters", "一\n二\t三\x01", false},
        {"stray byte", "镖局\xFF", true},
        {"cut-short sequence", "镖局\xE4\xB8", true},
        {"surrogate", "\xED\xA0\x80", true},
        {"overlong", "\xC0\xAF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlotHeader header;
        header.Desc = c.text;
        header.Title = c.text;
        if (c.refused) {
            EXPECT_THROW(SaveJson::Write(header), SaveJsonError);
            EXPECT_THROW(SaveJson::WriteWrapped(header), SaveJsonError);
        } else {
            EXPECT_EQ(SaveJson::Write(header), SaveJson::WriteThroughValues(header));
            EXPECT_EQ(SaveJson::WriteWrapped(header), SaveJson::WriteWrappedThroughValues(header));
        }
    }
}

TEST_F(SaveJsonTest, ReadingKeepsDefaultsForAbsentMembersAndSkipsUnknownKeys)
{
    auto header =
        SaveJson::Read<SlotHeader>(R"({ "Desc" : "d", "Unknown": [1, {"x": 2}], "Kind": "Wild" })", "GameSave");
    EXPECT_EQ(header.Desc, "d");
    EXPECT_FALSE(header.Title);
    EXPECT_EQ(header.NotStored, 5);
    EXPECT_EQ(header.Kind, PlaceType::Wild);
    EXPECT_EQ(header.LifeTime.Year, 0);
}

TEST_F(SaveJsonTest, DerivedValuesAreWrappedAndComeBackAsTheirType)
{
    Entry entry;
    auto dart = std::make_shared<DartTask>();
    dart->fromID = 1;
    dart->toID = 2;
    dart->dartRuleID = 7;
    dart->DartValue = 5000000000;
    auto route = std::make_shared<RouteTask>();
    route->toID = 3;
    entry.OnGoingTasks = {dart, route, nullptr};
    entry.names = {{2, "b"}, {1, "a"}};
    entry.SetLevel(4);

    JsonValue json = SaveJson::ToJson(entry);
    EXPECT_EQ(
        json["OnGoingTasks"].dump(),
        R"([{"<>RealType":"Tests.DartTask","<>Object":{"fromID":1,"toID":2,"dartRuleID":7,"DartValue":5000000000}},)"
        R"({"toID":3},null])");
    EXPECT_FALSE(json.contains("freedom"));
    EXPECT_EQ(json["names"].dump(), R"({"1":"a","2":"b"})");
    EXPECT_EQ(json["Level"], 4);

    std::string text = SaveJson::WriteWrapped(entry);
    EXPECT_NE(text.find("\n\t\"<>Object\""), std::string::npos) << "tab indentation";
    // Wrappers are written straight into the text, as the values would be printed; a derived
    // record with every member left out too.
    EXPECT_EQ(text, SaveJson::WriteWrappedThroughValues(entry));
    Entry bare;
    bare.OnGoingTasks = {std::make_shared<DartTask>(), std::make_shared<DartTask>()};
    EXPECT_EQ(SaveJson::WriteWrapped(bare), SaveJson::WriteWrappedThroughValues(bare));
    EXPECT_EQ(SaveJson::Write(bare.OnGoingTasks), SaveJson::WriteThroughValues(bare.OnGoingTasks));
    Entry back = SaveJson::ReadWrapped<Entry>(text, "GameSave.Save_1");
    ASSERT_EQ(back.OnGoingTasks.size(), 3u);
    auto backDart = std::dynamic_pointer_cast<DartTask>(back.OnGoingTasks[0]);
    ASSERT_TRUE(backDart);
    EXPECT_EQ(backDart->dartRuleID, 7);
    EXPECT_EQ(backDart->DartValue, 5000000000);
    EXPECT_EQ(typeid(*back.OnGoingTasks[1]), typeid(RouteTask));
    EXPECT_EQ(back.OnGoingTasks[2], nullptr);
    EXPECT_EQ(back.names.at(2), "b");
    EXPECT_EQ(back.Level(), 4);
    EXPECT_FALSE(back.freedom);

    std::vector<SlotHeader> slots(2);
    EXPECT_EQ(SaveJson::ReadWrapped<std::vector<SlotHeader>>(SaveJson::WriteWrapped(slots), "GameSave").size(), 2u);
}

TEST_F(SaveJsonTest, WrapperTypesOutsideTheRegistryAreRefused)
{
    struct Case
    {
        std::string text;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {R"({"OnGoingTasks":[{"<>RealType":"System.Diagnostics.Process","<>Object":{}}]})",
         "GameSave.Save_1.OnGoingTasks[0]: unknown type 'System.Diagnostics.Process' in <>RealType"},
        {R"({"OnGoingTasks":[{"<>RealType":"Tests.ItemStack","<>Object":{}}]})", "unknown type 'Tests.ItemStack'"},
        {R"({"OnGoingTasks":[{"<>RealType":7,"<>Object":{}}]})", "<>RealType is not a text"},
        {R"({"OnGoingTasks":[{"<>RealType":"Tests.DartTask"}]})", "without <>Object"},
        {R"({"stacks":[{"<>RealType":"Tests.DartTask","<>Object":{}}]})", "unknown type \"Tests.DartTask\""},
    };
    for (const auto& c : cases) {
        try {
            SaveJson::Read<Entry>(c.text, "GameSave.Save_1");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SaveJsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(SaveJson::ReadWrapped<Entry>(R"({"<>RealType":"Tests.Other","<>Object":{}})", "GameSave"),
                 SaveJsonError);
    // Writing a derived value that was never registered fails instead of losing its members.
    Entry entry;
    entry.OnGoingTasks = {std::make_shared<UnregisteredTask>()};
    EXPECT_THROW(SaveJson::Write(entry), SaveJsonError);
    EXPECT_THROW(SaveJson::WriteWrapped(entry), SaveJsonError);
    EXPECT_THROW(SaveJson::WriteWrappedThroughValues(entry), SaveJsonError);
    EXPECT_TRUE(SaveTypeRegistry::IsRegistered("Tests.DartTask"));
    EXPECT_FALSE(SaveTypeRegistry::IsRegistered("Tests.UnregisteredTask"));
}

TEST_F(SaveJsonTest, HooksRunBeforeWritingAndAfterReading)
{
    Entry entry;
    ItemStack stack;
    stack.item = std::make_shared<Looked>(Looked{"xxx"});
    stack.count = 2;
    entry.stacks = {stack};
    JsonValue json = SaveJson::ToJson(entry);
    EXPECT_EQ(json["stacks"].dump(), R"([{"itemId":3,"count":2}])");
    EXPECT_EQ(entry.stacks[0].BeforeCalls, 1);

    Entry back = SaveJson::Read<Entry>(json.dump(), "entry");
    ASSERT_TRUE(back.stacks[0].item);
    EXPECT_EQ(back.stacks[0].item->Name, "xxx");

    try {
        SaveJson::Read<Entry>(R"({"stacks":[{"itemId":1},{"itemId":-4}]})", "GameSave.Save_9");
        FAIL();
    } catch (const SaveJsonError& e) {
        EXPECT_STREQ(e.what(), "GameSave.Save_9.stacks[1]: item -4 is not in the item table");
    }
}

TEST_F(SaveJsonTest, BrokenTextsNameThePlaceAndTheProblem)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{not json", "GameSave: not a JSON text"},
        {R"({"TimeMinutes":"x"})", "GameSave.TimeMinutes: expected an integer"},
        {R"({"TimeMinutes":4294967296})", "GameSave.TimeMinutes: 4294967296 is outside the range of Int32"},
        {R"({"Kind":"Mountain"})", "GameSave.Kind: 'Mountain' is no member of Tests.PlaceType"},
        {R"({"UpdateAt":"01/05/2024 13:45:30"})", "GameSave.UpdateAt: expected a date and time"},
        {R"({"UpdateAt":"2024-02-30T00:00:00"})", "GameSave.UpdateAt: expected a date and time"},
        {R"({"LifeTime":[1]})", "GameSave.LifeTime: expected a Tests.TimeSpan object"},
        {R"([])", "GameSave: expected a Tests.GameSave object"},
    };
    for (const auto& [text, fragment] : cases) {
        try {
            SaveJson::Read<SlotHeader>(text, "GameSave");
            ADD_FAILURE() << "accepted " << text;
        } catch (const SaveJsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(fragment, 0), 0u) << e.what();
        }
    }
}

// A wrong value is shown by its first characters however large or deep it is: the message is built
// from a bounded start of the value, never from the whole value written out.
TEST_F(SaveJsonTest, AWrongValueIsShownByItsStartWhateverItsSizeOrDepth)
{
    // Built by the library's own parser, which reads any depth; the save reader refuses such texts.
    // Never copied: a copy recurses once per level too.
    JsonValue deep = JsonValue::parse(std::string(100000, '[') + std::string(100000, ']'));
    JsonValue wide = JsonValue::array();
    for (int i = 0; i < 200000; ++i) {
        wide.push_back(i);
    }
    const JsonValue small = JsonValue::parse(R"([1,{"a":"b"}])");
    const JsonValue fits(std::string(38, 'x'));
    const JsonValue longText(std::string(1 << 20, 'x'));
    const JsonValue keys = JsonValue::parse(R"({"first":{"second":[true,null,2.5]}})");
    const JsonValue notUtf8(std::string("\xff\xfe"));
    struct Case
    {
        const char* name;
        const JsonValue* value;
        std::string shown;
    };
    const Case cases[] = {
        {"small", &small, R"(array [1,{"a":"b"}])"},
        {"just fits", &fits, "string \"" + std::string(38, 'x') + "\""},
        {"long text", &longText, "string \"" + std::string(36, 'x') + "..."},
        {"deep", &deep, "array " + std::string(37, '[') + "..."},
        {"wide", &wide, "array [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,1..."},
        {"keys", &keys, R"(object {"first":{"second":[true,null,2.5]}})"},
        {"not UTF-8", &notUtf8, "string \"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::Describe(*c.value), c.shown) << c.name;
    }

    // In a message: the deep value as a member that wants a number.
    JsonValue record = JsonValue::object();
    record["TimeMinutes"] = std::move(deep);
    SlotHeader header;
    try {
        detail::read(record, header, "GameSave");
        ADD_FAILURE() << "a list was read as minutes";
    } catch (const SaveJsonError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "GameSave.TimeMinutes: expected an integer, found array " + std::string(37, '[') + "...");
    }
}

// A text nested deeper than any save is refused when it is parsed, before any record is read.
TEST_F(SaveJsonTest, ATextNestedDeeperThanAnySaveIsRefusedWhenParsed)
{
    const std::string deep = R"({"<>RealType":"Tests.GameSave","<>Object":{"LifeTime":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}";
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { SaveJson::ReadWrapped<SlotHeader>(deep, "GameSave"); },
             [&] { SaveJson::Read<SlotHeader>(deep, "GameSave"); },
             [&] { SaveJson::Parse(deep, "GameSave"); },
         }) {
        try {
            read();
            ADD_FAILURE() << "a text nested 100000 levels was read";
        } catch (const SaveJsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("GameSave: not a JSON text: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find("nests deeper than 64 levels"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SaveJsonTest, ExternallyDescribedRecordsAndSpecialNumbers)
{
    TableRoad road{3, 4, 0};
    EXPECT_EQ(SaveJson::ToJson(road).dump(), R"({"fromId":3,"toId":4})");
    EXPECT_EQ(SaveJson::Read<TableRoad>(R"({"length":12})", "road").length, 12);

    SlotHeader h;
    h.Ratio = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SaveJson::ToJson(h)["Ratio"], "Infinity");
    EXPECT_TRUE(std::isinf(SaveJson::Read<SlotHeader>(SaveJson::Write(h), "h").Ratio));
}

// Numbers and dates are written and read in the "C" form under any process locale.
class LocaleGuard
{
public:
    LocaleGuard() : m_Previous(std::locale()), m_PreviousC(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard()
    {
        std::locale::global(m_Previous);
        std::setlocale(LC_ALL, m_PreviousC.c_str());
    }

private:
    std::locale m_Previous;
    std::string m_PreviousC;
};

TEST_F(SaveJsonTest, NumbersAndDatesIgnoreADecimalCommaLocale)
{
    LocaleGuard guard;
    // The C locale is the one that matters: the JSON reader consults localeconv(), and nothing in
    // the save's writer goes through iostreams.
    bool available = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#ifdef QUORVALE_TEST_LOCALE_DIR
    if (!available) {
        ::setenv("LOCPATH", QUORVALE_TEST_LOCALE_DIR, 1);
        available = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        ::unsetenv("LOCPATH");
    }
#endif
    if (!available) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5");

    SlotHeader h;
    h.Ratio = 2.5f;
    h.UpdateAt = date(1999, 12, 31, 23, 59, 58, 7);
    std::string text = SaveJson::Write(h);
    EXPECT_NE(text.find("\"Ratio\": 2.5"), std::string::npos) << text;
    EXPECT_NE(text.find("\"UpdateAt\": \"1999-12-31T23:59:58.007\""), std::string::npos) << text;
    auto back = SaveJson::Read<SlotHeader>(text, "h");
    EXPECT_EQ(back.Ratio, 2.5f);
    EXPECT_EQ(back.UpdateAt, h.UpdateAt);
}

} // namespace SaveJsonTests
