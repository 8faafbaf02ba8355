// The content check (see the header). Rules are data: id references, expression fields, ordered
// bounds and paired lists are tables below, so a new table field needs one line.
#include "Tools/ContentCheck/ContentCheck.h"

#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Battle/BattleEffectCommands.h"
#include "HotfixGamePlay/Battle/DamageHelper.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/ExpressionText.h"
#include "HotfixGamePlay/Expression/GameCommandNames.h"
#include "HotfixGamePlay/UI/UIForge.h"
#include "Platform/Core/TypeRegistry.h"
#include "Tools/TableTools/RoadFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>

namespace ContentCheck {

namespace {

using HotfixGamePlay::Expression::ExpressionNode;
using nlohmann::json;
namespace ExpressionText = HotfixGamePlay::Expression::ExpressionText;

// The city range is inclusive at both ends, 49 ids. checkRequired demands each of them in tbplace,
// and reachablePlaces and checkRoads walk the same range, so changing an end moves all three
// checks.
constexpr int32_t kFirstCity = 10001;
constexpr int32_t kLastCity = 10049;
// Values of PlaceType in tbplace, except kMoneyType, which is an ItemType in tbitem.
constexpr int32_t kCityType = 0;
constexpr int32_t kShopType = 2;
constexpr int32_t kHostType = 4;
constexpr int32_t kMoneyType = 1;

// A field naming ids of another table (an int or every element of an int list). With
// `zeroIsNone`, 0 names nothing (a top-level place's Parent, a skill's last level).
struct Reference
{
    const char* File;
    const char* Field;
    const char* Target;
    bool ZeroIsNone = false;
};

// File and Target must both be listed in kTables. Rows of an unlisted file are never loaded, so
// its rules would pass in silence, and each id pointing at an unlisted target would be reported.
const Reference kReferences[] = {
    {"tbitemgenrule", "ItemId", "tbitem"},
    {"tbshoprule", "Id", "tbplace"},
    {"tbshoprule", "Currency", "tbitem"},
    {"tbshoprule", "Items", "tbitemgenrule"},
    {"tbforgerule", "RequiredItemId", "tbitem"},
    {"tbforgerule", "TemplateItemId", "tbitem"},
    {"tbcharacter", "InitSkills", "tbgameskill"},
    {"tbcharacter", "InitSpecialProps", "tbcharacterspecialprop"},
    {"tbcharactergenrule", "Equips", "tbitem"},
    {"tbcharactergenrule", "Skills", "tbgameskill"},
    {"tbplace", "Commands", "tbcommand"},
    {"tbplace", "Parent", "tbplace", true},
    {"tbplacepurchaserule", "PlaceId", "tbplace"},
    {"tbplacepurchaserule", "RequiredItem", "tbitem"},
    {"tbexplorerule", "EventId", "tbevent"},
    {"tbeventtimetrigger", "Event", "tbevent"},
    {"tbeventplacetrigger", "PlaceId", "tbplace"},
    {"tbeventplacetrigger", "Event", "tbevent"},
    {"tbevent", "Branch", "tbevent"},
    {"tbgameskill", "NextLevelId", "tbgameskill", true},
    {"tbbattlerule", "Enemies", "tbcharacter"},
    {"tbbattlerule", "EnemyGenRule", "tbcharactergenrule"},
    {"tbdartrule", "DartItem", "tbitem"},
    {"tbdartrule", "RewardItem", "tbitem"},
    {"tbplacechallenge", "BattleId", "tbbattlerule"},
    {"tbplacechallenge", "PlaceId", "tbplace"},
    {"tbtalkrule", "Id", "tbcharacter"},
    {"tbtalkrule", "Event", "tbevent"},
};

struct TextField
{
    const char* File;
    const char* Field;
};

// Every field whose text the expression engine runs.
const TextField kExpressionFields[] = {
    {"tbitem", "Effect"},
    {"tbitem", "EffectDescription"},
    {"tbitemgenrule", "RefreshCondition"},
    {"tbshoprule", "Condition"},
    {"tbcharactergenrule", "Condision"},
    {"tbcharacterspecialprop", "Effect"},
    {"tbplacepurchaserule", "Condition"},
    {"tbevent", "Effect"},
    {"tbevent", "BranchExpression"},
    {"tbevent", "Exclude"},
    {"tbevent", "Include"},
    {"tbcommand", "Expression"},
    {"tbcommand", "Condition"},
    {"tbtalkrule", "Condition"},
    {"tbgameskill", "Cost"},
    {"tbgameskill", "Effect"},
    {"tbbattlerule", "Reward"},
    {"tbbattlerule", "Punishment"},
    {"tbplacechallenge", "FirstAward"},
    {"tbplacechallenge", "Award"},
};

struct Bounds
{
    const char* File;
    const char* Min;
    const char* Max;
    bool NonNegative = false; // both ends are counts: 0 is the least
};

const Bounds kBounds[] = {
    {"tbitemgenrule", "RefreshMinCount", "RefreshMaxCount", true},
    {"tbcharactergenrule", "MinPropertyCount", "MaxPropertyCount", true},
    {"tbcharactergenrule", "MinSalary", "MaxSalary", true},
    {"tbgameskill", "MinAttack", "MaxAttack", true},
    {"tbdartrule", "MinRoad", "MaxRoad", true},
    {"tbdartrule", "MinValue", "MaxValue", true},
};

// Lists read index by index.
struct PairedLists
{
    const char* File;
    const char* Ids;
    const char* Counts;
};

// Entry i of one list belongs to entry i of the other, so the lengths must be equal: three items
// with two counts is an error.
const PairedLists kPairedLists[] = {
    {"tbplacepurchaserule", "RequiredItem", "RequiredItemCount"},
    {"tbforgerule", "RequiredItemId", "RequiredItemCount"},
    {"tbdartrule", "DartItem", "DartCount"},
    {"tbdartrule", "RewardItem", "RewardCount"},
};

// Chances compared with a uniform draw in 0..1.
const TextField kChances[] = {
    {"tbitemgenrule", "Probability"},
    {"tbeventtimetrigger", "Probability"},
    {"tbeventplacetrigger", "Probability"},
};

// Weights of weighted draws: never negative.
const TextField kWeights[] = {
    {"tbcharactergenrule", "Probability"},
    {"tbcharacterspecialprop", "Probability"},
    {"tbforgerule", "Probability"},
};

// Commands whose arguments name ids: every `Stride`-th argument from `First` is an id of `Target`.
struct CommandIds
{
    // Command is compared with the whole name before "@", and arguments count from 0. With First 0
    // and Stride 2 the ids are arguments 0, 2, 4 and so on; with Stride 0 only the argument at
    // First is an id.
    const char* Command;
    size_t First;
    size_t Stride;
    const char* Target;
};

// A command may have several rows, and all of them apply: for Talk, argument 0 is checked against
// tbcharacter and each argument from 3 on against tbevent.
const CommandIds kCommandIds[] = {
    {"ReceiveItem", 0, 2, "tbitem"},
    {"LostItem", 0, 2, "tbitem"},
    {"CountItem", 0, 0, "tbitem"},
    {"HasAnyItem", 0, 1, "tbitem"},
    {"ExchangeItem", 1, 1, "tbitem"},
    {"ReceiveRandomItem", 1, 1, "tbitemgenrule"},
    {"LearnSkillEffect", 0, 0, "tbgameskill"},
    {"DoEvent", 0, 0, "tbevent"},
    {"AddForecastEvent", 0, 0, "tbevent"},
    {"Tip", 0, 0, "tbevent"},
    {"SelectEvent", 1, 1, "tbevent"},
    {"RandomEvent", 0, 2, "tbevent"},
    {"ElapsedMonth", 0, 0, "tbevent"},
    {"Talk", 0, 0, "tbcharacter"},
    {"Talk", 3, 1, "tbevent"},
    {"ConsoleBattle", 0, 0, "tbbattlerule"},
    {"DoExplore", 0, 0, "tbexplorerule"},
    {"ShopToNPC", 0, 0, "tbshoprule"},
    {"TShopToNPC", 0, 0, "tbshoprule"},
    {"SShopToNPC", 0, 0, "tbshoprule"},
    {"PurchasePlace", 0, 0, "tbplacepurchaserule"},
    {"CanPurchasePlace", 0, 0, "tbplacepurchaserule"},
};

// Expressions whose value the reader expects to be one kind of record: the text must end with the
// command that builds it (a skill without "BattleEffect" never acts in a battle, an equipment text
// without "EquipEffect" gives no bonus). `WhenType` limits the rule to items of that ItemType
// (-1: every row); `WhenTemplate` to template items (1), other items (0) or both (-1).
struct Closer
{
    const char* File;
    const char* Field;
    const char* Command;
    int32_t WhenType = -1;
    int32_t WhenTemplate = -1;
};

const Closer kClosers[] = {
    {"tbgameskill", "Effect", "BattleEffect"},          {"tbcharacterspecialprop", "Effect", "ItemUsage"},
    {"tbitem", "Effect", "ForgeEffect", -1, 1},         {"tbitem", "EffectDescription", "EquipEffect", 2, 0},
    {"tbitem", "EffectDescription", "ItemUsage", 3, 0}, {"tbitem", "EffectDescription", "ItemUsage", 5, 0},
};

// Commands that put a form in front of the player (a form of its own, or a menu or a line in the
// dialogue form). A place command row that calls one is content the player must be able to reach.
const char* const kFormCommands[] = {
    "OpenKnapsack",
    "MakeWeapon",
    "MakeMedicine",
    "MakeFood",
    "OpenForgeEquipMenu",
    "OpenForgeMedicineMenu",
    "BreakItemSelector",
    "ExploreNearby",
    "OpenMartialMenu",
    "OpenRecruitUI",
    "OpenTeamUI",
    "OpenDartStore",
    "TalkToNPC",
    "Talk",
    "ShopToNPC",
    "TShopToNPC",
    "SShopToNPC",
    "OpenIndustry",
    "OpenPurchaseIndustry",
    "OpenTeamMenu",
    "OpenTradingMenu",
    "OpenYizhanMenu",
    "OpenAccountingMenu",
    "OpenSettingMenu",
};

// The ids the code names directly.
const std::pair<const char*, int32_t> kRequiredIds[] = {
    {"tbevent", 10020}, {"tbevent", 10021},  // the loyalty events that follow a battle
    {"tbitem", 100101},                      // the material that breaking an item yields
    {"tbitem", 10000},  {"tbitem", 3001003}, // the gift items
};

// The tables that loadRows reads. A listed file that cannot be read is an error, so a table that
// goes away must lose its line here.
const char* const kTables[] = {
    "tbsoundconfig",
    "tbtexts",
    "tbitem",
    "tbevent",
    "tbcharacter",
    "tbquest",
    "tbplace",
    "tbcommand",
    "tbitemgenrule",
    "tbshoprule",
    "tbtalkrule",
    "tbcharactergenrule",
    "tbcharacterspecialprop",
    "tbplacepurchaserule",
    "tbexplorerule",
    "tbeventtimetrigger",
    "tbgameskill",
    "tbbattlerule",
    "tbforgerule",
    "tbdartrule",
    "tbplacechallenge",
    "tbeventplacetrigger",
};

// One command call found in an expression, kept for the rules on ids, attacks, moves and forms.
// checkLeaf makes one only from a leaf that passed its checks.
struct Leaf
{
    std::string Name;
    json Arguments;      // the command's list, or null
    bool Filled = false; // placeholders stood in the text: its ids are known only when it runs
};

// The names an expression may use: the game's commands and the registered expression fields.
struct Vocabulary
{
    std::set<std::string> Commands;
    std::set<std::string> Fields;

