// The settings store's SQLite file: opening with its exclusive lock and recovery from an unusable
// file, reads through the unsaved and in-flight changes, and saves as single transactions written
// on the store's worker.
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include "Platform/Framework/Setting/SettingsWalCheck.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/Tasks/SerialWorker.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Platform::Framework {

namespace {

constexpr std::array<const char*, 2> g_TableNames = {"settings", "player_prefs"};
// How long a connection waits for another one on the file (a checkpoint, another program
// reading it), in milliseconds.
constexpr int g_BusyTimeoutMs = 2000;
// The log is folded into the file once it holds this many pages (16 MiB with 4 KiB pages): a page
// saved over and over (a game save) is written to the file once per folding, not once per save.
constexpr int g_FoldLogPages = 4096;
// What is kept of the log's file once folded, in bytes: room for the pages between two foldings.
constexpr long long g_LogKeptBytes = 20LL * 1024 * 1024;

// The file is there but is no usable store: it is moved aside, never written over.
class StoreUnreadable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file itself is whole, but its write-ahead log cannot be applied: moved aside with the log,
// it still opens, with every save up to the log's damage.
class StoreLogUnreadable : public StoreUnreadable
{
public:
    using StoreUnreadable::StoreUnreadable;
};

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a statement ready for its next use, whatever way the scope is left.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

std::string storeName(const std::filesystem::path& file)
{
    return "settings store " + file.string();
}

// Only what SQLite itself calls corrupt or not a database marks the file unusable: a file that
// cannot be opened or read (permissions, a read-only disk, an I/O error) may be whole, and moving
// it aside would hide the player's saves.
[[noreturn]] void throwFailure(const std::filesystem::path& file, sqlite3* db, int rc, const std::string& what)
{
    std::string message = storeName(file) + ": " + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (int error = db ? sqlite3_system_errno(db) : 0; error != 0) {
        message += std::string(" (") + std::strerror(error) + ")";
    }
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw StoreUnreadable(message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw SettingsLockedError(message + " (the file is in use by another program)");
    default:
        break;
    }
    throw std::runtime_error(message);
}

std::string localTimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    auto result = file;
    result += suffix;
    return result;
}

// What a crash or a damaged disk left that SQLite would open without a word but with the saves
// gone. Checked before SQLite touches the files.
void judgeLeftovers(const std::filesystem::path& file)
{
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::regular) {
        auto size = std::filesystem::file_size(file, ec);
        // A store is never empty once it has been opened: its header is written first of all.
        if (!ec && size == 0) {
            throw StoreUnreadable(storeName(file) + ": is empty (0 bytes), though a settings store was there");
        }
    }
    auto wal = withSuffix(file, "-wal");
    if (auto loss = SettingsWalCheck::FindLoss(wal)) {
        throw StoreLogUnreadable(storeName(file) + ": its write-ahead log " + wal.string() +
                                 " cannot be applied after a crash (" + *loss + ")");
    }
}

} // namespace

struct SettingsDatabase::Connection
{
    struct TableStatements
    {
        Statement Get;
        Statement Keys;
        Statement Put;
        Statement Remove;
        Statement Clear;
    };

    std::filesystem::path File;
    sqlite3* Db = nullptr;
    std::array<TableStatements, 2> Tables;

