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

// Feeds CheckContent the shipped content, which must give no error, and faulty copies of it, each
// of which must give the error expected. A ContentCopy puts the row files and the road file into a
// temporary folder, setField, removeRow and Edit rewrite the JSON there, and Check runs the check
// over the result. The table of FaultCase entries drives one parameterised test, which copies,
// breaks, checks and then searches the returned errors. The tests at the end probe finer rules
// with several edits to one copy. The shipped tree under kSource is only read, so no test can see
// another's edits.
const fs::path kSource = QUORVALE_SOURCE_DIR;

// One indented line per error, for failure messages; an empty list gives an empty text.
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
        // The random number in the folder name keeps test processes that run at the same time out
        // of each other's files. Should two still draw the same number, copy_file throws on the
        // file that already exists instead of mixing two copies.
        std::random_device device;
        m_Dir = fs::temp_directory_path() / ("contentcheck-" + std::to_string(device()));
        fs::create_directories(m_Dir / "Tables");
        // The entries are copied flat, so Content/Tables must hold plain files: copy_file without
        // options throws on a subfolder.
        for (const auto& entry : fs::directory_iterator(kSource / "Content/Tables")) {
            fs::copy_file(entry.path(), m_Dir / "Tables" / entry.path().filename());
        }
        fs::copy_file(kSource / "Content/Roads/roads.json", Roads());
    }
    ~ContentCopy()
    {
        // The error_code overload reports a failed removal instead of throwing it. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    // Two objects with the same m_Dir would share one folder, and the first to be destroyed would
    // delete it under the other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    fs::path Tables() const { return m_Dir / "Tables"; }
    fs::path Roads() const { return m_Dir / "roads.json"; }
    // Takes a name without its extension: "tbitem" gives Tables/tbitem.json. The name "roads" is
    // reserved for the road file, which lies beside the Tables folder and not in it.
    fs::path PathOf(const std::string& file) const { return file == "roads" ? Roads() : Tables() / (file + ".json"); }

    json Read(const std::string& file) const
    {
        // A missing or malformed file makes json::parse throw, which fails the test that asked for
        // it.
        std::ifstream in(PathOf(file));
        return json::parse(in);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file. A Check right after a Write therefore reads the full new text.
    void Write(const std::string& file, const json& rows) const { std::ofstream(PathOf(file)) << rows.dump(2); }
    // Reads the whole file, lets the callback change it and writes it back. The callback gets the
    // root value by reference, so it can replace the entire array as well as single rows. The
    // method can be const because only files change, not the object.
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
        // ADD_FAILURE marks the test as failed but does not stop it, so the function still has to
        // return something.
        ADD_FAILURE() << "no row " << id;
        // A static gives the returned reference a target that outlives the call. What a caller
        // then writes lands in this dummy and leaves the rows of the file as they were.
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

// One way to break the content and the single error that must follow from it. The expected file
// can differ from the edited one: removing a shop rule, for instance, is reported at the market
// that needs it.
struct FaultCase
{
    const char* Name;
    // Gets the copy as const, which is enough because Edit and its helpers change files and not
    // the object.
    std::function<void(const ContentCopy&)> Break;
    // The error expected: its file, row and field exactly, and a part of its message.
    const char* File;
    // The row as the error prints it: the id for a table row, "#" and a zero-based index for a
    // road, empty when the fault belongs to no single row. The road appended in RoadListedTwice is
    // "#72" because the shipped file holds roads #0 to #71, so adding a shipped road shifts that
    // number.
    const char* Row;
    const char* Field;
    // Only a fragment, so a case holds the part that identifies its rule and leaves the rest of
    // the wording free.
    const char* Message;
};

// Sets one field of the row with this id and saves the file. The value may have any JSON type, and
// a field the row lacks is added. An unknown id fails the test through Row.
void setField(const ContentCopy& c, const char* file, int id, const char* field, json value)
{
    c.Edit(file, [&](json& rows) { ContentCopy::Row(rows, id)[field] = value; });
}

// Deletes the first row with this id and saves the file. An unknown id fails the test, since the
// copy would otherwise stay unbroken and the case would test nothing.
void removeRow(const ContentCopy& c, const char* file, int id)
{
    c.Edit(file, [&](json& rows) {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if ((*it)["Id"] == id) {
                rows.erase(it);
                // Erasing invalidates the iterator, so the loop must not go on after it.
                return;
            }
        }
        ADD_FAILURE() << "no row " << id;
    });
}

// The ids and numbers lean on the shipped rows. RefreshBoundsReversed, for example, sets a minimum
// of 25 and expects to read "25 is above RefreshMaxCount 20", so a change of that maximum in the
// content needs a change here too.
const FaultCase kFaults[] = {
    // Ids named in fields
    {"ItemOfAGenerationRule", [](auto& c) { setField(c, "tbitemgenrule", 1, "ItemId", 424242); }, "tbitemgenrule.json",
     "1", "ItemId", "names 424242, which tbitem.json"},
    {"StockRuleOfAShop",
     [](auto& c) {
         // Rule 1 exists and 99999 does not, so the message must name the second entry: the check
         // has to go through the whole list and not stop at its first id.
         setField(c, "tbshoprule", 10001, "Items", json::array({1, 99999}));
     },
     "tbshoprule.json", "10001", "Items", "names 99999, which tbitemgenrule.json"},
    {"ShopStandsAtNoPlace", [](auto& c) { setField(c, "tbshoprule", 10001, "Id", 20202); }, "tbshoprule.json", "20202",
     "Id", "which tbplace.json"},
    {"ParentPlace", [](auto& c) { setField(c, "tbplace", 1000102, "Parent", 777); }, "tbplace.json", "1000102",
     "Parent", "names 777"},
    {"BranchEvent",
     [](auto& c) {
         setField(c, "tbevent", 10501, "Branch", json::array({10502, 31337}));
     },
     "tbevent.json", "10501", "Branch", "names 31337, which tbevent.json"},
    {"EnemyRuleOfABattle",
     [](auto& c) {
         setField(c, "tbbattlerule", 111, "EnemyGenRule", json::array({501, 8888}));
     },
     "tbbattlerule.json", "111", "EnemyGenRule", "names 8888, which tbcharactergenrule.json"},
    // Expression texts
    {"UnbalancedGroup", [](auto& c) { setField(c, "tbcommand", 1, "Expression", "(OpenKnapsack@)&BackHost@)"); },
     "tbcommand.json", "1", "Expression", "closes more groups than it opens"},
    {"BlanksInAFieldName", [](auto& c) { setField(c, "tbcommand", 3, "Condition", "TimeYear >= 0"); }, "tbcommand.json",
     "3", "Condition", "blanks in the name \"TimeYear \""},
    {"CallWithoutOperator", [](auto& c) { setField(c, "tbevent", 10501, "Effect", "Battle(1)"); }, "tbevent.json",
     "10501", "Effect", "neither a command"},
    {"ComparisonWithoutNumber", [](auto& c) { setField(c, "tbtalkrule", 11, "Condition", "(TimeYear>=x)"); },
     "tbtalkrule.json", "11", "Condition", "needs a whole number"},
    {"ArgumentListBroken", [](auto& c) { setField(c, "tbbattlerule", 111, "Punishment", "LostItem@[1,"); },
     "tbbattlerule.json", "111", "Punishment", "no JSON array"},
    {"ItemInACommandsArguments",
     [](auto& c) { setField(c, "tbplacechallenge", 1, "Award", "(TimeYear>=0&ReceiveItem@[1, 5, 7777, 1])"); },
     "tbplacechallenge.json", "1", "Award", "ReceiveItem names 7777, which tbitem.json"},
    {"EventInACommandsArguments", [](auto& c) { setField(c, "tbevent", 10020, "Effect", "DoEvent@[5555]"); },
     "tbevent.json", "10020", "Effect", "DoEvent names 5555, which tbevent.json"},
    // Rules the code relies on
    {"BreakDownMaterialMissing", [](auto& c) { removeRow(c, "tbitem", 100101); }, "tbitem.json", "100101", "Id",
     "names this id directly"},
    {"LoyaltyEventMissing", [](auto& c) { removeRow(c, "tbevent", 10021); }, "tbevent.json", "10021", "Id",
     "names this id directly"},
    {"NoHostPlace",
     [](auto& c) {
         c.Edit("tbplace", [](json& rows) {
             // Every row of type 4 is changed, because a single one left over would still count as
             // a host place. The error then has an empty row, as no particular row is to blame for
             // the absence.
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
             // As with the host place, all rows of type 1 have to go before the table counts as
             // having no money item.
             for (auto& row : rows) {
                 if (row["ItemType"] == 1) {
                     row["ItemType"] = 0;
                 }
             }
         });
     },
     "tbitem.json", "", "ItemType", "no Money item"},
    {"MarketWithoutShop", [](auto& c) { removeRow(c, "tbshoprule", 10002); }, "tbplace.json", "1000202", "PlaceType",
     "a market in city 10002, which has no shop rule"},
    {"CityOfTheRangeNotACity", [](auto& c) { setField(c, "tbplace", 10005, "PlaceType", 1); }, "tbplace.json", "10005",
     "PlaceType", "must be a city"},
    {"DuplicateKey", [](auto& c) { c.Edit("tbcommand", [](json& rows) { rows.push_back(rows[0]); }); },
     "tbcommand.json", "1", "", "used by another row"},
    {"MissingTableFile", [](auto& c) { fs::remove(c.Tables() / "tbquest.json"); }, "tbquest.json", "", "",
     "cannot read"},
    // Bounds, lists, chances and levels
    {"RefreshBoundsReversed", [](auto& c) { setField(c, "tbitemgenrule", 1, "RefreshMinCount", 25); },
     "tbitemgenrule.json", "1", "RefreshMinCount", "25 is above RefreshMaxCount 20"},
    {"RefreshCountBelowZero", [](auto& c) { setField(c, "tbitemgenrule", 1, "RefreshMinCount", -1); },
     "tbitemgenrule.json", "1", "RefreshMinCount", "below 0"},
    {"SalaryBoundsReversed", [](auto& c) { setField(c, "tbcharactergenrule", 1, "MinSalary", 90); },
     "tbcharactergenrule.json", "1", "MinSalary", "above MaxSalary 81"},
    {"CountsOutOfStep", [](auto& c) { setField(c, "tbplacepurchaserule", 2, "RequiredItemCount", json::array({5})); },
     "tbplacepurchaserule.json", "2", "RequiredItemCount", "1 entries for 2"},
    {"ChanceAboveOne", [](auto& c) { setField(c, "tbeventplacetrigger", 2, "Probability", 1.5); },
     "tbeventplacetrigger.json", "2", "Probability", "0..1"},
    {"ProbabilityLevelOutOfRange", [](auto& c) { setField(c, "tbexplorerule", 2, "ProbabilityLevel", 6); },
     "tbexplorerule.json", "2", "ProbabilityLevel", "no level"},
    {"ChallengesOutOfLevelOrder", [](auto& c) { setField(c, "tbplacechallenge", 2, "Level", 0); },
     "tbplacechallenge.json", "2", "Level", "level order"},
    // What a text gives its reader
    {"UnknownCommand", [](auto& c) { setField(c, "tbcommand", 1, "Expression", "BackHome@"); }, "tbcommand.json", "1",
     "Expression", "\"BackHome\" is no command of the game"},
    {"UnknownField", [](auto& c) { setField(c, "tbcommand", 20, "Condition", "(TotalMony>=3000)"); }, "tbcommand.json",
     "20", "Condition", "\"TotalMony\" is no expression field"},
    {"ResultReadWithoutCommand", [](auto& c) { setField(c, "tbevent", 10501, "BranchExpression", "$Effect"); },
     "tbevent.json", "10501", "BranchExpression", "names nothing"},
    {"ListTestWithoutList", [](auto& c) { setField(c, "tbcommand", 20, "Condition", "TimeMonth?3"); }, "tbcommand.json",
     "20", "Condition", "needs a JSON array"},
    {"SkillThatNeverActs", [](auto& c) { setField(c, "tbgameskill", 111, "Effect", "ConsoleSwordATK@[1]"); },
     "tbgameskill.json", "111", "Effect", "must end with BattleEffect@"},
    // A skill's attack must deal the damage type the skill names.
    {"PoisonSkillAttackingNormally",
     [](auto& c) { setField(c, "tbgameskill", 161, "Effect", "(ConsoleNormalATK@&BattleEffect@)"); },
     "tbgameskill.json", "161", "Effect", "ConsoleNormalATK deals damage of type 0"},
    {"SwordSkillAttackingWithAnAxe",
     [](auto& c) { setField(c, "tbgameskill", 111, "Effect", "(ConsoleAxATK@[1]&BattleEffect@)"); }, "tbgameskill.json",
     "111", "Effect", "ConsoleAxATK deals damage of type 2"},
    {"LifeStealSkillWithoutAnAttack",
     [](auto& c) { setField(c, "tbgameskill", 171, "Effect", "(SkillEffect@[\"ExtHitBlood\", 14]&BattleEffect@)"); },
     "tbgameskill.json", "171", "Effect", "makes no attack"},
    {"SkillCostThatIsNoExpression", [](auto& c) { setField(c, "tbgameskill", 111, "Cost", "0"); }, "tbgameskill.json",
     "111", "Cost", "neither a command"},
    {"EquipmentWithoutBonus", [](auto& c) { setField(c, "tbitem", 2003, "EffectDescription", "EquipBaseAtk@[12]"); },
     "tbitem.json", "2003", "EffectDescription", "must end with EquipEffect@"},
    {"MedicineWithoutUsage",
     [](auto& c) { setField(c, "tbitem", 3001003, "EffectDescription", "RecoveryPropertyEffect@[\"HitPoint\", 400]"); },
     "tbitem.json", "3001003", "EffectDescription", "must end with ItemUsage@"},
    {"TemplateWithoutEffectText", [](auto& c) { setField(c, "tbitem", 2601, "Effect", "ForgeBaseAtk@[18, 30]"); },
     "tbitem.json", "2601", "Effect", "must end with ForgeEffect@"},
    {"TalentWithoutUsage",
     [](auto& c) { setField(c, "tbcharacterspecialprop", 1, "Effect", "(EquipProp@[\"Strength\", 5]&EquipEffect@)"); },
     "tbcharacterspecialprop.json", "1", "Effect", "must end with ItemUsage@"},
    {"SkillOfABook",
     [](auto& c) { setField(c, "tbitem", 4001, "EffectDescription", "(LearnSkillEffect@[999]&ItemUsage@[1, 1])"); },
     "tbitem.json", "4001", "EffectDescription", "LearnSkillEffect names 999, which tbgameskill.json"},
    {"ShopOfACommand", [](auto& c) { setField(c, "tbcommand", 1001, "Expression", "SShopToNPC@[20202, 0]"); },
     "tbcommand.json", "1001", "Expression", "SShopToNPC names 20202, which tbshoprule.json"},
    {"EventOfAChoice",
     [](auto& c) { setField(c, "tbevent", 10021, "BranchExpression", "SelectEvent@[\"?\", 10024, 4242]"); },
     "tbevent.json", "10021", "BranchExpression", "SelectEvent names 4242, which tbevent.json"},
    // Battles
    {"NoRobbersForALevel",
     [](auto& c) {
         // The rows go from tbbattlerule.json, but the error belongs to row 5 of tbdartrule.json,
         // which asks for the level that no longer has a battle rule.
         for (const int id : {151, 152, 153}) {
             removeRow(c, "tbbattlerule", id);
         }
     },
     "tbdartrule.json", "5", "PreciousLevel", "no battle rule has ChallengeLevel 5"},
    {"BattleAgainstFixedEnemiesOnly",
     [](auto& c) {
         // The generated enemies are emptied while a fixed one is put in. The battle still has an
         // enemy, so the case shows that fixed enemies do not make up for missing generated ones.
         setField(c, "tbbattlerule", 111, "EnemyGenRule", json::array());
         setField(c, "tbbattlerule", 111, "Enemies", json::array({11}));
     },
     "tbbattlerule.json", "111", "EnemyGenRule", "generates no enemy"},
    {"LadderSkipsAStep", [](auto& c) { setField(c, "tbplacechallenge", 2, "Level", 3); }, "tbplacechallenge.json", "2",
     "Level", "stands where level 2"},
    // What the player can reach from the main screen
    {"NoMoveIntoSubPlaces", [](auto& c) { removeRow(c, "tbcommand", 4); }, "tbcommand.json", "17", "",
     "opens a form (MakeFood) but is not global and stands only on places no move reaches (1000107, "},
    {"FormCommandOnNoPlace", [](auto& c) { setField(c, "tbcommand", 22, "IsGlobal", 0); }, "tbcommand.json", "22", "",
     "opens a form (TalkToNPC) but is not global and stands on no place"},
    {"PlaceCutOffFromItsParent", [](auto& c) { setField(c, "tbplace", 1005001, "Parent", 1005001); }, "tbcommand.json",
     "21", "",
     "opens a form (OpenAccountingMenu) but is not global and stands only on places no "
     "move reaches (1005001)"},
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
             // The roads to keep are gathered in a new array, because erasing from the list while
             // the loop walks over it would invalidate the loop's iterators.
             json kept = json::array();
             for (const auto& road : roads) {
                 // A road may name the city at either end, so both are compared. A road that
                 // starts elsewhere but has 10049 as its To is dropped as well, and the city is
                 // left with no road at all.
                 if (road["From"] != 10049 && road["To"] != 10049) {
                     kept.push_back(road);
                 }
             }
             // `roads` refers to the root value that Edit writes back, so this assignment replaces
             // the whole file.
             roads = kept;
         });
     },
     "roads.json", "", "", "not connected: no road leads from 10001 to 10049"},
    // Two kinds of material for the one slot of the forge.
    {"RecipeNeedsMoreKindsThanItsFormHasSlots",
     [](auto& c) {
         setField(c, "tbforgerule", 1, "RequiredItemId", json::array({3101, 3102}));
         // Changed along with the ids so that both lists keep two entries. The case is about the
         // number of kinds, not about lists of unequal length.
         setField(c, "tbforgerule", 1, "RequiredItemCount", json::array({5, 1}));
     },
     "tbforgerule.json", "1", "RequiredItemId",
     "needs 2 kinds of material, but the form of forge type 1 has 1 material slot"},
    {"EscortRuleFindsNoDestination",
     [](auto& c) {
         // The bounds stay in order, 60 below 70, so the fault is not a reversed range but a range
         // into which no destination falls.
         setField(c, "tbdartrule", 1, "MinRoad", 60);
         setField(c, "tbdartrule", 1, "MaxRoad", 70);
     },
     "tbdartrule.json", "1", "MinRoad", "finds no destination"},
};