    // Built on the first call and kept until the program ends, so the reference stays valid and
    // the game module's types are loaded from here only once.
    static const Vocabulary& Get()
    {
        static const Vocabulary vocabulary = [] {
            Vocabulary v;
            for (const auto& name : HotfixGamePlay::Expression::GameCommandNames()) {
                v.Commands.insert(name);
            }
            // The field classes are found through the module's assembly, as the game finds them.
            Platform::Core::TypeRegistry::Instance().Load(HotfixGamePlay::GetAssembly());
            HotfixGamePlay::Expression::ExpressionFieldResolver::Initialize();
            for (const auto& name : HotfixGamePlay::Expression::ExpressionFieldResolver::Names()) {
                v.Fields.insert(name);
            }
            return v;
        }();
        return vocabulary;
    }
};

// Goes depth first with children in order, so the leaves come out from left to right; lastCommand
// relies on the last entry being the last leaf. The pointers refer into the tree, so the caller
// must keep its root alive while using them.
void collectLeaves(const ExpressionNode& node, std::vector<const ExpressionNode*>& leaves)
{
    if (node.IsLeaf()) {
        leaves.push_back(&node);
    }
    for (const auto& child : node.nodes()) {
        collectLeaves(*child, leaves);
    }
}

bool isOperatorCharacter(char c)
{
    return c == '>' || c == '<' || c == '!' || c == '?' || c == '@' || c == '=';
}

bool hasBlank(std::string_view text)
{
    return ExpressionText::TrimBlanks(text).size() != text.size() || text.find(' ') != std::string_view::npos ||
           text.find('\t') != std::string_view::npos;
}

// Bytes from 0x80 up count as word bytes, so that names with UTF-8 characters of several bytes
// pass whole. The cast matters: std::isalnum is undefined for a negative char.
bool isWordByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || std::isalnum(b) != 0 || c == '_';
}

// The leaf as the engine sees it once its placeholders are filled: every "{$word}" becomes 0, a
// value of the right shape for the positions placeholders stand in (ids, counts, comparisons).
std::string withPlaceholdersFilled(std::string_view text)
{
    // For example, ReceiveItem@[{$id},2] becomes ReceiveItem@[0,2], which then parses as a JSON
    // list. Text that only resembles a placeholder is copied as it stands: "{$}" has no word and
    // "{$id" no closing brace.
    std::string filled;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '$') {
            size_t end = i + 2;
            while (end < text.size() && isWordByte(text[end])) {
                ++end;
            }
            if (end > i + 2 && end < text.size() && text[end] == '}') {
                filled += '0';
                i = end + 1;
                continue;
            }
        }
        filled += text[i++];
    }
    return filled;
}

