// The content check (see the header). Rules are data: id references, expression fields, ordered
// bounds and paired lists are tables below, so a new table field needs one line.
#include "Tools/ContentCheck/ContentCheck.h"

#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/ExpressionText.h"

#include <nlohmann/json.hpp>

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

constexpr int32_t kFirstCity = 10001;
constexpr int32_t kLastCity = 10049;
constexpr int32_t kCityType = 0;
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
    const char* Command;
    size_t First;
    size_t Stride;
    const char* Target;
};

const CommandIds kCommandIds[] = {
    {"ReceiveItem", 0, 2, "tbitem"},
    {"LostItem", 0, 2, "tbitem"},
    {"DoEvent", 0, 0, "tbevent"},
    {"ElapsedMonth", 0, 0, "tbevent"},
    {"ConsoleBattle", 0, 0, "tbbattlerule"},
};

// The ids the code names directly.
const std::pair<const char*, int32_t> kRequiredIds[] = {
    {"tbevent", 10020}, {"tbevent", 10021},  // the loyalty events that follow a battle
    {"tbitem", 100101},                      // the material that breaking an item yields
    {"tbitem", 10000},  {"tbitem", 3001003}, // the gift items
};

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

struct Leaf
{
    std::string Name;
    json Arguments; // the command's list, or null
};

struct Content
{
    std::map<std::string, std::vector<json>> Rows;
    std::map<std::string, std::set<int32_t>> Ids;
    std::vector<ContentError> Errors;

    void Error(const std::string& file, const std::string& row, const std::string& field, std::string message)
    {
        Errors.push_back({file + ".json", row, field, std::move(message)});
    }
    bool Has(const std::string& file, int32_t id) const
    {
        const auto it = Ids.find(file);
        return it != Ids.end() && it->second.count(id) != 0;
    }
};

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

bool isInt(const json& value)
{
    return value.is_number_integer() || value.is_number_unsigned();
}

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

// Checks one leaf as the engine reads it; a sound command leaf is added to `commands`.
void checkLeaf(std::string_view text, std::vector<std::string>& problems, std::vector<Leaf>& commands)
{
    // Placeholders are filled from the environment when the text runs; what they become is not
    // known here.
    if (text.find("{$") != std::string_view::npos || text.find('{') != std::string_view::npos) {
        return;
    }
    // A "$name" leaf reads a value the engine put into the environment (a branch reading "$Effect").
    if (!text.empty() && text[0] == '$') {
        return;
    }
    size_t at = 0;
    while (at < text.size() && !isOperatorCharacter(text[at])) {
        ++at;
    }
    const std::string quoted = "\"" + std::string(text) + "\"";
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
    const size_t opLength = at + 1 < text.size() && text[at + 1] == '=' ? 2 : 1;
    const auto op = text.substr(at, opLength);
    const auto rest = text.substr(at + opLength);
    if (op == "@" || op == "?") {
        if (op == "@" && rest.empty()) {
            commands.push_back({std::string(name), json::array()});
            return;
        }
        json list;
        try {
            list = json::parse(rest);
        } catch (const json::exception&) {
            problems.push_back(quoted + ": the list after \"" + std::string(op) + "\" is no JSON array");
            return;
        }
        if (!list.is_array()) {
            problems.push_back(quoted + ": the list after \"" + std::string(op) + "\" is no JSON array");
            return;
        }
        if (op == "@") {
            commands.push_back({std::string(name), std::move(list)});
        }
        return;
    }
    if (op == ">=" || op == ">" || op == "<" || op == "<=" || op == "==" || op == "!=") {
        if (!ExpressionText::TryParseInt32(rest)) {
            problems.push_back(quoted + ": a comparison needs a whole number after \"" + std::string(op) + "\"");
        }
        return;
    }
    problems.push_back(quoted + ": \"" + std::string(op) + "\" is no operator of the language");
}

std::vector<std::string> checkText(const std::string& text, std::vector<Leaf>& commands)
{
    std::vector<std::string> problems;
    if (text.empty()) {
        return problems;
    }
    std::shared_ptr<ExpressionNode> root;
    try {
        root = ExpressionNode::ParseExpression(text);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return problems;
    }
    std::vector<const ExpressionNode*> leaves;
    collectLeaves(*root, leaves);
    for (const auto* leaf : leaves) {
        checkLeaf(*leaf->expression(), problems, commands);
    }
    return problems;
}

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
            if (!keys.insert(key).second) {
                content.Error(table, key, "", "the key is used by another row too");
            }
            if (row.contains("Id") && isInt(row["Id"])) {
                ids.insert(row["Id"].get<int32_t>());
            }
            list.push_back(std::move(row));
        }
    }
}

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
                if ((ref.ZeroIsNone && value == 0) || content.Has(ref.Target, value)) {
                    continue;
                }
                content.Error(ref.File, rowKey(row), ref.Field,
                              "names " + std::to_string(value) + ", which " + ref.Target + ".json does not hold");
            }
        }
    }
}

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
                    if (command.Name != rule.Command) {
                        continue;
                    }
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