// Needs no members of its own: each parameter runs as a separate test that builds and removes its
// own ContentCopy.
class ContentFaultTest : public testing::TestWithParam<FaultCase>
{
};

TEST_P(ContentFaultTest, IsNamedWithFileRowAndField)
{
    const auto& fault = GetParam();
    ContentCopy copy;
    fault.Break(copy);
    const auto errors = copy.Check();
    // File, row and field must be equal and the message must contain the fragment, all within the
    // same error. Further errors in the list are allowed, since one edit can break several rules
    // at once: an item that is removed may also be named by other rows.
    const auto found = std::find_if(errors.begin(), errors.end(), [&](const ContentError& e) {
        return e.File == fault.File && e.Row == fault.Row && e.Field == fault.Field &&
               e.Message.find(fault.Message) != std::string::npos;
    });
    // Prints the expected error next to all those found, so a changed wording or row number can be
    // told from a rule that did not report.
    EXPECT_NE(found, errors.end()) << "expected " << fault.File << " row " << fault.Row << " field " << fault.Field
                                   << ": ..." << fault.Message << "...; got\n"
                                   << describe(errors);
}

// The Name of a case becomes the last part of its test name, as in
// EveryRuleKind/ContentFaultTest.IsNamedWithFileRowAndField/NoHostPlace. GoogleTest therefore
// wants each Name to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryRuleKind, ContentFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