// Checks one leaf as the engine reads it; a command leaf is added to `commands`.
void checkLeaf(std::string_view raw, std::vector<std::string>& problems, std::vector<Leaf>& commands)
{
    // The checks run on the filled text, but the messages quote the raw one, so that it can be
    // found in the table. The views cut from the text below point into this string, which must
    // stay unchanged until the end.
    const std::string filled = withPlaceholdersFilled(raw);
    const std::string_view text = filled;
    const std::string quoted = "\"" + std::string(raw) + "\"";
    // This runs after filling, so a bare "$name" ends here, while a leading "{$name}" has already
    // become 0 and goes on.
    if (!text.empty() && text[0] == '$') {
        problems.push_back(quoted + " names nothing: a leaf is a command (Name@[...]) or a comparison (Name>=1); "
                                    "an event's effect result is read with Confirmed@[...]");
        return;
    }
    // The first operator character splits the leaf. In Hp>=10 the scan stops at 2, so the name is
    // Hp, the operator ">=" and the rest 10.
    size_t at = 0;
    while (at < text.size() && !isOperatorCharacter(text[at])) {
        ++at;
    }
    if (at == text.size()) {
        problems.push_back(quoted + " is neither a command (Name@[...]) nor a comparison (Name>=1)");
        return;
    }
    const auto name = text.substr(0, at);
    if (name.empty()) {
        problems.push_back(quoted + " has no name before its operator");
        return;
    }
    if (hasBlank(name)) {
        problems.push_back(quoted + " has blanks in the name \"" + std::string(name) + "\", which then names nothing");
        return;
    }
    const auto& vocabulary = Vocabulary::Get();
    // An operator is two characters long only when "=" is the second. A=5 therefore has the
    // operator "=", A@=x has "@=" and A!5 has "!"; none of these is known, and all reach the last
    // message below.
    const size_t opLength = at + 1 < text.size() && text[at + 1] == '=' ? 2 : 1;
    const auto op = text.substr(at, opLength);
    const auto rest = text.substr(at + opLength);
    if (op == "@" || op == "?") {
        // A command is looked up as written, while a field may carry a leading "#", which is cut
        // off before the lookup.
        if (op == "@" && !vocabulary.Commands.count(std::string(name))) {
            problems.push_back(quoted + ": \"" + std::string(name) + "\" is no command of the game");
            return;
        }
        if (op == "?" && !vocabulary.Fields.count(std::string(name[0] == '#' ? name.substr(1) : name))) {
            problems.push_back(quoted + ": \"" + std::string(name) + "\" is no expression field");
            return;
        }
        // After "@" a text that opens no list is the command's data text (a question, a line).
        if (rest.empty() || rest[0] != '[') {
            if (op == "?") {
                problems.push_back(quoted + ": a list test needs a JSON array after \"?\"");
            } else {
                // Recorded with an empty list: the call still counts for the rules on command
                // names, while the id rules find no argument to check.
                commands.push_back({std::string(name), json::array(), filled != raw});
            }
            return;
        }
        json list;
        try {
            // The rest must be JSON to its last character, because json::parse refuses trailing
            // text: [1,2]x is an error.
            list = json::parse(rest);
        } catch (const json::exception&) {
            problems.push_back(quoted + ": the list after \"" + std::string(op) + "\" is no JSON array");
            return;
        }
        if (!list.is_array()) {
            problems.push_back(quoted + ": the list after \"" + std::string(op) + "\" is no JSON array");
            return;
        }
        // Only a command is recorded; the list of a "?" test is checked for its form and then
        // dropped.
        if (op == "@") {
            commands.push_back({std::string(name), std::move(list), filled != raw});
        }
        return;
    }
    if (op == ">=" || op == ">" || op == "<" || op == "<=" || op == "==" || op == "!=") {
        // The right side must be a number, so a comparison of two fields such as A>B is refused.
        if (!ExpressionText::TryParseInt32(rest)) {
            problems.push_back(quoted + ": a comparison needs a whole number after \"" + std::string(op) + "\"");
            return;
        }
        // An integer on the left is a literal (a filled placeholder); "#name" is always a field.
        const bool literal = name[0] != '#' && ExpressionText::TryParseInt32(name).has_value();
        const std::string field(name[0] == '#' ? name.substr(1) : name);
        // A leaf {$n}>=1 arrives as 0>=1 and passes because its left side is a number, whereas
        // #0>=1 is looked up as a field named 0.
        if (!literal && !vocabulary.Fields.count(field)) {
            problems.push_back(quoted + ": \"" + field +
                               "\" is no expression field, so the comparison is always false");
        }
        return;
    }
    problems.push_back(quoted + ": \"" + std::string(op) + "\" is no operator of the language");
}