int32_t intField(const json& row, const char* field)
{
    return row.contains(field) && isInt(row[field]) ? row[field].get<int32_t>() : 0;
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
            if (b.NonNegative && low < 0) {
                content.Error(b.File, rowKey(row), b.Min, "is below 0");
            }
        }
    }
    for (const auto& p : kPairedLists) {
        for (const auto& row : content.Rows[p.File]) {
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
            const auto level = intField(row, "ProbabilityLevel");
            if (level < 1 || level > 5) {
                content.Error(file, rowKey(row), "ProbabilityLevel", std::to_string(level) + " is no level (1..5)");
            }
        }
    }
    std::map<int32_t, int32_t> lastLevel;
    for (const auto& row : content.Rows["tbplacechallenge"]) {
        const auto place = intField(row, "PlaceId");
        const auto level = intField(row, "Level");
        const auto it = lastLevel.find(place);
        if (it != lastLevel.end() && level < it->second) {
            content.Error("tbplacechallenge", rowKey(row), "Level",
                          "level " + std::to_string(level) + " follows level " + std::to_string(it->second) +
                              " of the same place; challenges are listed in level order");
        }
        lastLevel[place] = level;
    }
}

void checkRequired(Content& content)
{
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
    bool money = false;
    for (const auto& row : content.Rows["tbitem"]) {
        money = money || intField(row, "ItemType") == kMoneyType;
    }
    if (!money) {
        content.Error("tbitem", "", "ItemType", "no Money item (1): the wallet has no money");
    }
    for (const auto& [file, id] : kRequiredIds) {
        if (!content.Has(file, id)) {
            content.Error(file, std::to_string(id), "Id", "the game names this id directly, but the file lacks it");
        }
    }
}

void checkRoads(Content& content, const std::filesystem::path& roadFile)
{
    const std::string name = roadFile.filename().string();
    auto error = [&](const std::string& row, const std::string& field, std::string message) {
        content.Errors.push_back({name, row, field, std::move(message)});
    };
    std::ifstream in(roadFile, std::ios::binary);
    if (!in) {
        error("", "", "cannot read " + roadFile.string());
        return;
    }
    json roads;
    try {
        roads = json::parse(in);
    } catch (const json::exception& e) {
        error("", "", std::string("not valid JSON: ") + e.what());
        return;
    }
    if (!roads.is_array()) {
        error("", "", "the file holds no JSON array of roads");
        return;
    }
    std::map<int32_t, std::set<int32_t>> links;
    std::set<std::pair<int32_t, int32_t>> pairs;
    size_t index = 0;
    for (const auto& road : roads) {
        const std::string row = "#" + std::to_string(index++);
        if (!road.is_object() || !road.contains("From") || !road.contains("To") || !road.contains("Length") ||
            !isInt(road["From"]) || !isInt(road["To"]) || !road["Length"].is_number()) {
            error(row, "", "a road is an object with whole numbers From and To and a number Length");
            continue;
        }
        const auto from = road["From"].get<int32_t>();
        const auto to = road["To"].get<int32_t>();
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
        if (!(road["Length"].get<double>() > 0.0)) {
            error(row, "Length", "a road's length must be above 0");
        }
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
                if (hops.emplace(next, hops[at] + 1).second) {
                    queue.push(next);
                }
            }
        }
        for (const auto city : cities) {
            const auto it = hops.find(city);
            if (it == hops.end()) {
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
        const auto it = hopCounts.lower_bound(low);
        if (it == hopCounts.end() || *it > high) {
            content.Error("tbdartrule", rowKey(row), "MinRoad",
                          "no two cities lie between " + std::to_string(low) + " and " + std::to_string(high) +
                              " roads apart, so the rule finds no destination");
        }
    }
}

} // namespace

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

std::vector<std::string> CheckExpressionText(const std::string& text)
{
    std::vector<Leaf> commands;
    return checkText(text, commands);
}

std::vector<ContentError> CheckContent(const std::filesystem::path& rowsDir, const std::filesystem::path& roadFile)
{
    Content content;
    loadRows(content, rowsDir);
    checkRequired(content);
    checkReferences(content);
    checkExpressions(content);
    checkBoundsAndLists(content);
    checkRoads(content, roadFile);
    return std::move(content.Errors);
}

} // namespace ContentCheck
