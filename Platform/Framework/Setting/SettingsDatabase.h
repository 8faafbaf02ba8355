// The settings store's file: one SQLite database in the read-write data folder holding the
// framework's settings and the engine's preferences, each in a table of its own, plus the
// changes made since each table was last saved. Saves run on the store's own worker thread, so a
// save of a few MiB never holds up a frame: one lock guards the changes, and it is held only to
// hand them to the worker and to take the outcome back, never while the file is written.
#pragma once

#include "Platform/Framework/Setting/SettingChanges.h"
#include "Platform/Tasks/Task.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::Tasks {
class SerialWorker;
}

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
    // A file that is no usable store (SQLite finds it corrupt or not a database, it fails its
    // integrity check, it holds tables of another shape, it is empty although a store was there,
    // or its write-ahead log holds saves SQLite would have to drop) is moved aside under a dated
    // name with its log, the move is logged as an error naming both paths, and a new store is
    // started. Any other failure (no permission, a read-only disk, an I/O error) throws
    // std::runtime_error naming the file and the reason and leaves every file as it was.
    explicit SettingsDatabase(std::filesystem::path file);
    // Waits for the saves already started; unsaved changes are dropped: closing is not saving.
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    const std::filesystem::path& File() const { return m_File; }
    // Where opening moved an unusable file to; empty when it did not.
    const std::filesystem::path& MovedAsideTo() const { return m_MovedAsideTo; }
    // True when the file moved aside was whole and only its write-ahead log could not be applied:
    // it still opens, with the saves written before the log's damage.
    bool MovedAsideLogOnly() const { return m_MovedAsideLogOnly; }

    // Reads see every write at once, saved, being saved, or not.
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

    // True until every change to the table is on disk (a change being saved counts).
    bool HasUnsavedChanges(SettingTable table) const;

    // Starts a save of the tables' unsaved changes on the store's worker and returns at once.
    // The worker takes the changes as they are when it gets to the save (so everything written
    // before this call is in it) and writes all the tables in one transaction, synced to disk.
    // The task completes on the main thread once they are on disk. When the write fails the task
    // fails with std::runtime_error naming the file: nothing of the changes is in the file, and
    // they are unsaved again (under any newer change, which wins), so a later save retries them.
    // A caller that does not wait for the task hands it to Forget(), which logs a failure.
    Tasks::Task<void> Save(std::initializer_list<SettingTable> tables);
    // The same save, waited for: returns once the changes are on disk, throws as the task fails.
    // Not from inside a save (it would wait for itself).
    void SaveAndWait(std::initializer_list<SettingTable> tables);
    // Blocks until every save started so far has finished, whatever their outcome.
    void WaitForSaves();

private:
    struct Connection;
    using TableMask = std::array<bool, 2>;

    std::optional<std::string> getLocked(SettingTable table, std::string_view key) const;
    std::vector<std::string> committedKeysLocked(SettingTable table) const;
    void openOrRecover();
    std::filesystem::path moveAside();
    static TableMask maskOf(std::initializer_list<SettingTable> tables);
    // Runs on the worker: one save of the masked tables, from hand-over to outcome.
    void writeTables(TableMask tables);
    // Runs on the worker: copies the write-ahead log's pages into the file.
    void foldLog();

    std::filesystem::path m_File;
    std::filesystem::path m_MovedAsideTo;
    bool m_MovedAsideLogOnly = false;
    int m_LockFd = -1;
    mutable std::mutex m_Mutex;
    // The worker's own connection, used only by the save being written.
    std::unique_ptr<Connection> m_Writer;
    // Reads of committed values, under m_Mutex; in WAL mode it never waits for the writer.
    std::unique_ptr<Connection> m_Reader;
    // Written since the last hand-over to the worker.
    std::array<SettingChanges, 2> m_Unsaved;
    // Handed to the worker and being written; read-only while it is written. Reads look at the
    // unsaved changes, then these, then the file.
    std::array<SettingChanges, 2> m_InFlight;
    // Set by the commit when the log has grown enough to be folded; worker only.
    bool m_FoldLogDue = false;
    std::unique_ptr<Tasks::SerialWorker> m_Worker;
};

} // namespace Platform::Framework
