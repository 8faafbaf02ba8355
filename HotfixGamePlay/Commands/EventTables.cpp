// Table lookups of the event, place and talk commands.
#include "HotfixGamePlay/Commands/EventTables.h"

#include "HotfixGamePlay/Items/ItemConfig.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Commands {

namespace {

// May be null, so the callers below test it before they touch a table.
std::shared_ptr<cfg::Tables> loaded()
{
    return Items::ItemConfig::Tables();
}

// Treats a missing table like an unknown key. The template deduces table and key types, so the
// event, place, talk and shop lookups share it.
template <typename TTable, typename TKey> auto findIn(const std::shared_ptr<TTable>& table, TKey key)
{
    return table ? table->GetOrDefault(key) : nullptr;
}

// Hands out a reference that owns nothing, so it is good only as long as the tables object holds
// the table. The name serves the message alone: "DoEvent" and "TbEvent" give "DoEvent: the table
// TbEvent is not loaded".
template <typename TTable>
const TTable& require(const std::shared_ptr<TTable>& table, std::string_view command, const char* name)
{
    if (!table) {
        throw std::runtime_error(std::string(command) + ": the table " + name + " is not loaded");
    }
    return *table;
}

} // namespace

const cfg::Tables& EventTables::Require(std::string_view command)
{
    const auto tables = loaded();
    if (!tables) {
        throw std::runtime_error(std::string(command) + ": no tables are loaded");
    }
    // The config component keeps the tables for the whole game.
    return *tables;
}

// Null has three causes the caller cannot tell apart: no tables, no event table, or no such id.
std::shared_ptr<cfg::GameEvent> EventTables::FindEvent(int32_t id)
{
    const auto tables = loaded();
    return tables ? findIn(tables->TbEvent, id) : nullptr;
}

std::shared_ptr<cfg::GamePlace> EventTables::FindPlace(int32_t id)
{
    const auto tables = loaded();
    return tables ? findIn(tables->TbPlace, id) : nullptr;
}

// The key is the character's id, not an id of the rule itself.
std::shared_ptr<cfg::GameTalkRule> EventTables::FindTalkRule(int32_t characterId)
{
    const auto tables = loaded();
    return tables ? findIn(tables->TbTalkRule, characterId) : nullptr;
}

std::shared_ptr<cfg::GameShopRule> EventTables::FindShopRule(int32_t characterId)
{
    const auto tables = loaded();
    return tables ? findIn(tables->TbShopRule, characterId) : nullptr;
}

// Fails in steps: Require throws when no tables are loaded, require when this one table is
// missing, and Get handles an unknown id. The command's name reaches only the first two messages.
std::shared_ptr<cfg::GameEvent> EventTables::GetEvent(int32_t id, std::string_view command)
{
    return require(Require(command).TbEvent, command, "TbEvent").Get(id);
}

std::shared_ptr<cfg::GameCharacter> EventTables::GetCharacter(int32_t id, std::string_view command)
{
    return require(Require(command).TbCharacter, command, "TbCharacter").Get(id);
}

} // namespace HotfixGamePlay::Commands