// The expression's parsed leaves, or the parser's refusal in `problems`.
std::shared_ptr<ExpressionNode> parse(const std::string& text, std::vector<std::string>& problems)
{
    // A refusal becomes one problem and a null result, so callers test the pointer and go on with
    // the next text instead of ending the whole run.
    try {
        return ExpressionNode::ParseExpression(text);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return nullptr;
    }
}

// Parses a text, flattens the tree and checks each leaf. One bad leaf does not stop the others, so
// commands can hold the good calls of a text that also has problems. Calls are appended to
// commands, which is not cleared first. An empty text is valid and yields nothing.
std::vector<std::string> checkText(const std::string& text, std::vector<Leaf>& commands)
{
    std::vector<std::string> problems;
    if (text.empty()) {
        return problems;
    }
    const auto root = parse(text, problems);
    if (!root) {
        return problems;
    }
    std::vector<const ExpressionNode*> leaves;
    collectLeaves(*root, leaves);
    for (const auto* leaf : leaves) {
        checkLeaf(*leaf->expression(), problems, commands);
    }
    return problems;
}

// What the checks share: rows and integer ids by table name without ".json", and the errors in the
// order found. loadRows fills the first two; the checks then read them and append errors.
struct Content
{
    std::map<std::string, std::vector<json>> Rows;
    std::map<std::string, std::set<int32_t>> Ids;
    std::vector<ContentError> Errors;

    void Error(const std::string& file, const std::string& row, const std::string& field, std::string message)
    {
        Errors.push_back({file + ".json", row, field, std::move(message)});
    }
    // False for a table that was not loaded as well as for a missing id, so each reference into an
    // unreadable table is reported too.
    bool Has(const std::string& file, int32_t id) const
    {
        const auto it = Ids.find(file);
        return it != Ids.end() && it->second.count(id) != 0;
    }
};

// The name an error gives a row: its Id as JSON text, else a text Key, else "?". loadRows also
// finds duplicates by it, so a second row with neither counts as a repeat of the first.
std::string rowKey(const json& row)
{
    if (row.contains("Id")) {
        return row["Id"].dump();
    }
    if (row.contains("Key") && row["Key"].is_string()) {
        return row["Key"].get<std::string>();
    }
    return "?";
}

// A number written with a fraction, such as 3.0, is no integer here. Callers test with this before
// get<int32_t>, which would throw on a text.
bool isInt(const json& value)
{
    return value.is_number_integer() || value.is_number_unsigned();
}

// A file that cannot be opened or parsed, or is no array, gives one error and is left out while
// the others go on. Later checks reach its rows through Rows[...], which creates an empty list, so
// their loops simply do nothing for it.
void loadRows(Content& content, const std::filesystem::path& rowsDir)
{
    for (const char* table : kTables) {
        const auto path = rowsDir / (std::string(table) + ".json");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            content.Error(table, "", "", "cannot read " + path.string());
            continue;
        }
        json rows;
        try {
            rows = json::parse(in);
        } catch (const json::exception& e) {
            content.Error(table, "", "", std::string("not valid JSON: ") + e.what());
            continue;
        }
        if (!rows.is_array()) {
            content.Error(table, "", "", "the file holds no JSON array of rows");
            continue;
        }
        auto& list = content.Rows[table];
        auto& ids = content.Ids[table];
        std::set<std::string> keys;
        for (auto& row : rows) {
            if (!row.is_object()) {
                content.Error(table, "", "", "a row is no JSON object");
                continue;
            }
            const auto key = rowKey(row);
            // A repeated key is reported, but the row is kept, so the later checks still see both
            // rows.
            if (!keys.insert(key).second) {
                content.Error(table, key, "", "the key is used by another row too");
            }
            if (row.contains("Id") && isInt(row["Id"])) {
                ids.insert(row["Id"].get<int32_t>());
            }
            // The move comes last because it empties the row, and the key and id above are read
            // from it.
            list.push_back(std::move(row));
        }
    }
}

// Lets callers treat a single id and a list alike: 7 gives one entry, [7, 8] gives two and an
// empty list none. The entries are copies of whatever JSON stood there, so callers test each with
// isInt.
std::vector<json> idsOf(const json& value)
{
    if (value.is_array()) {
        return std::vector<json>(value.begin(), value.end());
    }
    return {value};
}

void checkReferences(Content& content)
{
    for (const auto& ref : kReferences) {
        for (const auto& row : content.Rows[ref.File]) {
            if (!row.contains(ref.Field)) {
                continue; // the encoder reports missing fields
            }
            for (const auto& id : idsOf(row[ref.Field])) {
                if (!isInt(id)) {
                    continue;
                }
                const auto value = id.get<int32_t>();
                // With ZeroIsNone a Parent of 0 is accepted as no parent; without it 0 has to
                // exist as an id like any other.
                if ((ref.ZeroIsNone && value == 0) || content.Has(ref.Target, value)) {
                    continue;
                }
                content.Error(ref.File, rowKey(row), ref.Field,
                              "names " + std::to_string(value) + ", which " + ref.Target + ".json does not hold");
            }
        }
    }
}

// Each text is checked for its form and names through checkText, then the commands collected on
// the way have their id arguments looked up. That second step also runs when another leaf of the
// text had a problem.
void checkExpressions(Content& content)
{
    for (const auto& field : kExpressionFields) {
        for (const auto& row : content.Rows[field.File]) {
            if (!row.contains(field.Field) || !row[field.Field].is_string()) {
                continue;
            }
            std::vector<Leaf> commands;
            for (const auto& problem : checkText(row[field.Field].get<std::string>(), commands)) {
                content.Error(field.File, rowKey(row), field.Field, problem);
            }
            for (const auto& command : commands) {
                for (const auto& rule : kCommandIds) {
                    // A filled command is skipped as a whole, because the 0 put in for a
                    // placeholder is not the id it will have when it runs.
                    if (command.Name != rule.Command || command.Filled) {
                        continue;
                    }
                    // Stride 0 steps by the full argument count and so ends after one pass. The
                    // step is never 0, since the loop is entered only with at least one argument.
                    // For ReceiveItem@[101,3,102,1] arguments 0 and 2 are looked up, and the 3 and
                    // the 1 are passed over.
                    for (size_t i = rule.First; i < command.Arguments.size();
                         i += rule.Stride == 0 ? command.Arguments.size() : rule.Stride) {
                        const auto& arg = command.Arguments[i];
                        if (isInt(arg) && !content.Has(rule.Target, arg.get<int32_t>())) {
                            content.Error(field.File, rowKey(row), field.Field,
                                          command.Name + " names " + arg.dump() + ", which " + rule.Target +
                                              ".json does not hold");
                        }
                    }
                }
            }
        }
    }
}