    explicit Connection(std::filesystem::path file) : File(std::move(file)) {}
    ~Connection()
    {
        // Statements first: a connection with live statements does not close.
        for (auto& table : Tables) {
            table = TableStatements{};
        }
        if (Db && sqlite3_close(Db) != SQLITE_OK) {
            GameFrameworkLog::Error(storeName(File) + ": closing failed: " + sqlite3_errmsg(Db));
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[noreturn]] void fail(int rc, const std::string& what) const { throwFailure(File, Db, rc, what); }

    void exec(const char* sql, const std::string& what)
    {
        if (int rc = sqlite3_exec(Db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            fail(rc, what);
        }
    }

    Statement prepare(const std::string& sql, const std::string& what)
    {
        sqlite3_stmt* statement = nullptr;
        if (int rc = sqlite3_prepare_v3(Db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            fail(rc, what);
        }
        return Statement(statement);
    }

    // A statement on one of our tables. A plain SQL error means a table of that name but another
    // shape (the file is not one of ours), or, with `mayBeMissing`, no such table yet (a new file).
    Statement prepareFor(const std::string& table, const std::string& sql, bool mayBeMissing = false)
    {
        sqlite3_stmt* statement = nullptr;
        if (int rc = sqlite3_prepare_v3(Db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            if ((rc & 0xff) == SQLITE_ERROR) {
                if (mayBeMissing && !tableExists(table)) {
                    return nullptr;
                }
                throw StoreUnreadable(storeName(File) + ": its table " + table + " is not a settings table (" +
                                      sqlite3_errmsg(Db) + ")");
            }
            fail(rc, "cannot use the table " + table);
        }
        return Statement(statement);
    }

    bool tableExists(const std::string& table)
    {
        Statement statement =
            prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", "cannot read the schema");
        bindText(statement.get(), 1, table);
        int rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            fail(rc, "cannot read the schema");
        }
        return rc == SQLITE_ROW;
    }

    // Runs a statement that yields text rows and returns them.
    std::vector<std::string> rows(const char* sql, const std::string& what)
    {
        Statement statement = prepare(sql, what);
        std::vector<std::string> result;
        for (;;) {
            int rc = sqlite3_step(statement.get());
            if (rc == SQLITE_DONE) {
                return result;
            }
            if (rc != SQLITE_ROW) {
                fail(rc, what);
            }
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
            result.emplace_back(text ? text : "");
        }
    }

    void runToEnd(sqlite3_stmt* statement, const std::string& what)
    {
        if (int rc = sqlite3_step(statement); rc != SQLITE_DONE) {
            fail(rc, what);
        }
    }

    static void bindText(sqlite3_stmt* statement, int index, std::string_view text)
    {
        // The texts outlive the statement's use, so SQLite need not copy them.
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    // Opens the file SQLite-wise, without writing to it yet.
    static std::unique_ptr<Connection> connect(const std::filesystem::path& file)
    {
        auto connection = std::make_unique<Connection>(file);
        int rc = sqlite3_open_v2(
            file.c_str(), &connection->Db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc != SQLITE_OK) {
            connection->fail(rc, "cannot be opened");
        }
        // A file SQLite can only read (write permission missing, a read-only disk) opens read-only
        // without an error; every save would fail later.
        if (sqlite3_db_readonly(connection->Db, "main") == 1) {
            std::string reason = ::access(file.c_str(), W_OK) != 0 ? std::strerror(errno) : "opened read-only";
            throw std::runtime_error(storeName(file) + ": cannot be written (" + reason + ")");
        }
        // Closing a file judged unusable must not fold its log into it: it is moved aside as found.
        // Cleared once the store is accepted, so an orderly close tidies the log away.
        sqlite3_db_config(connection->Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(connection->Db, g_BusyTimeoutMs);
        return connection;
    }

    // The saves' connection: judges the file, sets it up and creates the tables.
    static std::unique_ptr<Connection> openWriter(const std::filesystem::path& file)
    {
        judgeLeftovers(file);
        auto connection = connect(file);
        // Judge the file before anything is written to it, so a file moved aside is as it was found.
        // The first statement that reads the file: a file that is no database fails here.
        auto check = connection->rows("PRAGMA quick_check", "cannot be read");
        if (check.size() != 1 || check[0] != "ok") {
            throw StoreUnreadable(storeName(file) + ": is damaged (" +
                                  (check.empty() ? std::string("no check result") : check[0]) + ")");
        }
        for (const char* table : g_TableNames) {
            connection->prepareFor(table, std::string("SELECT key, value FROM ") + table + " LIMIT 0", true);
        }

        // Write-ahead logging lets the reads of the main thread go on while a save is written.
        // The file's lock (see the constructor) keeps other copies of the game away.
        auto mode = connection->rows("PRAGMA journal_mode=WAL", "cannot be configured");
        if (mode.size() != 1 || mode[0] != "wal") {
            throw std::runtime_error(storeName(file) + ": cannot switch to write-ahead logging (journal mode is " +
                                     (mode.empty() ? std::string("unknown") : mode[0]) + ")");
        }
        // A save is on disk when it is acknowledged: every commit syncs the log.
        connection->exec("PRAGMA synchronous=FULL", "cannot be configured");
        // The log is folded into the file by the store itself, after a save is acknowledged (see
        // writeTables). Kept at the size it reaches between two foldings, the log file is rewritten
        // in place instead of being cut back and grown again on every save.
        connection->exec(("PRAGMA journal_size_limit=" + std::to_string(g_LogKeptBytes)).c_str(),
                         "cannot be configured");
        // Room for a whole large save in the page cache (in KiB), so a save does not read back
        // pages it has just written.
        connection->exec("PRAGMA cache_size=-16384", "cannot be configured");
        for (std::size_t i = 0; i < g_TableNames.size(); ++i) {
            std::string table = g_TableNames[i];
            // A plain rowid table: values run to hundreds of KiB (a game save), which SQLite keeps
            // better outside the key's tree.
            connection->exec(
                ("CREATE TABLE IF NOT EXISTS " + table + " (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
                    .c_str(),
                "cannot create the table " + table);
            auto& statements = connection->Tables[i];
            // An update in place keeps a key's row where it is, so a save rewrites the pages it
            // changes and no more.
            statements.Put = connection->prepareFor(table, "INSERT INTO " + table +
                                                               " (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                                                               "UPDATE SET value = excluded.value");
            statements.Remove = connection->prepareFor(table, "DELETE FROM " + table + " WHERE key = ?1");
            statements.Clear = connection->prepareFor(table, "DELETE FROM " + table);
        }
        sqlite3_db_config(connection->Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return connection;
    }

    // The reads' connection, opened on a file the writer has accepted and set up.
    static std::unique_ptr<Connection> openReader(const std::filesystem::path& file)
    {
        auto connection = connect(file);
        connection->exec("PRAGMA query_only=ON", "cannot be configured");
        for (std::size_t i = 0; i < g_TableNames.size(); ++i) {
            std::string table = g_TableNames[i];
            auto& statements = connection->Tables[i];
            statements.Get = connection->prepareFor(table, "SELECT value FROM " + table + " WHERE key = ?1");
            statements.Keys = connection->prepareFor(table, "SELECT key FROM " + table + " ORDER BY key");
        }
        sqlite3_db_config(connection->Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return connection;
    }
};

std::filesystem::path SettingsDatabase::DefaultPath()
{
    return Core::AppPaths::ReadWriteDataDir() / "settings.db";
}

SettingsDatabase::SettingsDatabase(std::filesystem::path file) : m_File(std::filesystem::absolute(file))
{
    std::filesystem::create_directories(m_File.parent_path());

    auto lockFile = withSuffix(m_File, ".lock");
    m_LockFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_LockFd < 0) {
        throw std::runtime_error(storeName(m_File) + ": cannot open its lock file " + lockFile.string() + ": " +
                                 std::strerror(errno));
    }
    if (::flock(m_LockFd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        char holder[32] = {};
        ssize_t n = ::pread(m_LockFd, holder, sizeof holder - 1, 0);
        ::close(m_LockFd);
        if (error == EWOULDBLOCK) {
            std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string("unknown");
            throw SettingsLockedError(storeName(m_File) + " is in use by another running copy of the game (process " +
                                      pid + " holds " + lockFile.string() + ")");
        }
        throw std::runtime_error(storeName(m_File) + ": cannot lock " + lockFile.string() + ": " +
                                 std::strerror(error));
    }
    // Only for the message a second copy shows.
    std::string pid = std::to_string(::getpid());
    if (::ftruncate(m_LockFd, 0) != 0 || ::pwrite(m_LockFd, pid.data(), pid.size(), 0) < 0) {
        GameFrameworkLog::Warning(storeName(m_File) + ": cannot write the process id into " + lockFile.string() + ": " +
                                  std::strerror(errno));
    }

    try {
        openOrRecover();
        // Called on the worker after each commit with the log's size in pages. Replaces SQLite's
        // own folding, which would run inside the commit and hold the save's acknowledgement.
        sqlite3_wal_hook(
            m_Writer->Db,
            [](void* self, sqlite3*, const char*, int pages) {
                if (pages >= g_FoldLogPages) {
                    static_cast<SettingsDatabase*>(self)->m_FoldLogDue = true;
                }
                return SQLITE_OK;
            },
            this);
        m_Reader = Connection::openReader(m_File);
        m_Worker = std::make_unique<Tasks::SerialWorker>("settings save");
    } catch (...) {
        m_Reader.reset();
        m_Writer.reset();
        ::close(m_LockFd);
        throw;
    }
}

SettingsDatabase::~SettingsDatabase()
{
    // The saves already started finish first: a save acknowledged to nobody yet still counts.
    // Waited for before the worker goes, since a save may still queue the log's folding on it.
    if (m_Worker) {
        m_Worker->WaitIdle();
    }
    m_Worker.reset();
    m_Reader.reset();
    m_Writer.reset();
    ::close(m_LockFd);
}

void SettingsDatabase::openOrRecover()
{
    try {
        m_Writer = Connection::openWriter(m_File);
    } catch (const StoreUnreadable& e) {
        m_MovedAsideTo = moveAside();
        std::string message = std::string(e.what()) + "; it was moved aside to " + m_MovedAsideTo.string() +
                              " and a new settings store was started";
        if (dynamic_cast<const StoreLogUnreadable*>(&e) != nullptr) {
            m_MovedAsideLogOnly = true;
            message += ". The file moved aside still opens, with the older saves in it (those written before "
                       "the damaged part of its log, which is kept beside it as " +
                       withSuffix(m_MovedAsideTo, "-wal").string() + ")";
        }
        GameFrameworkLog::Error(message);
        m_Writer = Connection::openWriter(m_File);
    }
}

std::filesystem::path SettingsDatabase::moveAside()
{
    std::string stamp = localTimeStamp();
    auto target = withSuffix(m_File, ".corrupt-" + stamp);
    for (int n = 2; std::filesystem::exists(target) || std::filesystem::exists(withSuffix(target, "-wal")); ++n) {
        target = withSuffix(m_File, ".corrupt-" + stamp + "-" + std::to_string(n));
    }
    // The log and its index belong with the file they describe.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto from = withSuffix(m_File, suffix);
        if (std::filesystem::exists(std::filesystem::symlink_status(from))) {
            std::filesystem::rename(from, withSuffix(target, suffix));
        }
    }
    return target;
}

std::optional<std::string> SettingsDatabase::getLocked(SettingTable table, std::string_view key) const
{
    auto index = static_cast<std::size_t>(table);
    if (auto change = m_Unsaved[index].Lookup(key)) {
        return *change;
    }
    if (auto change = m_InFlight[index].Lookup(key)) {
        return *change;
    }
    sqlite3_stmt* statement = m_Reader->Tables[index].Get.get();
    StatementUse use(statement);
    Connection::bindText(statement, 1, key);
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        m_Reader->fail(rc, "cannot read '" + std::string(key) + "'");
    }
    auto text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
    return text ? std::string(text, size) : std::string();
}

std::vector<std::string> SettingsDatabase::committedKeysLocked(SettingTable table) const
{
    auto index = static_cast<std::size_t>(table);
    if (m_Unsaved[index].RemovesAll() || m_InFlight[index].RemovesAll()) {
        return {};
    }
    sqlite3_stmt* statement = m_Reader->Tables[index].Keys.get();
    StatementUse use(statement);
    std::vector<std::string> keys;
    for (;;) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            return keys;
        }
        if (rc != SQLITE_ROW) {
            m_Reader->fail(rc, "cannot list the keys");
        }
        auto text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
}

std::optional<std::string> SettingsDatabase::Get(SettingTable table, std::string_view key) const
{
    std::lock_guard lock(m_Mutex);
    return getLocked(table, key);
}

bool SettingsDatabase::Has(SettingTable table, std::string_view key) const
{
    return Get(table, key).has_value();
}

std::size_t SettingsDatabase::Count(SettingTable table) const
{
    return Keys(table).size();
}

std::vector<std::string> SettingsDatabase::Keys(SettingTable table) const
{
    std::lock_guard lock(m_Mutex);
    auto index = static_cast<std::size_t>(table);
    return m_Unsaved[index].ApplyToKeys(m_InFlight[index].ApplyToKeys(committedKeysLocked(table)));
}

void SettingsDatabase::Set(SettingTable table, std::string key, std::string value)
{
    std::lock_guard lock(m_Mutex);
    m_Unsaved[static_cast<std::size_t>(table)].Set(std::move(key), std::move(value));
}

bool SettingsDatabase::Remove(SettingTable table, std::string key)
{
    std::lock_guard lock(m_Mutex);
    bool present = getLocked(table, key).has_value();
    m_Unsaved[static_cast<std::size_t>(table)].Remove(std::move(key));
    return present;
}

void SettingsDatabase::RemoveAll(SettingTable table)
{
    std::lock_guard lock(m_Mutex);
    m_Unsaved[static_cast<std::size_t>(table)].RemoveAll();
}

void SettingsDatabase::Apply(SettingTable table, SettingChanges&& changes)
{
    std::lock_guard lock(m_Mutex);
    m_Unsaved[static_cast<std::size_t>(table)].MergeFrom(std::move(changes));
}

bool SettingsDatabase::HasUnsavedChanges(SettingTable table) const
{
    std::lock_guard lock(m_Mutex);
    auto index = static_cast<std::size_t>(table);
    return !m_Unsaved[index].Empty() || !m_InFlight[index].Empty();
}

SettingsDatabase::TableMask SettingsDatabase::maskOf(std::initializer_list<SettingTable> tables)
{
    TableMask mask{};
    for (SettingTable table : tables) {
        mask[static_cast<std::size_t>(table)] = true;
    }
    return mask;
}

Tasks::Task<void> SettingsDatabase::Save(std::initializer_list<SettingTable> tables)
{
    return m_Worker->Run([this, mask = maskOf(tables)] { writeTables(mask); });
}

void SettingsDatabase::SaveAndWait(std::initializer_list<SettingTable> tables)
{
    auto outcome = std::make_shared<std::promise<void>>();
    auto done = outcome->get_future();
    // The outcome travels through the promise, so the worker's task itself always succeeds.
    auto task = m_Worker->Run([this, mask = maskOf(tables), outcome] {
        try {
            writeTables(mask);
            outcome->set_value();
        } catch (...) {
            outcome->set_exception(std::current_exception());
        }
    });
    done.get();
}

void SettingsDatabase::WaitForSaves()
{
    m_Worker->WaitIdle();
}

void SettingsDatabase::writeTables(TableMask tables)
{
    // The hand-over: the changes leave the unsaved layer whole (a batch is all in or all out).
    {
        std::lock_guard lock(m_Mutex);
        bool any = false;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (tables[i] && !m_Unsaved[i].Empty()) {
                m_InFlight[i] = std::move(m_Unsaved[i]);
                m_Unsaved[i] = SettingChanges{};
                any = true;
            }
        }
        if (!any) {
            return;
        }
    }
    // Only this worker changes the in-flight layer, so it is read here without the lock.
    Connection& connection = *m_Writer;
    try {
        connection.exec("BEGIN IMMEDIATE", "cannot start a save");
        for (std::size_t i = 0; i < m_InFlight.size(); ++i) {
            const SettingChanges& changes = m_InFlight[i];
            auto& statements = connection.Tables[i];
            if (changes.RemovesAll()) {
                StatementUse use(statements.Clear.get());
                connection.runToEnd(statements.Clear.get(), "cannot remove all keys");
            }
            for (const auto& [key, value] : changes.Entries()) {
                sqlite3_stmt* statement = value ? statements.Put.get() : statements.Remove.get();
                StatementUse use(statement);
                Connection::bindText(statement, 1, key);
                if (value) {
                    Connection::bindText(statement, 2, *value);
                }
                connection.runToEnd(statement, "cannot save '" + key + "'");
            }
        }
        connection.exec("COMMIT", "cannot commit a save");
    } catch (...) {
        // A failed COMMIT may already have rolled back; an open transaction must not linger into
        // the next save.
        if (!sqlite3_get_autocommit(connection.Db) &&
            sqlite3_exec(connection.Db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
            GameFrameworkLog::Error(storeName(m_File) +
                                    ": cannot roll back a failed save: " + sqlite3_errmsg(connection.Db));
        }
        // Back to unsaved, under what was written meanwhile: a newer value of a key wins.
        std::lock_guard lock(m_Mutex);
        for (std::size_t i = 0; i < m_InFlight.size(); ++i) {
            if (!m_InFlight[i].Empty()) {
                SettingChanges merged = std::move(m_InFlight[i]);
                merged.MergeFrom(std::move(m_Unsaved[i]));
                m_Unsaved[i] = std::move(merged);
                m_InFlight[i] = SettingChanges{};
            }
        }
        throw;
    }
    {
        std::lock_guard lock(m_Mutex);
        for (auto& changes : m_InFlight) {
            changes = SettingChanges{};
        }
    }
    // The folding goes behind this save on the worker: the save is acknowledged first, and saves
    // already queued are not held up for more than one folding.
    if (std::exchange(m_FoldLogDue, false)) {
        auto folding = m_Worker->Run([this] { foldLog(); });
    }
}

void SettingsDatabase::foldLog()
{
    // Passive: never waits for a read, and a folding cut short by a crash leaves the file whole.
    int rc = sqlite3_wal_checkpoint_v2(m_Writer->Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        GameFrameworkLog::Warning(storeName(m_File) +
                                  ": cannot fold the write-ahead log into the file (it stays in the " +
                                  "log and is tried again later): " + sqlite3_errmsg(m_Writer->Db));
    }
}

} // namespace Platform::Framework
