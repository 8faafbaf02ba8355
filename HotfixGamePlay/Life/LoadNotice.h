// What a load did with a part of a save that named a record the tables or the save no longer
// hold: the part replaced by a stated fallback or dropped. The load logs each notice when the save
// is read and tells the player when the game starts.
#pragma once

#include <string>

namespace HotfixGamePlay::Life {

struct LoadNotice
{
    // Where in the save: "GameSave.Save_1.BornPlace.Id".
    std::string Field;
    // What was found and what the load did, for the log.
    std::string Log;
    // The same for the player.
    std::string Player;
};

} // namespace HotfixGamePlay::Life