// A missing or non-integer field reads as 0, so callers cannot tell it from a stated 0. Whether
// that passes depends on the check: 0 is a valid low bound but no valid ProbabilityLevel.
int32_t intField(const json& row, const char* field)
{
    return row.contains(field) && isInt(row[field]) ? row[field].get<int32_t>() : 0;
}

// The command name of an expression's last leaf ("" when its last leaf calls no command).
std::string lastCommand(const std::string& text)
{
    // The problems are dropped here, since checkExpressions reports them for the same fields. A
    // text that does not parse yields "", which matches no closer.
    std::vector<std::string> problems;
    const auto root = parse(text, problems);
    if (!root) {
        return "";
    }
    std::vector<const ExpressionNode*> leaves;
    collectLeaves(*root, leaves);
    if (leaves.empty()) {
        return "";
    }
    const std::string& leaf = *leaves.back()->expression();
    // The name is everything before the first "@" of the raw leaf: A@[1] gives A, and A>=1 gives
    // "".
    const auto at = leaf.find('@');
    return at == std::string::npos ? "" : leaf.substr(0, at);
}

void checkClosers(Content& content)
{
    for (const auto& closer : kClosers) {
        for (const auto& row : content.Rows[closer.File]) {
            // A value of -1 switches a condition off. A rule with WhenType 2 and WhenTemplate 0
            // covers rows whose ItemType is 2 and whose IsTemplate is anything but 1, a missing
            // IsTemplate included.
            if ((closer.WhenType >= 0 && intField(row, "ItemType") != closer.WhenType) ||
                (closer.WhenTemplate >= 0 && (intField(row, "IsTemplate") == 1) != (closer.WhenTemplate == 1))) {
                continue;
            }
            // An empty text needs no closing command; only a text with content is held to the
            // rule.
            if (!row.contains(closer.Field) || !row[closer.Field].is_string() ||
                row[closer.Field].get<std::string>().empty()) {
                continue;
            }
            if (lastCommand(row[closer.Field].get<std::string>()) != closer.Command) {
                content.Error(closer.File, rowKey(row), closer.Field,
                              std::string("must end with ") + closer.Command +
                                  "@, which gathers what the terms before it build; without it the text gives nothing");
            }
        }
    }
}

// Robbers come from the battle rules of a commission's level, and a battle's enemies from its
// generation rules (fixed enemies never join a battle).
void checkBattles(Content& content)
{
    // Levels are collected over the whole battle table before the commission rules are looked at,
    // since any battle rule may supply the one needed.
    std::set<int32_t> levels;
    for (const auto& row : content.Rows["tbbattlerule"]) {
        levels.insert(intField(row, "ChallengeLevel"));
        if (row.value("EnemyGenRule", json::array()).empty()) {
            content.Error("tbbattlerule", rowKey(row), "EnemyGenRule",
                          "generates no enemy: fixed enemies never join a battle, so it is fought against nobody");
        }
    }
    for (const auto& row : content.Rows["tbdartrule"]) {
        const auto level = intField(row, "PreciousLevel");
        if (!levels.count(level)) {
            content.Error("tbdartrule", rowKey(row), "PreciousLevel",
                          "no battle rule has ChallengeLevel " + std::to_string(level) +
                              ", so the commission's robbers have no battle");
        }
    }
}

// A skill deals the damage of its DamageType (the sheet and its book say which) only through an
// attack of that type: its Effect must attack, and attack with that type alone.
void checkSkillAttacks(Content& content)
{
    using HotfixGamePlay::Battle::AttackDamageTypeOf;
    using HotfixGamePlay::Battle::DamageHelper;
    const auto named = [](int32_t type) {
        return std::to_string(type) + " (" + DamageHelper::GetDamageTypeName(type) + ")";
    };
    for (const auto& row : content.Rows["tbgameskill"]) {
        const int32_t type = intField(row, "DamageType");
        // The kind is tested before the text is taken, so a missing or non-text Effect becomes ""
        // and counts as a skill without attacks.
        const std::string effect = row.value("Effect", json()).is_string() ? row["Effect"].get<std::string>() : "";
        std::vector<Leaf> commands;
        // The returned problems are ignored because checkExpressions reports them for this field;
        // only the collected commands matter here.
        checkText(effect, commands);
        bool attacks = false;
        for (const auto& command : commands) {
            // A command without a damage type is no attack and is passed over. Each attack of a
            // wrong type gives its own error, so a skill of type 2 with attacks of types 1, 2 and
            // 3 gets two.
            const auto dealt = AttackDamageTypeOf(command.Name);
            if (!dealt) {
                continue;
            }
            attacks = true;
            if (*dealt != type) {
                content.Error("tbgameskill", rowKey(row), "Effect",
                              "the skill's DamageType is " + named(type) + ", but " + command.Name +
                                  " deals damage of type " + named(*dealt) + ", so it never deals what it says");
            }
        }
        // A skill of type 0 may do without an attack, but any attack it has must still match type
        // 0 above.
        if (type != 0 && !attacks) {
            content.Error("tbgameskill", rowKey(row), "Effect",
                          "the skill's DamageType is " + named(type) + ", but its Effect makes no attack to deal it");
        }
    }
}

