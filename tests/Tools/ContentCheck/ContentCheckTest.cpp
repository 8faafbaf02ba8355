// The content check over the shipped content and over copies of it with one fault each: every
// rule kind must name the file, row and field at fault, and the shipped content must pass.
#include "Tools/ContentCheck/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

namespace ContentCheck {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = QUORVALE_SOURCE_DIR;

std::string describe(const std::vector<ContentError>& errors)
{
    std::string text;
    for (const auto& e : errors) {
        text += "  " + e.ToString() + "\n";
    }
    return text;
}

// A copy of the shipped row files and road file in a folder of its own, edited through JSON.
class ContentCopy
{
public:
    ContentCopy()
    {
        std::random_device device;
        m_Dir = fs::temp_directory_path() / ("contentcheck-" + std::to_string(device()));
        fs::create_directories(m_Dir / "Tables");
        for (const auto& entry : fs::directory_iterator(kSource / "Content/Tables")) {
            fs::copy_file(entry.path(), m_Dir / "Tables" / entry.path().filename());
        }
        fs::copy_file(kSource / "Content/Roads/roads.json", Roads());
    }
    ~ContentCopy()
    {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    fs::path Tables() const { return m_Dir / "Tables"; }
    fs::path Roads() const { return m_Dir / "roads.json"; }
    fs::path PathOf(const std::string& file) const { return file == "roads" ? Roads() : Tables() / (file + ".json"); }

    json Read(const std::string& file) const
    {
        std::ifstream in(PathOf(file));
        return json::parse(in);
    }
    void Write(const std::string& file, const json& rows) const { std::ofstream(PathOf(file)) << rows.dump(2); }
    void Edit(const std::string& file, const std::function<void(json&)>& edit) const
    {
        auto rows = Read(file);
        edit(rows);
        Write(file, rows);
    }
    // The row whose Id is `id` (fails the test when there is none).
    static json& Row(json& rows, int id)
    {
        for (auto& row : rows) {
            if (row["Id"] == id) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << id;
        static json none;
        return none;
    }

    std::vector<ContentError> Check() const { return CheckContent(Tables(), Roads()); }

private:
    fs::path m_Dir;
};

TEST(ContentCheckTest, ShippedContentPasses)
{
    const auto errors = CheckContent(kSource / "Content/Tables", kSource / "Content/Roads/roads.json");
    EXPECT_TRUE(errors.empty()) << describe(errors);
}

struct FaultCase
{
    const char* Name;
    std::function<void(const ContentCopy&)> Break;
    // The error expected: its file, row and field exactly, and a part of its message.
    const char* File;
    const char* Row;
    const char* Field;
    const char* Message;
};

void setField(const ContentCopy& c, const char* file, int id, const char* field, json value)
{
    c.Edit(file, [&](json& rows) { ContentCopy::Row(rows, id)[field] = value; });
}

void removeRow(const ContentCopy& c, const char* file, int id)
{
    c.Edit(file, [&](json& rows) {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if ((*it)["Id"] == id) {
                rows.erase(it);
                return;
            }
        }
        ADD_FAILURE() << "no row " << id;
    });
}

const FaultCase kFaults[] = {
    // Ids named in fields
    {"ItemOfAGenerationRule", [](auto& c) { setField(c, "tbitemgenrule", 1, "ItemId", 424242); }, "tbitemgenrule.json",
     "1", "ItemId", "names 424242, which tbitem.json"},
    {"StockRuleOfAShop",
     [](auto& c) {
         setField(c, "tbshoprule", 10104, "Items", json::array({1, 99}));
     },
     "tbshoprule.json", "10104", "Items", "names 99, which tbitemgenrule.json"},
    {"ShopStandsAtNoPlace", [](auto& c) { setField(c, "tbshoprule", 10104, "Id", 20202); }, "tbshoprule.json", "20202",
     "Id", "which tbplace.json"},
    {"ParentPlace", [](auto& c) { setField(c, "tbplace", 10104, "Parent", 777); }, "tbplace.json", "10104", "Parent",
     "names 777"},
    {"BranchEvent",
     [](auto& c) {
         setField(c, "tbevent", 10001, "Branch", json::array({10020, 31337}));
     },
     "tbevent.json", "10001", "Branch", "names 31337, which tbevent.json"},
    {"EnemyRuleOfABattle",
     [](auto& c) {
         setField(c, "tbbattlerule", 1, "EnemyGenRule", json::array({3, 8}));
     },
     "tbbattlerule.json", "1", "EnemyGenRule", "names 8, which tbcharactergenrule.json"},
    // Expression texts
    {"UnbalancedGroup", [](auto& c) { setField(c, "tbcommand", 1, "Expression", "(RecoveryTeam@)&BackHost@)"); },
     "tbcommand.json", "1", "Expression", "closes more groups than it opens"},
    {"BlanksInAFieldName", [](auto& c) { setField(c, "tbcommand", 3, "Condition", "TimeYear >= 0"); }, "tbcommand.json",
     "3", "Condition", "blanks in the name \"TimeYear \""},
    {"CallWithoutOperator", [](auto& c) { setField(c, "tbevent", 10001, "Effect", "Battle(1)"); }, "tbevent.json",
     "10001", "Effect", "neither a command"},
    {"ComparisonWithoutNumber", [](auto& c) { setField(c, "tbtalkrule", 2, "Condition", "(TimeYear>=x)"); },
     "tbtalkrule.json", "2", "Condition", "needs a whole number"},
    {"ArgumentListBroken", [](auto& c) { setField(c, "tbbattlerule", 1, "Punishment", "LostItem@[1,"); },
     "tbbattlerule.json", "1", "Punishment", "no JSON array"},
    {"ItemInACommandsArguments",
     [](auto& c) { setField(c, "tbplacechallenge", 1, "Award", "(TimeYear>=0&ReceiveItem@[1, 5, 7777, 1])"); },
     "tbplacechallenge.json", "1", "Award", "ReceiveItem names 7777, which tbitem.json"},
    {"EventInACommandsArguments", [](auto& c) { setField(c, "tbevent", 10020, "Effect", "DoEvent@[5555]"); },
     "tbevent.json", "10020", "Effect", "DoEvent names 5555, which tbevent.json"},
    // Rules the code relies on
    {"BreakDownMaterialMissing", [](auto& c) { removeRow(c, "tbitem", 100101); }, "tbitem.json", "100101", "Id",
     "names this id directly"},
    {"LoyaltyEventMissing",
     [](auto& c) {
         setField(c, "tbevent", 10001, "Branch", json::array());
         c.Edit("tbeventtimetrigger", [](json& rows) { rows.erase(rows.begin() + 2); });
         c.Edit("tbeventplacetrigger", [](json& rows) { rows.erase(rows.begin() + 2); });
         removeRow(c, "tbevent", 10021);
     },
     "tbevent.json", "10021", "Id", "names this id directly"},
    {"NoHostPlace",
     [](auto& c) {
         c.Edit("tbplace", [](json& rows) {
             for (auto& row : rows) {
                 if (row["PlaceType"] == 4) {
                     row["PlaceType"] = 1;
                 }
             }
         });
     },
     "tbplace.json", "", "PlaceType", "no Host place"},
    {"NoMoneyItem",
     [](auto& c) {
         c.Edit("tbitem", [](json& rows) {
             for (auto& row : rows) {
                 if (row["ItemType"] == 1) {
                     row["ItemType"] = 0;
                 }
             }
         });
     },
     "tbitem.json", "", "ItemType", "no Money item"},
    {"CityOfTheRangeNotACity", [](auto& c) { setField(c, "tbplace", 10005, "PlaceType", 1); }, "tbplace.json", "10005",
     "PlaceType", "must be a city"},
    {"DuplicateKey", [](auto& c) { c.Edit("tbcommand", [](json& rows) { rows.push_back(rows[0]); }); },
     "tbcommand.json", "1", "", "used by another row"},
    {"MissingTableFile", [](auto& c) { fs::remove(c.Tables() / "tbquest.json"); }, "tbquest.json", "", "",
     "cannot read"},
    // Bounds, lists, chances and levels
    {"RefreshBoundsReversed", [](auto& c) { setField(c, "tbitemgenrule", 1, "RefreshMinCount", 9); },
     "tbitemgenrule.json", "1", "RefreshMinCount", "9 is above RefreshMaxCount 5"},
    {"RefreshCountBelowZero", [](auto& c) { setField(c, "tbitemgenrule", 1, "RefreshMinCount", -1); },
     "tbitemgenrule.json", "1", "RefreshMinCount", "below 0"},
    {"SalaryBoundsReversed", [](auto& c) { setField(c, "tbcharactergenrule", 1, "MinSalary", 21); },
     "tbcharactergenrule.json", "1", "MinSalary", "above MaxSalary 20"},
    {"CountsOutOfStep", [](auto& c) { setField(c, "tbplacepurchaserule", 1, "RequiredItemCount", json::array({5})); },
     "tbplacepurchaserule.json", "1", "RequiredItemCount", "1 entries for 2"},
    {"ChanceAboveOne", [](auto& c) { setField(c, "tbeventplacetrigger", 2, "Probability", 1.5); },
     "tbeventplacetrigger.json", "2", "Probability", "0..1"},
    {"ProbabilityLevelOutOfRange", [](auto& c) { setField(c, "tbexplorerule", 2, "ProbabilityLevel", 6); },
     "tbexplorerule.json", "2", "ProbabilityLevel", "no level"},
    {"ChallengesOutOfLevelOrder", [](auto& c) { setField(c, "tbplacechallenge", 2, "Level", 0); },
     "tbplacechallenge.json", "2", "Level", "level order"},
    // The road file
    {"RoadToAMissingPlace", [](auto& c) { c.Edit("roads", [](json& roads) { roads[0]["From"] = 777; }); }, "roads.json",
     "#0", "From", "names 777, which tbplace.json"},
    {"RoadListedTwice", [](auto& c) { c.Edit("roads", [](json& roads) { roads.push_back(roads[3]); }); }, "roads.json",
     "#72", "", "listed twice"},
    {"RoadWithoutLength", [](auto& c) { c.Edit("roads", [](json& roads) { roads[1]["Length"] = 0; }); }, "roads.json",
     "#1", "Length", "above 0"},
    {"CityCutOff",
     [](auto& c) {
         c.Edit("roads", [](json& roads) {
             json kept = json::array();
             for (const auto& road : roads) {
                 if (road["From"] != 10049 && road["To"] != 10049) {
                     kept.push_back(road);
                 }
             }
             roads = kept;
         });
     },
     "roads.json", "", "", "not connected: no road leads from 10001 to 10049"},
    {"EscortRuleFindsNoDestination",
     [](auto& c) {
         setField(c, "tbdartrule", 1, "MinRoad", 60);
         setField(c, "tbdartrule", 1, "MaxRoad", 70);
     },
     "tbdartrule.json", "1", "MinRoad", "finds no destination"},
};

class ContentFaultTest : public testing::TestWithParam<FaultCase>
{
};

TEST_P(ContentFaultTest, IsNamedWithFileRowAndField)
{
    const auto& fault = GetParam();
    ContentCopy copy;
    fault.Break(copy);
    const auto errors = copy.Check();
    const auto found = std::find_if(errors.begin(), errors.end(), [&](const ContentError& e) {
        return e.File == fault.File && e.Row == fault.Row && e.Field == fault.Field &&
               e.Message.find(fault.Message) != std::string::npos;
    });
    EXPECT_NE(found, errors.end()) << "expected " << fault.File << " row " << fault.Row << " field " << fault.Field
                                   << ": ..." << fault.Message << "...; got\n"
                                   << describe(errors);
}

INSTANTIATE_TEST_SUITE_P(EveryRuleKind, ContentFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

TEST(ContentCheckTest, SoundTextsPassAndOnlyIdPositionsAreChecked)
{
    // Counts in an item list are no ids; placeholders and "$" values are filled at run time.
    for (const char* text : {"ReceiveItem@[1, 777]", "(ElapsedMonth@[10021]&{$0}>=12)", "$Effect",
                             "Confirm@{$description}", "(ForgeBaseAtk@[10, 20]&ForgeEffect@)", "", "TimeYear>=0",
                             "((TimeYear>=0)|(TimeMonth<3))", "RecruitedTeam?[1, 2]"}) {
        EXPECT_TRUE(CheckExpressionText(text).empty()) << text;
    }
    ContentCopy copy;
    setField(copy, "tbbattlerule", 1, "Reward", "ReceiveItem@[1, 777]");
    const auto errors = copy.Check();
    EXPECT_TRUE(errors.empty()) << describe(errors);
}

TEST(ContentCheckTest, ErrorTextNamesFileRowAndField)
{
    EXPECT_EQ((ContentError{"tbitem.json", "1001", "ItemId", "bad"}).ToString(),
              "tbitem.json: row 1001, field ItemId: bad");
    EXPECT_EQ((ContentError{"tbplace.json", "", "PlaceType", "bad"}).ToString(), "tbplace.json: field PlaceType: bad");
    EXPECT_EQ((ContentError{"roads.json", "", "", "bad"}).ToString(), "roads.json: bad");
}

} // namespace
} // namespace ContentCheck
