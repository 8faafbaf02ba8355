// The table lookups that the event, place and talk commands share: lookups that may find nothing,
// and lookups that fail the command with the table's own error (naming the file and the key).
#pragma once

#include "HotfixCommon/Config/Tables.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace HotfixGamePlay::Commands {

class EventTables
{
public:
    // The loaded tables; throws std::runtime_error naming the command when none are loaded.
    static const cfg::Tables& Require(std::string_view command);

    // None for an unknown id or without an event table.
    static std::shared_ptr<cfg::GameEvent> FindEvent(int32_t id);
    static std::shared_ptr<cfg::GamePlace> FindPlace(int32_t id);
    static std::shared_ptr<cfg::GameTalkRule> FindTalkRule(int32_t characterId);
    static std::shared_ptr<cfg::GameShopRule> FindShopRule(int32_t characterId);

    // The record; an unknown id or a missing table fails.
    static std::shared_ptr<cfg::GameEvent> GetEvent(int32_t id, std::string_view command);
    static std::shared_ptr<cfg::GameCharacter> GetCharacter(int32_t id, std::string_view command);
};

} // namespace HotfixGamePlay::Commands