void checkBoundsAndLists(Content& content)
{
    for (const auto& b : kBounds) {
        for (const auto& row : content.Rows[b.File]) {
            const auto low = intField(row, b.Min);
            const auto high = intField(row, b.Max);
            if (low > high) {
                content.Error(b.File, rowKey(row), b.Min,
                              std::to_string(low) + " is above " + b.Max + " " + std::to_string(high));
            }
            // Testing the low end is enough: a negative high end either lies below a low end of 0
            // or more, which the first test reports, or comes with a low end that is negative
            // itself.
            if (b.NonNegative && low < 0) {
                content.Error(b.File, rowKey(row), b.Min, "is below 0");
            }
        }
    }
    for (const auto& p : kPairedLists) {
        for (const auto& row : content.Rows[p.File]) {
            // A missing list counts as empty, so a row with neither list passes, while a row with
            // only one of them filled is reported.
            const auto ids = row.value(p.Ids, json::array()).size();
            const auto counts = row.value(p.Counts, json::array()).size();
            if (ids != counts) {
                content.Error(p.File, rowKey(row), p.Counts,
                              "has " + std::to_string(counts) + " entries for " + std::to_string(ids) + " in " + p.Ids);
            }
        }
    }
    for (const auto& c : kChances) {
        for (const auto& row : content.Rows[c.File]) {
            // Both 0 and 1 are allowed, and a missing chance reads as 0 and passes.
            const double chance = row.value(c.Field, 0.0);
            if (chance < 0.0 || chance > 1.0) {
                content.Error(c.File, rowKey(row), c.Field, "a chance must lie in 0..1");
            }
        }
    }
    for (const auto& w : kWeights) {
        for (const auto& row : content.Rows[w.File]) {
            if (row.value(w.Field, 0.0) < 0.0) {
                content.Error(w.File, rowKey(row), w.Field, "a weight must not be negative");
            }
        }
    }
    for (const char* file : {"tbexplorerule", "tbdartrule"}) {
        for (const auto& row : content.Rows[file]) {
            // A missing level does not pass here: it reads as 0, which is below 1.
            const auto level = intField(row, "ProbabilityLevel");
            if (level < 1 || level > 5) {
                content.Error(file, rowKey(row), "ProbabilityLevel", std::to_string(level) + " is no level (1..5)");
            }
        }
    }
    // A city's ladder is taken step by step: its rows stand in level order 1, 2, 3, ... (the menu
    // takes the row at the index of the challenges won, the battle the row whose level is one more).
    std::map<int32_t, int32_t> lastLevel;
    for (const auto& row : content.Rows["tbplacechallenge"]) {
        const auto place = intField(row, "PlaceId");
        const auto level = intField(row, "Level");
        const auto it = lastLevel.find(place);
        // The last level is kept per place, so rows of different places may be mixed as long as
        // each place's own rows stand in order.
        const auto expected = it == lastLevel.end() ? 1 : it->second + 1;
        if (level != expected) {
            content.Error("tbplacechallenge", rowKey(row), "Level",
                          "level " + std::to_string(level) + " stands where level " + std::to_string(expected) +
                              " of the same place belongs; challenges are listed in level order from 1");
        }
        // The level found, not the one expected, is the base for the next row, so one gap gives
        // one error: for 1, 3, 4 only the 3 is reported, where 2 was due.
        lastLevel[place] = level;
    }
}

// A recipe is made from what the player puts in its form's material slots, one stack a slot, and a
// stack holds one kind of item: a recipe of more kinds than slots can never be made.
void checkRecipes(Content& content)
{
    for (const auto& row : content.Rows["tbforgerule"]) {
        // A set, because the same item asked for twice is still one kind: [5, 5, 7] needs two
        // slots.
        std::set<int32_t> kinds;
        for (const auto& id : row.value("RequiredItemId", json::array())) {
            if (isInt(id)) {
                kinds.insert(id.get<int32_t>());
            }
        }
        const auto type = intField(row, "ForgeType");
        const auto slots = static_cast<size_t>(HotfixGamePlay::UI::UIForge::SlotCount(type));
        if (kinds.size() > slots) {
            content.Error("tbforgerule", rowKey(row), "RequiredItemId",
                          "needs " + std::to_string(kinds.size()) + " kinds of material, but the form of forge type " +
                              std::to_string(type) + " has " + std::to_string(slots) + " material slot" +
                              (slots == 1 ? "" : "s") + ": the recipe can never be made");
        }
    }
}

void checkRequired(Content& content)
{
    // Missing cities are gathered into one error, so an empty tbplace gives one line for them
    // instead of 49.
    std::string missingCities;
    for (int32_t id = kFirstCity; id <= kLastCity; ++id) {
        if (!content.Has("tbplace", id)) {
            missingCities += (missingCities.empty() ? "" : ", ") + std::to_string(id);
        }
    }
    if (!missingCities.empty()) {
        content.Error("tbplace", "", "Id",
                      "the cities " + missingCities + " are missing (every id from " + std::to_string(kFirstCity) +
                          " to " + std::to_string(kLastCity) + " is a city the home can be drawn from)");
    }
    bool host = false;
    for (const auto& row : content.Rows["tbplace"]) {
        const auto id = intField(row, "Id");
        const auto type = intField(row, "PlaceType");
        host = host || type == kHostType;
        if (id >= kFirstCity && id <= kLastCity && type != kCityType) {
            content.Error("tbplace", rowKey(row), "PlaceType", "an id of the city range must be a city (0)");
        }
    }
    if (!host) {
        content.Error("tbplace", "", "PlaceType", "no Host place (4): the agency has no base");
    }
    // A market's shop is the shop rule of its city (the market menu passes the city's id).
    std::map<int32_t, int32_t> parents;
    // All parents are read before any market is followed upward, as a parent may stand later in
    // the file than its child.
    for (const auto& row : content.Rows["tbplace"]) {
        parents[intField(row, "Id")] = intField(row, "Parent");
    }
    for (const auto& row : content.Rows["tbplace"]) {
        if (intField(row, "PlaceType") != kShopType) {
            continue;
        }
        int32_t city = intField(row, "Id");
        // Climbs until a place has no parent above 0: from a market whose parent is 10003, whose
        // own parent is 0, city becomes 10003. A parent that no row holds gets the map's default
        // of 0 and ends the climb. The step limit ends it when parents form a loop.
        for (size_t steps = 0; steps < parents.size() && parents[city] > 0; ++steps) {
            city = parents[city];
        }
        if (!content.Has("tbshoprule", city)) {
            content.Error("tbplace", rowKey(row), "PlaceType",
                          "a market in city " + std::to_string(city) + ", which has no shop rule (tbshoprule.json Id " +
                              std::to_string(city) + ")");
        }
    }
    bool money = false;
    for (const auto& row : content.Rows["tbitem"]) {
        money = money || intField(row, "ItemType") == kMoneyType;
    }
    if (!money) {
        content.Error("tbitem", "", "ItemType", "no Money item (1): the wallet has no money");
    }
    for (const auto& [file, id] : kRequiredIds) {
        // The id is given as the error's row although no such row exists, so that the message
        // shows which one to add.
        if (!content.Has(file, id)) {
            content.Error(file, std::to_string(id), "Id", "the game names this id directly, but the file lacks it");
        }
    }
}