TEST(ContentCheckTest, SoundTextsPassAndOnlyIdPositionsAreChecked)
{
    // Counts in an item list are no ids; placeholders are filled at run time, so the ids they stand
    // for are not checked.
    for (const char* text :
         {"ReceiveItem@[1, 777]", "(ElapsedMonth@[10021]&{$0}>=12)", "Confirm@{$description}",
          "Confirm@确定购买长安酒肆?", "(ForgeBaseAtk@[10, 20]&ForgeEffect@)", "", "TimeYear>=0",
          "((TimeYear>=0)|(TimeMonth<3))", "RecruitedTeam?[1, 2]", "(#Prestige>=40&5>3)",
          "(TopLevelPlace@&SShopToNPC@[{$0}, 0])", "SelectEvent@[\"{$characterNames}怎么了？\", 10024]"}) {
        // This call sees the text alone, without any tables, so it covers the form of an
        // expression and not whether its ids exist. The empty text belongs to the sound ones.
        EXPECT_TRUE(CheckExpressionText(text).empty()) << text;
    }
    ContentCopy copy;
    // Here the tables are at hand and ids are looked up. In [10000, 777] the first number is the
    // item and the second its count, so 777 must not be looked up. In the fault case with [1, 5,
    // 7777, 1] the third number is an item again, and 7777 is reported.
    setField(copy, "tbbattlerule", 111, "Reward", "ReceiveItem@[10000, 777]");
    // The shop id is still a placeholder and must be passed over, whereas the literal 20202 in the
    // ShopOfACommand case is reported.
    setField(copy, "tbcommand", 1001, "Expression", "(TopLevelPlace@&SShopToNPC@[{$0}, 0])");
    const auto errors = copy.Check();
    EXPECT_TRUE(errors.empty()) << describe(errors);
}

