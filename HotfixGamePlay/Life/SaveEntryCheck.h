// The checks a saved game passes between its JSON text and its records. A save whose values no
// save of the game can hold (a month 13, negative money, a journey past its last road, two teams
// with one id) is refused with the key and field named, and the text is left as it is. A save that
// names what the tables no longer hold (the tables are replaced by updates) or what the save itself
// lost goes on without it: the part is replaced by a stated fallback or dropped, and a notice says
// which. The records' own after-read steps then find only what they can look up.
#pragma once

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"
#include "HotfixGamePlay/Life/GameSave.h"
#include "HotfixGamePlay/Life/LoadNotice.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixGamePlay::Life {

class SaveEntryCheck
{
public:
    // Reads the text of the entry stored under `key` for the slot `slot`, with every check below:
    // throws SaveJsonError naming the key and field when it cannot be read or holds a value no
    // save can hold; otherwise the entry comes with its notices, each already logged. The game
    // tables must be loaded.
    static GameSaveEntryPtr ReadEntry(std::string_view text, const GameSave& slot, const std::string& key);

    // The last calendar year the game counts (its year numerals go to 99,999).
    static constexpr int32_t LastYear = 99999;

    // Throws SaveJsonError "<key>.<field>: <problem>" for the first value in the entry `body` (the
    // value inside the entry's wrapper) that no save of the game can hold. Values of the wrong
    // kind are left to the records' reader, which refuses them in the same way.
    static void RefuseImpossibleValues(const HotfixFramework::Runtime::Json::JsonValue& body, const std::string& key);
    // The same for the clock of a slot header read as a record: month 0 to 11, a year of the
    // calendar, minutes within a 30-day month. `path` names the header.
    static void RefuseImpossibleClock(const GameSave& header, const std::string& path);

    // Replaces or drops, in `body`, every part that names a record `tables` lacks, or a fighter or
    // team the save lacks, and says what it did, in the order found:
    // - a home city the place table lost becomes its first city;
    // - a coin the item table lost stays money: its count goes to the wallet's main coin;
    // - any other item the item table lost (a forged one whose template it lost, too) is dropped;
    // - a skill, trait or planned event the tables lost is dropped;
    // - a team member the save lacks leaves the team; a team standing at a place the table lost
    //   goes back to the home city;
    // - a journey or exploration whose team the save lacks, or whose places, roads, commission,
    //   rule or events the tables lost, is dropped and its team is idle.
    static std::vector<LoadNotice> MendLostReferences(HotfixFramework::Runtime::Json::JsonValue& body,
                                                      const cfg::Tables& tables, const std::string& key);
};

} // namespace HotfixGamePlay::Life