// The command names an expression text calls, in order (none when it does not parse: the
// expression check reports that).
std::vector<std::string> commandsOf(const std::string& text)
{
    std::vector<Leaf> leaves;
    checkText(text, leaves);
    std::vector<std::string> names;
    for (const auto& leaf : leaves) {
        names.push_back(leaf.Name);
    }
    return names;
}

// The places a player can stand at, from the main screen, by the moves the command rows offer. A
// new game starts at the first Host place, a continued one at its home city (drawn from the whole
// city range when the game was made); "BackHost" goes to the first Host place, "RoutePlace"
// to a place the main screen lets the player select (the current place's parent or one of its
// sub-places), "BackPlace" only back to a place already reached. A move offered by a global row
// works everywhere; one on a place's own row only there. Conditions are not evaluated: a row
// counts as offered wherever it stands.
std::set<int32_t> reachablePlaces(Content& content)
{
    // The values point into content.Rows, so the rows of tbplace must not be added to, moved or
    // removed while this map is in use. Creating the entry of another table does no harm, as
    // std::map keeps its elements in place.
    std::map<int32_t, const json*> places;
    std::map<int32_t, std::vector<int32_t>> children;
    int32_t host = 0;
    for (const auto& row : content.Rows["tbplace"]) {
        const auto id = intField(row, "Id");
        places[id] = &row;
        children[intField(row, "Parent")].push_back(id);
        if (host == 0 && intField(row, "PlaceType") == kHostType) {
            host = id;
        }
    }
    struct Moves
    {
        bool Home = false;
        bool Route = false;
    };
    // The moves of all global rows are merged here; those of each row are also kept by its id, to
    // be found through a place's Commands list.
    Moves global;
    std::map<int32_t, Moves> rowMoves;
    for (const auto& row : content.Rows["tbcommand"]) {
        Moves moves;
        for (const auto& name : commandsOf(row.value("Expression", std::string()))) {
            moves.Home = moves.Home || name == "BackHost";
            moves.Route = moves.Route || name == "RoutePlace";
        }
        if (intField(row, "IsGlobal") > 0) {
            global.Home = global.Home || moves.Home;
            global.Route = global.Route || moves.Route;
        }
        rowMoves[intField(row, "Id")] = moves;
    }
    std::set<int32_t> reached;
    std::queue<int32_t> queue;
    // The insert lets each place enter the queue only once, which ends the walk although places
    // lead back to each other. Ids that no row holds, such as the Parent 0 of a top-level place,
    // are ignored.
    auto reach = [&](int32_t id) {
        if (places.count(id) && reached.insert(id).second) {
            queue.push(id);
        }
    };
    if (host != 0) {
        reach(host);
    }
    for (int32_t id = kFirstCity; id <= kLastCity; ++id) {
        reach(id);
    }
    while (!queue.empty()) {
        const auto at = queue.front();
        queue.pop();
        // A fresh copy of the global moves for each place, so that what its own commands add does
        // not carry over to the next one.
        Moves here = global;
        for (const auto& command : places[at]->value("Commands", json::array())) {
            if (isInt(command)) {
                const auto it = rowMoves.find(command.get<int32_t>());
                // A command id without a row adds no move; checkReferences reports it.
                if (it != rowMoves.end()) {
                    here.Home = here.Home || it->second.Home;
                    here.Route = here.Route || it->second.Route;
                }
            }
        }
        if (here.Home && host != 0) {
            reach(host);
        }
        if (here.Route) {
            // Only the parent and the direct children are reached from here, so a place two levels
            // down needs the route offered at the place between as well.
            reach(intField(*places[at], "Parent"));
            for (const auto child : children[at]) {
                reach(child);
            }
        }
    }
    return reached;
}

// Every command row that opens a form is global or stands on a place the player can reach.
void checkReachability(Content& content)
{
    const std::set<std::string> formCommands(std::begin(kFormCommands), std::end(kFormCommands));
    const auto reached = reachablePlaces(content);
    // Turns the Commands lists around, from the commands of a place to the places of a command, so
    // each command row below needs one lookup.
    std::map<int32_t, std::vector<int32_t>> standsOn;
    for (const auto& row : content.Rows["tbplace"]) {
        for (const auto& command : row.value("Commands", json::array())) {
            if (isInt(command)) {
                standsOn[command.get<int32_t>()].push_back(intField(row, "Id"));
            }
        }
    }
    for (const auto& row : content.Rows["tbcommand"]) {
        if (intField(row, "IsGlobal") > 0) {
            continue;
        }
        std::string opener;
        for (const auto& name : commandsOf(row.value("Expression", std::string()))) {
            if (formCommands.count(name)) {
                opener = name;
                break;
            }
        }
        if (opener.empty()) {
            continue;
        }
        const auto& places = standsOn[intField(row, "Id")];
        // One reachable place is enough. For a command that stands on no place the list is empty,
        // any_of gives false and the row is reported.
        if (std::any_of(places.begin(), places.end(), [&](int32_t id) { return reached.count(id) != 0; })) {
            continue;
        }
        std::string where = "stands on no place";
        if (!places.empty()) {
            where = "stands only on places no move reaches (";
            // At most five places are named: with seven, the first five are listed and ", ..."
            // stands for the rest.
            for (size_t i = 0; i < places.size() && i < 5; ++i) {
                where += (i > 0 ? ", " : "") + std::to_string(places[i]);
            }
            where += places.size() > 5 ? ", ...)" : ")";
        }
        content.Error("tbcommand", rowKey(row), "",
                      "opens a form (" + opener + ") but is not global and " + where +
                          ": the player cannot reach it from the main screen by the content's moves "
                          "(from the Host place or a home city: BackHost, RoutePlace to a parent or sub-place)");
    }
}

