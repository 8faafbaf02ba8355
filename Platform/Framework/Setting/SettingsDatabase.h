// The settings store's file: one SQLite database in the read-write data folder holding the
// framework's settings and the engine's preferences, each in a table of its own, plus the
// changes made since each table was last saved. One lock guards all of it, so the save's worker
// thread and the main thread can share it.
#pragma once

#include "Platform/Framework/Setting/SettingChanges.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::Framework {

enum class SettingTable
{
    Settings,
    PlayerPrefs,
};

// The store file is held by another running copy of the game.
class SettingsLockedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SettingsDatabase
{
public:
    // <read-write data folder>/settings.db
    static std::filesystem::path DefaultPath();

    // Opens (or creates) the store at `file`, creating its folder when missing. The file is held
    // exclusively, through a lock file beside it (`file` + ".lock"), for the object's lifetime:
    // a second store on the same file, in this process or another, throws SettingsLockedError.
    // A file that cannot be opened or is corrupt is moved aside under a dated name, the move is
    // logged as an error naming both paths, and a new store is started. Other failures throw
    // std::runtime_error naming the file.
    explicit SettingsDatabase(std::filesystem::path file);
    // Unsaved changes are dropped: closing is not saving.
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    const std::filesystem::path& File() const { return m_File; }
    // Where opening moved a corrupt file to; empty when it did not.
    const std::filesystem::path& MovedAsideTo() const { return m_MovedAsideTo; }

    // Reads see every write at once, saved or not.
    std::optional<std::string> Get(SettingTable table, std::string_view key) const;
    bool Has(SettingTable table, std::string_view key) const;
    std::size_t Count(SettingTable table) const;
    // Sorted by byte value.
    std::vector<std::string> Keys(SettingTable table) const;

    void Set(SettingTable table, std::string key, std::string value);
    // Returns whether the key was there.
    bool Remove(SettingTable table, std::string key);
    void RemoveAll(SettingTable table);
    // Lays a whole batch over the table's unsaved changes under the lock, so a save made at any
    // moment holds all of the batch or none of it.
    void Apply(SettingTable table, SettingChanges&& changes);

    bool HasUnsavedChanges(SettingTable table) const;
    // Writes the table's unsaved changes to the file in one transaction and waits until they are
    // on disk. When it throws (naming the file), nothing of the changes is in the file and they
    // stay unsaved, so a later save can try again.
    void Save(SettingTable table);

private:
    struct Connection;

    std::optional<std::string> getLocked(SettingTable table, std::string_view key) const;
    std::vector<std::string> committedKeysLocked(SettingTable table) const;
    void openOrRecover();
    std::filesystem::path moveAside();

    std::filesystem::path m_File;
    std::filesystem::path m_MovedAsideTo;
    int m_LockFd = -1;
    mutable std::mutex m_Mutex;
    std::unique_ptr<Connection> m_Connection;
    std::array<SettingChanges, 2> m_Unsaved;
};

} // namespace Platform::Framework
