// The checks of a saved game's JSON before its records are read: refusals and mended references.
#include "HotfixGamePlay/Life/SaveEntryCheck.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace HotfixGamePlay::Life {

namespace {

using HotfixFramework::Runtime::Json::JsonValue;
using HotfixFramework::Runtime::Json::kObjectKey;
namespace json = HotfixFramework::Runtime::Json::detail;

// Months are counted from 0 in a save, so the last valid month is kMonthsPerYear - 1, which is 11.
constexpr int64_t kMonthsPerYear = 12;

// The value inside a concrete-type wrapper, or the value itself.
const JsonValue& bodyOf(const JsonValue& value)
{
    // One wrapper level is removed. A value that is no object, or an object without the key, comes
    // back unchanged, so callers can pass wrapped and plain values alike.
    if (value.is_object()) {
        auto it = value.find(kObjectKey);
        if (it != value.end()) {
            return *it;
        }
    }
    return value;
}
JsonValue& bodyOf(JsonValue& value)
{
    // Casting const away is allowed here because the argument itself came in as a mutable
    // reference; the lookup is written once, in the const overload.
    return const_cast<JsonValue&>(bodyOf(std::as_const(value)));
}

// Returns a pointer into the object, or null when the member is absent or the value is no object
// at all. It stays usable only as long as the container around it is not restructured, which
// matters to the mending code that erases while it holds such pointers.
const JsonValue* member(const JsonValue& object, const char* name)
{
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}
JsonValue* member(JsonValue& object, const char* name)
{
    return const_cast<JsonValue*>(member(std::as_const(object), name));
}

// An integer member; none when it is absent or of another kind (the reader's to refuse). An
// absent number is 0 in a save, so callers that need it take value_or(0).
std::optional<int64_t> integerAt(const JsonValue& object, const char* name)
{
    const JsonValue* value = member(object, name);
    if (!value || !value->is_number_integer()) {
        return std::nullopt;
    }
    // An unsigned number above the int64_t range is held at the maximum instead of wrapping to a
    // negative one, so a range check with a smaller upper bound still refuses it.
    if (value->is_number_unsigned()) {
        const auto v = value->get<uint64_t>();
        return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : static_cast<int64_t>(v);
    }
    return value->get<int64_t>();
}

// An integer member as the records read it: an absent one is 0. None for a value of another kind,
// which is the reader's to refuse.
std::optional<int64_t> storedInteger(const JsonValue& object, const char* name)
{
    // A value that is no object has no members, so it also yields 0 here. Callers that walk arrays
    // of records therefore test is_object() themselves where a 0 would be looked up in a table.
    return member(object, name) ? integerAt(object, name) : std::optional<int64_t>(0);
}

// Gives the empty string for an absent member and for one that is not text, so the result can go
// into a message without further checks.
std::string textAt(const JsonValue& object, const char* name)
{
    const JsonValue* value = member(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::string at(const std::string& path, size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

// --- Refusals ---

void refuseOutside(const JsonValue& object, const char* name, int64_t min, int64_t max, const std::string& path)
{
    // An absent or non-integer member passes, and both bounds are allowed values. With -1 to 11, a
    // Month of 11 passes and 12 is refused as "12 is outside -1 to 11".
    if (auto value = integerAt(object, name); value && (*value < min || *value > max)) {
        json::Fail(path + "." + name, fmt::format("{} is outside {} to {}", *value, min, max));
    }
}

void refuseNegative(const JsonValue& object, const char* name, const std::string& path)
{
    if (auto value = integerAt(object, name); value && *value < 0) {
        json::Fail(path + "." + name, fmt::format("{} is negative", *value));
    }
}

// A length, position, speed or progress: not negative, and finite as the float it is kept in.
void refuseNoLength(const JsonValue& object, const char* name, const std::string& path)
{
    const JsonValue* value = member(object, name);
    if (!value) {
        return;
    }
    constexpr double kLongest = std::numeric_limits<float>::max();
    // The test is written as a negated range so that NaN is refused too: each comparison with NaN
    // is false, and the negation turns that into a failure. 0 passes.
    if (auto number = json::NumberOf(*value); number && !(*number >= 0.0 && *number <= kLongest)) {
        json::Fail(path + "." + name, json::Excerpt(*value) + " is not a length (a finite number, not negative)");
    }
}

void refuseNegativeCounts(const JsonValue& inventory, const std::string& path)
{
    const JsonValue* stacks = member(inventory, "Stacks");
    if (!stacks || !stacks->is_array()) {
        return;
    }
    // Each stack may sit in its own concrete-type wrapper, so it is unwrapped before its Count is
    // looked up. An empty stack has no Count and passes.
    for (size_t i = 0; i < stacks->size(); ++i) {
        refuseNegative(bodyOf((*stacks)[i]), "Count", at(path + ".Stacks", i));
    }
}

// Applied to hired fighters and to those on offer. A fighter without LifeData is accepted here;
// refuseRecruit asks more of the first hired one.
void refuseFighter(const JsonValue& fighter, const std::string& path)
{
    refuseNegative(fighter, "Salary", path);
    const JsonValue* life = member(fighter, "LifeData");
    if (!life) {
        return;
    }
    for (const char* inventory : {"knapsackInventory", "moneyInventory", "equipInventory"}) {
        if (const JsonValue* value = member(*life, inventory)) {
            refuseNegativeCounts(*value, path + ".LifeData." + inventory);
        }
    }
}

// Checks the clock and counters of recruiting, then each fighter, then the player's place in the
// hired list, and last the teams. Sections that are absent or not arrays are skipped.
void refuseRecruit(const JsonValue& recruit, const std::string& path)
{
    if (const JsonValue* last = member(recruit, "lastRefreshTime")) {
        // A new game has renewed nothing yet: (-1, -1).
        refuseOutside(*last, "Year", -1, SaveEntryCheck::LastYear, path + ".lastRefreshTime");
        refuseOutside(*last, "Month", -1, kMonthsPerYear - 1, path + ".lastRefreshTime");
    }
    refuseNegative(recruit, "refreshCount", path);
    refuseNegative(recruit, "manualRefreshCount", path);
    for (const char* list : {"characters", "recruitedCharacters"}) {
        const JsonValue* fighters = member(recruit, list);
        if (!fighters || !fighters->is_array()) {
            continue;
        }
        for (size_t i = 0; i < fighters->size(); ++i) {
            refuseFighter((*fighters)[i], at(path + "." + list, i));
        }
    }
    if (const JsonValue* hired = member(recruit, "recruitedCharacters"); hired && hired->is_array()) {
        const std::string list = path + ".recruitedCharacters";
        // The code below indexes the first entry, so this has to end the check for an empty list:
        // Fail must not return.
        if (hired->empty()) {
            json::Fail(list, "no hired fighter: the save has lost its player character");
        }
        // The player is the first fighter hired, and the only one so marked.
        const JsonValue* player = member((*hired)[0], "isPlayer");
        // Only the JSON boolean true counts as the mark. A number 1 or the text "true" is of
        // another kind, compares unequal and is refused.
        if (!player || *player != true) {
            json::Fail(at(list, 0) + ".isPlayer",
                       "the first hired fighter is not the player: the save has lost its player character");
        }
        // Starts at 1 because entry 0 has just been confirmed as the player. A later fighter may
        // carry the member as long as it is not true.
        for (size_t i = 1; i < hired->size(); ++i) {
            if (const JsonValue* other = member((*hired)[i], "isPlayer"); other && *other == true) {
                json::Fail(at(list, i) + ".isPlayer", "a second player character");
            }
        }
        const JsonValue* life = member((*hired)[0], "LifeData");
        // The next check dereferences life, so a missing life and one that is no object both have
        // to stop here.
        if (!life || !life->is_object()) {
            json::Fail(at(list, 0) + ".LifeData", "missing: the player character has no life");
        }
        if (!member(*life, "moneyInventory")) {
            json::Fail(at(list, 0) + ".LifeData.moneyInventory", "missing: the player's wallet is gone");
        }
    }
    const JsonValue* teams = member(recruit, "teams");
    if (!teams || !teams->is_array()) {
        return;
    }
    // Maps each team id to the index where it was first seen, so the message can name both teams.
    // Ids have to be unique because journeys and explorations refer to teams by id, and Mender
    // keeps one team per id.
    std::map<int64_t, size_t> ids;
    for (size_t i = 0; i < teams->size(); ++i) {
        const JsonValue& team = (*teams)[i];
        const std::string teamPath = at(path + ".teams", i);
        if (auto id = integerAt(team, "id")) {
            if (auto [it, fresh] = ids.emplace(*id, i); !fresh) {
                json::Fail(teamPath + ".id", fmt::format("{} is also the id of teams[{}]", *id, it->second));
            }
        }
        refuseOutside(team, "curState", static_cast<int64_t>(Recruit::TeamState::Idle),
                      static_cast<int64_t>(Recruit::TeamState::Explore), teamPath);
        if (const JsonValue* inventory = member(team, "inventory")) {
            refuseNegativeCounts(*inventory, teamPath + ".inventory");
        }
    }
}

// Checks one unwrapped journey. The road count is gathered first because the current road index is
// judged against it; a journey whose roads are absent or not an array counts as having 0 roads.
void refuseJourney(const JsonValue& task, const std::string& path)
{
    size_t roadCount = 0;
    if (const JsonValue* roads = member(task, "roads"); roads && roads->is_array()) {
        roadCount = roads->size();
        for (size_t r = 0; r < roads->size(); ++r) {
            refuseNoLength((*roads)[r], "length", at(path + ".roads", r));
        }
    }
    // An absent index is checked as 0, while one of another kind is left to the reader. With 3
    // roads the indexes 0 to 2 pass and 3 is refused; with no roads even 0 is refused.
    if (const JsonValue* index = member(task, "curRoadIdx"); !index || index->is_number_integer()) {
        // A journey at its last road's end has arrived and is gone before any save.
        const int64_t road = integerAt(task, "curRoadIdx").value_or(0);
        if (road < 0 || road >= static_cast<int64_t>(roadCount)) {
            json::Fail(path + ".curRoadIdx", fmt::format("{} is no road of the journey's {} roads", road, roadCount));
        }
    }
    for (const char* length : {"totalLength", "curRoadPos", "curPos", "speed"}) {
        refuseNoLength(task, length, path);
    }
    // The route is stored under a concrete-type wrapper, so its members are read from the body,
    // while the reported path names the plain member.
    if (const JsonValue* route = member(task, "routeTask")) {
        refuseNegative(bodyOf(*route), "DartValue", path + ".routeTask");
    }
}

// Speed, progress and event positions go through the same length rule as a journey's roads, so 0
// is accepted and a negative or non-finite number is not.
void refuseExploration(const JsonValue& task, const std::string& path)
{
    refuseNoLength(task, "progress", path);
    refuseNoLength(task, "exploreSpeed", path);
    if (const JsonValue* events = member(task, "events"); events && events->is_array()) {
        for (size_t e = 0; e < events->size(); ++e) {
            refuseNoLength((*events)[e], "eventPos", at(path + ".events", e));
        }
    }
}

// Each task of the list `name` by `refuseTask`, and one task of the list per team.
void refuseTasks(const JsonValue& body, const char* name, const std::string& key,
                 void (*refuseTask)(const JsonValue&, const std::string&))
{
    const JsonValue* tasks = member(body, name);
    if (!tasks || !tasks->is_array()) {
        return;
    }
    // Lives for one call, so the comparison covers the tasks of one list. The stored index is that
    // of the first task, which the message quotes beside the repeated one.
    std::map<int64_t, size_t> teams;
    for (size_t i = 0; i < tasks->size(); ++i) {
        const JsonValue& task = bodyOf((*tasks)[i]);
        // An entry that is no object is left for the record reader and does not take part in the
        // team comparison, where it would otherwise count as team 0.
        if (!task.is_object()) {
            continue;
        }
        const std::string path = at(key + "." + name, i);
        refuseTask(task, path);
        // A task without a teamId belongs to team 0, so two such tasks in one list clash just as
        // two that both write 0 do.
        const int64_t team = integerAt(task, "teamId").value_or(0);
        if (auto [it, fresh] = teams.emplace(team, i); !fresh) {
            json::Fail(path + ".teamId", fmt::format("the team {} is already on {}[{}]", team, name, it->second));
        }
    }
}

// --- Mended references ---

class Mender
{
public:
    // Keeps references to the body and the tables, so both must outlive the object. The body is
    // edited in place; the key is the prefix of each reported path.
    Mender(JsonValue& body, const cfg::Tables& tables, std::string key)
        : m_Body(body), m_Tables(tables), m_Key(std::move(key))
    {
    }

    // The order matters: homeCity() sets the home name that teams() puts in its messages, and
    // teams() fills the id map that the journeys and explorations are checked against. Without a
    // Recruit object that map stays empty. The notices are moved out at the end, so an instance is
    // good for one run.
    std::vector<LoadNotice> Run()
    {
        homeCity();
        JsonValue* recruit = member(m_Body, "Recruit");
        if (recruit && recruit->is_object()) {
            fighters(*recruit, "recruitedCharacters");
            fighters(*recruit, "characters");
            teams(*recruit);
        }
        journeys();
        explorations();
        return std::move(m_Notices);
    }

private:
    // Takes the JSON path, the text for the log and the text for the player, in that order.
    // ReadEntry writes the first two to the log and hands the whole list on with the entry.
    void notice(std::string field, std::string log, std::string player)
    {
        m_Notices.push_back(LoadNotice{std::move(field), std::move(log), std::move(player)});
    }

    // A place table that is not loaded counts as having the place, so nothing is dropped for lack
    // of data. The range test comes before the cast because a cast alone could turn a lost id into
    // a valid one: 4294967297 would become 1.
    bool hasPlace(int64_t id) const
    {
        return !m_Tables.TbPlace || (std::in_range<int32_t>(id) && m_Tables.TbPlace->GetOrDefault(int32_t(id)));
    }
    template <class Table> static bool holds(const std::shared_ptr<Table>& table, int64_t id)
    {
        // A table that is not loaded is the records' after-read steps' to report.
        return !table || (std::in_range<int32_t>(id) && table->GetOrDefault(static_cast<int32_t>(id)));
    }

    // Replaces a home city that has left the place table with the table's first city, and notes
    // the home's name for teams(). Without a loaded table the name stays empty, but then
    // hasPlace() accepts each id and no message needs it.
    void homeCity()
    {
        JsonValue* home = member(m_Body, "BornPlace");
        if (!home || !home->is_object() || !m_Tables.TbPlace) {
            return;
        }
        JsonValue& place = bodyOf(*home);
        // An absent Id is looked up as 0. An Id of another kind gives no value, and the record is
        // left as it is for the reader.
        const auto stored = storedInteger(place, "Id");
        if (!stored || hasPlace(*stored)) {
            m_HomeName = textAt(place, "Name");
            return;
        }
        // A table without any city offers no replacement, so the lost home is left in the save
        // unchanged.
        auto city = m_Tables.TbPlace->FirstPlaceOfType(cfg::PlaceType::City);
        if (!city) {
            return;
        }
        // The whole member is replaced, wrapper included, not just its Id, so name and other
        // details match the new city. The reference place must not be used after this; the old id
        // was copied into stored beforehand.
        cfg::GamePlace record = *city;
        *home = HotfixFramework::Runtime::Json::SaveJson::ToJson(record);
        m_HomeName = city->Name;
        notice(m_Key + ".BornPlace.Id",
               fmt::format("the home city {} is no longer in the place table: the agency's home is now the first "
                           "city, {} ({})",
                           *stored, city->Name, city->Id),
               fmt::format("镖局的家乡已不在地图上，改以{}为家乡", city->Name));
    }

    // Runs for the hired fighters and for those on offer. It drops lost skills, traits, items and
    // planned events but keeps the fighter, so the list's indexes do not move.
    void fighters(JsonValue& recruit, const char* list)
    {
        JsonValue* fighters = member(recruit, list);
        if (!fighters || !fighters->is_array()) {
            return;
        }
        const std::string listPath = m_Key + ".Recruit." + list;
        for (size_t i = 0; i < fighters->size(); ++i) {
            JsonValue& fighter = (*fighters)[i];
            const std::string path = at(listPath, i);
            JsonValue* life = member(fighter, "LifeData");
            JsonValue* character = member(fighter, "Character");
            // The name serves the messages. The name in the life record is preferred, and the
            // character's own Name is used when the life is absent or its name is empty.
            std::string name = life ? textAt(*life, "name") : std::string();
            if (name.empty() && character) {
                name = textAt(*character, "Name");
            }
            if (character && character->is_object()) {
                dropIds(*character, "SkillIds", m_Tables.TbGameSkill, path + ".Character", name, "skill", "武学");
                dropIds(*character, "SpecialPropIds", m_Tables.TbCharacterSpecialProp, path + ".Character", name,
                        "trait", "特性");
            }
            if (!life || !life->is_object()) {
                continue;
            }
            // Only moneyInventory is handled as a wallet, where a lost coin is converted; in the
            // other two a lost item is dropped.
            for (const char* inventory : {"knapsackInventory", "moneyInventory", "equipInventory"}) {
                if (JsonValue* value = member(*life, inventory)) {
                    items(*value, path + ".LifeData." + inventory, name,
                          std::string_view(inventory) == "moneyInventory");
                }
            }
            plannedEvents(*life, path + ".LifeData", name);
        }
    }

    // Removes the ids that the given table lacks from one id array of a character. Entries that
    // are not integers stay for the reader to judge, and with a table that is not loaded nothing
    // is removed.
    template <class Table>
    void dropIds(JsonValue& character, const char* name, const std::shared_ptr<Table>& table, const std::string& path,
                 const std::string& owner, const char* what, const char* word)
    {
        JsonValue* ids = member(character, name);
        if (!ids || !ids->is_array()) {
            return;
        }
        // Walks from the back because erasing shifts the entries behind the erased one. For [5, 9,
        // 7] with 9 and 7 lost, index 2 goes first and then index 1, so nothing is skipped and the
        // reported paths are the indexes of the save as stored.
        for (size_t i = ids->size(); i-- > 0;) {
            const JsonValue& id = (*ids)[i];
            if (!id.is_number_integer() || holds(table, id.get<int64_t>())) {
                continue;
            }
            // The notice has to come before the erase, as id is a reference into the array.
            notice(at(path + "." + name, i),
                   fmt::format("{}'s {} {} is no longer in its table and is dropped", owner, what, id.get<int64_t>()),
                   fmt::format("{}的一项{}已不在表中，已移除", owner, word));
            ids->erase(i);
        }
    }

    // Clears a stack without taking it out of the array, so the other stacks keep their positions.
    // An absent itemId reads as 0, which items() treats as an empty stack.
    static void emptyStack(JsonValue& stack)
    {
        stack.erase("itemId");
        stack.erase("itemForge");
        stack.erase("Count");
    }

    // Checks each stack of one inventory against the item table. A forged item is judged by the
    // item it was made from, a plain one by its own id. The wallet flag decides whether a lost
    // plain item is converted to money or dropped.
    void items(JsonValue& inventory, const std::string& path, const std::string& owner, bool wallet)
    {
        JsonValue* stacks = member(inventory, "Stacks");
        if (!stacks || !stacks->is_array() || !m_Tables.TbItem) {
            return;
        }
        for (size_t i = 0; i < stacks->size(); ++i) {
            JsonValue& stack = bodyOf((*stacks)[i]);
            const std::string stackPath = at(path + ".Stacks", i);
            if (JsonValue* forge = member(stack, "itemForge"); forge && forge->is_object()) {
                const auto from = storedInteger(*forge, "TemplateId");
                // from holds a copy of the id, so the message can still quote it after
                // emptyStack() has erased the forge record.
                if (from && !holds(m_Tables.TbItem, *from)) {
                    emptyStack(stack);
                    notice(stackPath + ".itemForge.TemplateId",
                           fmt::format("{}'s forged item was made from item {}, which the item table no longer has: "
                                       "it is dropped",
                                       owner, *from),
                           fmt::format("{}的一件锻造物品已无法复原，已移除", owner));
                }
                // A forged stack is finished here whether or not it was dropped; its itemId is not
                // looked up.
                continue;
            }
            const auto stored = storedInteger(stack, "itemId");
            // An id of 0, stored or absent, marks an empty stack and needs no entry in the table.
            if (!stored || *stored == 0 || holds(m_Tables.TbItem, *stored)) {
                continue;
            }
            const int64_t id = *stored;
            const int64_t count = integerAt(stack, "Count").value_or(0);
            // Null in two cases: the inventory is no wallet, or the table has no item of the money
            // type. Both lead to dropping the stack below.
            const auto coin = wallet ? m_Tables.TbItem->FirstItemOfType(cfg::ItemType::Money) : nullptr;
            if (!coin) {
                emptyStack(stack);
                notice(stackPath + ".itemId",
                       fmt::format("{}'s item {} ({} of it) is no longer in the item table and is dropped", owner, id,
                                   count),
                       fmt::format("{}的一种物品已不在物品表中，已移除", owner));
                continue;
            }
            keepAsMoney(*stacks, i, *coin, stackPath, owner, id, count);
        }
    }

    // A coin the table lost is counted in the wallet's main coin, on that coin's own stack when
    // the wallet has one (the wallet counts its main coin on the first such stack).
    void keepAsMoney(JsonValue& stacks, size_t index, const cfg::GameItem& coin, const std::string& path,
                     const std::string& owner, int64_t id, int64_t count)
    {
        // References into the array are held across the whole function, so it may change members
        // of the stacks but must not add or remove stacks.
        JsonValue& stack = bodyOf(stacks[index]);
        JsonValue* main = nullptr;
        for (auto& other : stacks) {
            JsonValue& body = bodyOf(other);
            // Forged stacks are passed over, as their identity comes from the forge record. The
            // search stops at the first match, so that stack receives the coins even when several
            // hold the main coin.
            if (&body != &stack && !member(body, "itemForge") && integerAt(body, "itemId") == coin.Id) {
                main = &body;
                break;
            }
        }
        if (main) {
            // The amounts are added one to one in 64 bits: 300 of a lost coin and 500 of the main
            // coin give 800. ReadEntry has refused negative counts before this, so adding cannot
            // lower the wallet.
            const int64_t total = integerAt(*main, "Count").value_or(0) + count;
            // A total of 2147483647 still fits; one more refuses the save instead of cutting money
            // off. The message gets the wallet's former amount back as total - count.
            if (total > std::numeric_limits<int32_t>::max()) {
                json::Fail(path + ".Count",
                           fmt::format("{} and the wallet's {} make more than a wallet holds", count, total - count));
            }
            (*main)["Count"] = total;
            emptyStack(stack);
        } else {
            // With no other stack of the main coin, this one becomes it and keeps its Count. A
            // second lost coin further on then finds this stack and is added to it.
            stack["itemId"] = coin.Id;
        }
        notice(path + ".itemId",
               fmt::format("{}'s coin {} is no longer in the item table: its {} are kept as {} ({})", owner, id, count,
                           coin.Name, coin.Id),
               fmt::format("{}的一种钱币已不在物品表中，{}枚按{}保留", owner, count, coin.Name));
    }

    // Removes a fighter's planned events that the event table lacks, from the back so that the
    // erased entries do not shift those still to be visited.
    void plannedEvents(JsonValue& life, const std::string& path, const std::string& owner)
    {
        JsonValue* planned = member(life, "forecastedEvent");
        if (!planned || !planned->is_array() || !m_Tables.TbEvent) {
            return;
        }
        for (size_t i = planned->size(); i-- > 0;) {
            const auto stored = storedInteger((*planned)[i], "id");
            // The object test is needed because an entry that is no object yields the id 0 from
            // storedInteger() and could be dropped as a lost event; it is left to the reader
            // instead.
            if (!(*planned)[i].is_object() || !stored || holds(m_Tables.TbEvent, *stored)) {
                continue;
            }
            const int64_t id = *stored;
            notice(at(path + ".forecastedEvent", i) + ".id",
                   fmt::format("{}'s planned event {} is no longer in the event table and is dropped", owner, id),
                   fmt::format("{}的一件待发生之事已不在表中，已取消", owner));
            planned->erase(i);
        }
    }

    // Removes members that are not among the hired fighters, sends teams away from lost places and
    // cleans their inventories. It also registers each team by id, which has to be done before the
    // journeys and explorations are checked.
    void teams(JsonValue& recruit)
    {
        // Filled from Character.Id of the hired fighters, with an absent Id counted as 0. Fighters
        // merely on offer are not included, so a team cannot keep one of them as a member.
        std::set<int64_t> hired;
        if (const JsonValue* fighters = member(recruit, "recruitedCharacters"); fighters && fighters->is_array()) {
            for (const auto& fighter : *fighters) {
                if (const JsonValue* character = member(fighter, "Character")) {
                    hired.insert(integerAt(*character, "Id").value_or(0));
                }
            }
        }
        JsonValue* teams = member(recruit, "teams");
        if (!teams || !teams->is_array()) {
            return;
        }
        for (size_t i = 0; i < teams->size(); ++i) {
            JsonValue& team = (*teams)[i];
            if (!team.is_object()) {
                continue;
            }
            const std::string path = at(m_Key + ".Recruit.teams", i);
            const std::string name = textAt(team, "name");
            // Stores a pointer into the teams array. That array must not grow or shrink until
            // Run() is done, or the pointers used by idle() and teamName() would dangle. Changing
            // a team's own members, as below, does not move the team.
            m_Teams[integerAt(team, "id").value_or(0)] = &team;
            if (JsonValue* roles = member(team, "roleIds"); roles && roles->is_array()) {
                // From the back, so that erasing leaves the positions still to be visited
                // unchanged.
                for (size_t r = roles->size(); r-- > 0;) {
                    const JsonValue& role = (*roles)[r];
                    if (!role.is_number_integer() || hired.contains(role.get<int64_t>())) {
                        continue;
                    }
                    // role refers into the array, so its number is written into the notice before
                    // the erase.
                    notice(at(path + ".roleIds", r),
                           fmt::format("team {} names the member {}, whom the save's hired fighters lack: the "
                                       "member leaves the team",
                                       name, role.get<int64_t>()),
                           fmt::format("{}的一名镖师已不在存档中，已移出镖队", name));
                    roles->erase(r);
                }
            }
            if (const JsonValue* place = member(team, "curPlace"); place && place->is_object()) {
                const auto stored = storedInteger(bodyOf(*place), "Id");
                if (stored && !hasPlace(*stored)) {
                    // The id is copied for the message because the next step erases the place it
                    // was read from. The reader then finds a team without curPlace.
                    const int64_t id = *stored;
                    team.erase("curPlace");
                    notice(path + ".curPlace.Id",
                           fmt::format("team {} stands at the place {}, which the place table no longer has: it goes "
                                       "back to the home city",
                                       name, id),
                           fmt::format("{}所在之地已不在地图上，已回到家乡{}", name, m_HomeName));
                }
            }
            if (JsonValue* inventory = member(team, "inventory")) {
                // A team's inventory is no wallet, so a lost coin in it is dropped and not
                // converted.
                items(*inventory, path + ".inventory", name, false);
            }
        }
    }

    // The team of a dropped journey or exploration waits at its place, or at home when on a road.
    void idle(int64_t teamId)
    {
        // Erases the state instead of writing one, so the reader sees an absent number. An id
        // without a team changes nothing.
        if (auto it = m_Teams.find(teamId); it != m_Teams.end()) {
            it->second->erase("curState");
        }
    }
    std::string teamName(int64_t teamId) const
    {
        auto it = m_Teams.find(teamId);
        // An unknown team is named by its number, so the messages have something to show.
        return it == m_Teams.end() ? std::to_string(teamId) : textAt(*it->second, "name");
    }

    // What a journey names that the tables lack; empty when it names nothing lost.
    std::string lostInJourney(const JsonValue& task) const
    {
        if (const JsonValue* route = member(task, "routeTask"); route && route->is_object()) {
            const JsonValue& trip = bodyOf(*route);
            for (const char* end : {"fromID", "toID"}) {
                // An absent end is looked up as place 0. The first lost reference found is
                // returned and ends the search, since one is enough to drop the journey.
                if (const auto id = storedInteger(trip, end); id && !hasPlace(*id)) {
                    return fmt::format("the place {}", *id);
                }
            }
            // Unlike the two ends, the rule is checked only when the member is stored; an absent
            // one is not looked up as 0.
            if (member(trip, "dartRuleID")) {
                if (const auto id = integerAt(trip, "dartRuleID"); id && !holds(m_Tables.TbDartRule, *id)) {
                    return fmt::format("the commission {}", *id);
                }
            }
        }
        if (const JsonValue* roads = member(task, "roads"); roads && roads->is_array()) {
            for (const auto& road : *roads) {
                for (const char* end : {"fromId", "toId"}) {
                    // The object test keeps a malformed road, which would yield the id 0, from
                    // being reported as a lost place.
                    if (const auto id = storedInteger(road, end); road.is_object() && id && !hasPlace(*id)) {
                        return fmt::format("a road to the place {}", *id);
                    }
                }
            }
        }
        return {};
    }

    // Returns the first lost reference of an exploration: its rule, then its events in stored
    // order. An absent id is looked up as 0, and a table that is not loaded loses nothing.
    std::string lostInExploration(const JsonValue& task) const
    {
        if (const JsonValue* explore = member(task, "exploreTask"); explore && explore->is_object()) {
            if (const auto id = storedInteger(bodyOf(*explore), "ruleId"); id && !holds(m_Tables.TbExploreRule, *id)) {
                return fmt::format("the exploration rule {}", *id);
            }
        }
        if (const JsonValue* events = member(task, "events"); events && events->is_array()) {
            for (const auto& event : *events) {
                if (const auto id = storedInteger(event, "eventId");
                    event.is_object() && id && !holds(m_Tables.TbEvent, *id)) {
                    return fmt::format("the event {}", *id);
                }
            }
        }
        return {};
    }

    // Shared by journeys and explorations; lostIn returns a description of what the task has lost,
    // or an empty string to keep it. A task goes when its team is unknown or when it names
    // something lost.
    template <class Lost> void dropTasks(const char* list, const char* what, const char* word, const Lost& lostIn)
    {
        JsonValue* tasks = member(m_Body, list);
        if (!tasks || !tasks->is_array()) {
            return;
        }
        // Runs from the back so that erasing leaves the earlier tasks in place and each path gives
        // the index in the stored list.
        for (size_t i = tasks->size(); i-- > 0;) {
            const JsonValue& task = bodyOf((*tasks)[i]);
            if (!task.is_object()) {
                continue;
            }
            const std::string path = at(m_Key + "." + list, i);
            const auto stored = storedInteger(task, "teamId");
            // A teamId of another kind is left to the reader; an absent one stands for team 0.
            if (!stored) {
                continue;
            }
            const int64_t teamId = *stored;
            // No team is set waiting here, because there is none to set. The continue is needed,
            // as task refers to the entry just erased.
            if (!m_Teams.contains(teamId)) {
                notice(path + ".teamId",
                       fmt::format("the {} of team {} names a team the save lacks and is dropped", what, teamId),
                       fmt::format("一趟{}的镖队已不在存档中，已取消", word));
                tasks->erase(i);
                continue;
            }
            // The description is a string of its own, so it outlives the erased task.
            const std::string lost = lostIn(task);
            if (lost.empty()) {
                continue;
            }
            const std::string name = teamName(teamId);
            notice(path,
                   fmt::format("the {} of team {} names {}, which the tables no longer have: it is dropped and "
                               "the team waits",
                               what, name, lost),
                   fmt::format("{}的{}所涉内容已不在表中，已取消", name, word));
            // The team has to be released along with the task, otherwise it would keep the state
            // of a journey or exploration that is gone.
            idle(teamId);
            tasks->erase(i);
        }
    }

    void journeys()
    {
        // A dropped journey does not move its team: curPlace is left as teams() settled it.
        dropTasks("OnGoingTasks", "journey", "行程", [this](const JsonValue& task) { return lostInJourney(task); });
    }
    void explorations()
    {
        // Runs on the same team map as the journeys, which that pass leaves complete because it
        // erases tasks and no teams.
        dropTasks("OnGoingExplores", "exploration", "探索",
                  [this](const JsonValue& task) { return lostInExploration(task); });
    }

    JsonValue& m_Body;
    const cfg::Tables& m_Tables;
    std::string m_Key;
    // Set by homeCity() and read by teams(); empty when there was no home record, no place table
    // or no city to replace a lost home.
    std::string m_HomeName;
    // Not owning: the pointers lead into m_Body and hold as long as the teams array keeps its
    // size.
    std::map<int64_t, JsonValue*> m_Teams;
    std::vector<LoadNotice> m_Notices;
};

} // namespace

// Works on the raw JSON and changes nothing. Absent sections and values of another kind mostly
// pass, as the record reader deals with those; what is refused is a readable value the game could
// not have stored. The first one found ends the check.
void SaveEntryCheck::RefuseImpossibleValues(const JsonValue& body, const std::string& key)
{
    if (!body.is_object()) {
        return;
    }
    if (const JsonValue* recruit = member(body, "Recruit")) {
        refuseRecruit(*recruit, key + ".Recruit");
    }
    refuseTasks(body, "OnGoingTasks", key, refuseJourney);
    refuseTasks(body, "OnGoingExplores", key, refuseExploration);
    if (const JsonValue* levels = member(body, "DartBaseConfig")) {
        using Escort::DartBaseConfig;
        // The config may be wrapped, so the levels are read from its body. An absent level passes,
        // since refuseOutside() does not treat it as 0.
        const JsonValue& config = bodyOf(*levels);
        const std::string path = key + ".DartBaseConfig";
        // The agency starts at level 1 of each and levels up to the top level.
        refuseOutside(config, "roomLevel", 1, DartBaseConfig::MaxRoomLevel, path);
        refuseOutside(config, "horseLevel", 1, DartBaseConfig::MaxHorseLevel, path);
        refuseOutside(config, "inventoryLevel", 1, DartBaseConfig::MaxInventoryLevel, path);
        refuseNegative(config, "forgeCounter", path);
        // The next fighter's id is the id base plus the counter's next value.
        refuseOutside(config, "characterCounter", 0,
                      std::numeric_limits<int32_t>::max() - Recruit::RecruitCharacter::recruitCharacterIDBase - 1,
                      path);
    }
    if (const JsonValue* settlements = member(body, "Settlements"); settlements && settlements->is_array()) {
        // Only negative numbers are refused; there is no upper bound and no comparison between the
        // three counts.
        for (size_t i = 0; i < settlements->size(); ++i) {
            for (const char* name : {"duration", "curPaidTimes", "unpaidTimes"}) {
                refuseNegative((*settlements)[i], name, at(key + ".Settlements", i));
            }
        }
    }
    if (const JsonValue* cities = member(body, "CityStates"); cities && cities->is_array()) {
        for (size_t i = 0; i < cities->size(); ++i) {
            refuseNegative((*cities)[i], "challengeLevel", at(key + ".CityStates", i));
        }
    }
}

// Works on a header that has already been read into its record, so absent numbers have taken their
// defaults and no kind has to be tested. Month and minutes count from 0 and exclude their upper
// limit; LastYear itself is allowed.
void SaveEntryCheck::RefuseImpossibleClock(const GameSave& header, const std::string& path)
{
    const auto& month = header.LifeTime;
    if (month.Month < 0 || month.Month >= kMonthsPerYear) {
        json::Fail(path + ".LifeTime.Month", fmt::format("{} is outside 0 to {}", month.Month, kMonthsPerYear - 1));
    }
    if (month.Year < 0 || month.Year > LastYear) {
        json::Fail(path + ".LifeTime.Year", fmt::format("{} is outside 0 to {}", month.Year, LastYear));
    }
    if (header.TimeMinutes < 0 || header.TimeMinutes >= LifeTime::MinutesPerMonth) {
        json::Fail(path + ".TimeMinutes", fmt::format("{} is outside the minutes of a month (0 to {})",
                                                      header.TimeMinutes, LifeTime::MinutesPerMonth - 1));
    }
}

// Takes one save from text to a finished entry. Impossible values are refused first, so that
// mending can rely on sound counts and unique team ids. Mending comes before ReadValue() because
// it edits the JSON that the records are built from.
GameSaveEntryPtr SaveEntryCheck::ReadEntry(std::string_view text, const GameSave& slot, const std::string& key)
{
    using HotfixFramework::Runtime::Json::SaveJson;
    JsonValue json = SaveJson::Parse(text, key);
    // body is a reference into json, so json has to stay alive and unmoved until the entry has
    // been read.
    JsonValue& body = SaveJson::Unwrap<GameSaveEntry>(json, key);
    RefuseImpossibleValues(body, key);
    std::vector<LoadNotice> notices;
    // Without loaded tables nothing can be judged lost: the save is read as stored and the notice
    // list stays empty.
    if (const auto tables = Items::ItemConfig::Tables()) {
        notices = MendLostReferences(body, *tables, key);
    }
    auto entry = std::make_shared<GameSaveEntry>(SaveJson::ReadValue<GameSaveEntry>(body, key));
    // A slot without its header in the entry runs on the slot list's header.
    if (entry->bref) {
        RefuseImpossibleClock(*entry->bref, key + ".bref");
    } else {
        RefuseImpossibleClock(slot, std::string("GameSave (the slot of ") + key + ")");
    }
    // Logged only after reading and the clock check have succeeded, so a refused save leaves no
    // warnings about mended references.
    for (const auto& notice : notices) {
        Platform::Core::Log::Warning(notice.Field + ": " + notice.Log);
    }
    // The move comes after the loop, which still reads the list.
    entry->LoadNotices = std::move(notices);
    return entry;
}

std::vector<LoadNotice> SaveEntryCheck::MendLostReferences(JsonValue& body, const cfg::Tables& tables,
                                                           const std::string& key)
{
    // Mender looks members up in an object; for any other body nothing is changed and no notices
    // are returned.
    if (!body.is_object()) {
        return {};
    }
    // The changes are made in the caller's body, so the JSON must be read after this call to
    // profit from them.
    return Mender(body, tables, key).Run();
}

} // namespace HotfixGamePlay::Life
