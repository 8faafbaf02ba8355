// Judges the write-ahead log a crash left beside the settings store before SQLite opens it. SQLite
// replays a log only up to its first damaged frame and drops the rest without a word, so a log
// damaged in front of a saved transaction would silently roll the player's saves back; this
// check finds that case so the store can be kept aside instead.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Framework {

class SettingsWalCheck
{
public:
    // What SQLite would drop from the log at `wal` ("frame 3 is damaged, and a saved transaction
    // ends after it at frame 9"); nothing when every saved transaction in it would be applied, or
    // there is no log. The end of the last transaction cut short by a crash (never acknowledged)
    // is not a loss. Throws std::runtime_error naming the log when it cannot be read.
    static std::optional<std::string> FindLoss(const std::filesystem::path& wal);
};

} // namespace Platform::Framework