TEST(ContentCheckTest, AMoveOnAPlacesOwnRowWorksOnlyThere)
{
    // The move to a selected place offered at the agency's base alone: the base's own rooms are
    // reached from it, a city's smithy (reached only through a city) is not.
    ContentCopy copy;
    // Without IsGlobal, command 4 is offered only at places that list it in their Commands. The
    // next line adds it to place 1005000 and to no other.
    setField(copy, "tbcommand", 4, "IsGlobal", 0);
    copy.Edit("tbplace", [](json& rows) { ContentCopy::Row(rows, 1005000)["Commands"].push_back(4); });
    const auto errors = copy.Check();
    // Looks for any error on the given row of tbcommand.json, whatever its field or message.
    auto namesRow = [&](const char* row) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const ContentError& e) { return e.File == "tbcommand.json" && e.Row == row; });
    };
    // This fails if the check takes a move listed at one place as usable everywhere.
    EXPECT_TRUE(namesRow("24")) << describe(errors);
    // These two fail if the check ignores the Commands of a place and counts global moves only.
    // Command 21 stands on place 1005001, which is reached from 1005000 through the move added
    // above.
    EXPECT_FALSE(namesRow("21")) << describe(errors);
    EXPECT_FALSE(namesRow("19")) << describe(errors);
}