// Checks each road by itself, then the graph that the sound ones form, then whether each
// commission rule's distance range occurs between two cities. It needs the place ids and rows that
// loadRows has put in content.
void checkRoads(Content& content, const std::filesystem::path& roadFile)
{
    const std::string name = roadFile.filename().string();
    auto error = [&](const std::string& row, const std::string& field, std::string message) {
        content.Errors.push_back({name, row, field, std::move(message)});
    };
    json roads;
    try {
        roads = TableTools::ReadRoadList(roadFile);
    } catch (const std::exception& e) {
        // The reader names the file itself; the error carries it as its File already.
        const std::string what = e.what();
        // rfind with position 0 tests only the start of the text. In a file named roads.json,
        // "roads.json: bad" becomes "bad", and any other message passes unchanged.
        error("", "", what.rfind(name + ": ", 0) == 0 ? what.substr(name.size() + 2) : what);
        return;
    }
    std::map<int32_t, std::set<int32_t>> links;
    std::set<std::pair<int32_t, int32_t>> pairs;
    size_t index = 0;
    for (const auto& road : roads) {
        // Appended rather than "#" + to_string: GCC 12 warns falsely about the insert at -O3.
        std::string row = "#";
        // Roads are numbered from 0, and the count goes up before parsing, so a malformed road
        // still uses its number and later ones match their position in the file.
        row += std::to_string(index++);
        const auto parsed = TableTools::ParseRoad(road);
        if (!parsed) {
            error(row, "", "a road is an object with whole numbers From and To and a number Length");
            continue;
        }
        const auto from = parsed->fromId;
        const auto to = parsed->toId;
        // Only a road whose ends both exist and differ enters the graph. A bad length is reported
        // but does not keep the road out, because the graph counts roads and not their length.
        bool sound = true;
        for (const auto& [field, id] : {std::pair<const char*, int32_t>{"From", from}, {"To", to}}) {
            if (!content.Has("tbplace", id)) {
                error(row, field, "names " + std::to_string(id) + ", which tbplace.json does not hold");
                sound = false;
            }
        }
        if (from == to) {
            error(row, "To", "a road joins two different places");
            sound = false;
        }
        // Written as a negation so that NaN, for which every ordered comparison is false, is
        // reported as well.
        if (!(parsed->length > 0.0f)) {
            error(row, "Length", "a road's length must be above 0");
        }
        // The smaller id goes first, so 3-7 and 7-3 count as the same road.
        if (!pairs.insert({std::min(from, to), std::max(from, to)}).second) {
            error(row, "", "the road " + std::to_string(from) + "-" + std::to_string(to) + " is listed twice");
        }
        if (sound) {
            links[from].insert(to);
            links[to].insert(from);
        }
    }
    // Road counts between every pair of cities (breadth first from each).
    std::vector<int32_t> cities;
    // A city that tbplace lacks is left out, as checkRequired has already reported it. Other
    // places can still lie on the way between cities, since links holds every sound road.
    for (int32_t id = kFirstCity; id <= kLastCity; ++id) {
        if (content.Has("tbplace", id)) {
            cities.push_back(id);
        }
    }
    if (cities.empty()) {
        return;
    }
    std::set<int32_t> hopCounts;
    std::set<int32_t> unreached;
    for (const auto start : cities) {
        std::map<int32_t, int32_t> hops{{start, 0}};
        std::queue<int32_t> queue;
        queue.push(start);
        while (!queue.empty()) {
            const auto at = queue.front();
            queue.pop();
            for (const auto next : links[at]) {
                // emplace leaves an id that is already present alone and returns false, so each
                // place keeps the count of its first visit, which in breadth-first order is the
                // smallest.
                if (hops.emplace(next, hops[at] + 1).second) {
                    queue.push(next);
                }
            }
        }
        for (const auto city : cities) {
            const auto it = hops.find(city);
            if (it == hops.end()) {
                // Roads run both ways, so the first city alone shows whether all cities are
                // connected; the other starts only add distances.
                if (start == cities.front()) {
                    unreached.insert(city);
                }
            } else if (it->second > 0) {
                hopCounts.insert(it->second);
            }
        }
    }
    if (!unreached.empty()) {
        std::string list;
        for (const auto city : unreached) {
            list += (list.empty() ? "" : ", ") + std::to_string(city);
        }
        error("", "",
              "the road graph is not connected: no road leads from " + std::to_string(cities.front()) + " to " + list);
    }
    for (const auto& row : content.Rows["tbdartrule"]) {
        const auto low = intField(row, "MinRoad");
        const auto high = intField(row, "MaxRoad");
        // The smallest distance not below MinRoad decides. With distances 1, 2 and 5, a rule for 3
        // to 4 finds 5, which is too far, and is reported; a rule for 2 to 4 finds 2 and passes.
        const auto it = hopCounts.lower_bound(low);
        if (it == hopCounts.end() || *it > high) {
            content.Error("tbdartrule", rowKey(row), "MinRoad",
                          "no two cities lie between " + std::to_string(low) + " and " + std::to_string(high) +
                              " roads apart, so the rule finds no destination");
        }
    }
}

} // namespace

// Empty parts are left out. A full error reads "tbitem.json: row 5, field Effect: ..."; without a
// row it reads "tbplace.json: field Id: ..."; with neither, the message follows the file name
// directly.
std::string ContentError::ToString() const
{
    std::string text = File;
    if (!Row.empty()) {
        text += ": row " + Row;
    }
    if (!Field.empty()) {
        text += Row.empty() ? ": field " + Field : ", field " + Field;
    }
    return text + ": " + Message;
}

// Checks form and names alone, with no tables loaded, so ids in the arguments are not looked up.
// An empty result means that no problem was found.
std::vector<std::string> CheckExpressionText(const std::string& text)
{
    std::vector<Leaf> commands;
    return checkText(text, commands);
}

std::vector<ContentError> CheckContent(const std::filesystem::path& rowsDir, const std::filesystem::path& roadFile)
{
    // loadRows has to run first, because the checks read the rows and ids it collects. The order
    // of the checks only sets the order of the errors, as none uses another's result.
    Content content;
    loadRows(content, rowsDir);
    checkRequired(content);
    checkReferences(content);
    checkExpressions(content);
    checkBoundsAndLists(content);
    checkRecipes(content);
    checkClosers(content);
    checkBattles(content);
    checkReachability(content);
    checkSkillAttacks(content);
    checkRoads(content, roadFile);
    // A returned member is not moved by itself, so std::move spares a copy of the list; content is
    // not used afterwards.
    return std::move(content.Errors);
}

} // namespace ContentCheck