TEST(ContentCheckTest, RecipesCountTheDistinctKindsAgainstTheSlotsOfTheirForm)
{
    // Three kinds in the medicine form's three slots, one kind named twice in the forge's one slot,
    // and four kinds in the cooking form's one slot.
    ContentCopy copy;
    setField(copy, "tbforgerule", 31, "RequiredItemId", json::array({3001, 3002, 3003}));
    setField(copy, "tbforgerule", 31, "RequiredItemCount", json::array({1, 1, 1}));
    // Two entries but one distinct id, so the recipe needs one kind and fits the single slot.
    // Counting entries instead of kinds would wrongly report rule 2.
    setField(copy, "tbforgerule", 2, "RequiredItemId", json::array({3101, 3101}));
    setField(copy, "tbforgerule", 2, "RequiredItemCount", json::array({2, 3}));
    setField(copy, "tbforgerule", 52, "RequiredItemId", json::array({3201, 3202, 3203, 3001}));
    setField(copy, "tbforgerule", 52, "RequiredItemCount", json::array({1, 1, 1, 1}));
    const auto errors = copy.Check();
    // Only errors of the recipe table are collected, each as its row and message joined by a
    // blank.
    std::vector<std::string> rows;
    for (const auto& e : errors) {
        if (e.File == "tbforgerule.json") {
            rows.push_back(e.Row + " " + e.Message);
        }
    }
    // Exactly one error means that rules 31 and 2 passed while 52 did not. The assertion has to
    // stop the test on any other size, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u) << describe(errors);
    // Compares the whole text here, not a fragment. The 52 is the recipe's row, while the 51 is
    // the forge type whose form it uses.
    EXPECT_EQ(rows[0], "52 needs 4 kinds of material, but the form of forge type 51 has 1 material slot: the recipe "
                       "can never be made");
}

TEST(ContentCheckTest, ErrorTextNamesFileRowAndField)
{
    // An empty row or field is left out together with its label and comma, as the next two lines
    // show. The parentheses around the braces keep the macro from splitting its argument at the
    // commas inside them.
    EXPECT_EQ((ContentError{"tbitem.json", "1001", "ItemId", "bad"}).ToString(),
              "tbitem.json: row 1001, field ItemId: bad");
    EXPECT_EQ((ContentError{"tbplace.json", "", "PlaceType", "bad"}).ToString(), "tbplace.json: field PlaceType: bad");
    EXPECT_EQ((ContentError{"roads.json", "", "", "bad"}).ToString(), "roads.json: bad");
}

} // namespace
} // namespace ContentCheck
