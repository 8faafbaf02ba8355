// The store's file: WAL mode, its folder, corrupt files moved aside while files that merely cannot
// be opened are left alone, logs a crash left, the lock against a second running copy, and the
// preference store kept apart from the settings.
#include "Platform/Framework/Setting/SettingsDatabase.h"
#include "Platform/Framework/Setting/PlayerPrefs.h"
#include "Platform/Framework/Setting/SettingStore.h"

#include "Platform/Core/Log.h"
#include "tests/Platform/Framework/Setting/FaultyVfs.h"
#include "tests/Platform/Framework/Setting/SettingTestFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform::Framework;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Framework::Testing::FaultyVfs;
using Platform::Framework::Testing::SettingTestFolder;

namespace {

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void replaceBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void patchBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at)
{
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void sqliteExec(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::string> corruptNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Writes two saves and ends the process without closing the store, the way a crash does: the
// saves are in the write-ahead log only, not yet folded into the file.
void saveTwiceAndCrash(const SettingTestFolder& folder)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SettingStore store(folder.Open());
            store.SetString("first", std::string(3000, '1'));
            store.SaveAndWait();
            store.SetString("second", std::string(3000, '2'));
            store.SaveAndWait();
            // No destructors: the log stays as a crash leaves it.
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(std::filesystem::file_size(folder.StoreFile().string() + "-wal"), 32u);
}

class SettingsDatabaseTest : public ::testing::Test
{
protected:
    SettingTestFolder m_Folder;
};

TEST_F(SettingsDatabaseTest, CreatesItsFolderAndAWriteAheadLoggedFile)
{
    auto file = m_Folder.Path() / "a" / "b" / "settings.db";
    {
        SettingStore store(std::make_shared<SettingsDatabase>(file));
        store.SetInt("x", 1);
        store.SaveAndWait();
        EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    }
    // Bytes 18 and 19 of the header are 2 for a file in WAL mode.
    std::string header = readBytes(file).substr(0, 20);
    ASSERT_EQ(header.substr(0, 15), "SQLite format 3");
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

struct CorruptCase
{
    const char* Name;
    std::function<void(const std::filesystem::path& file)> Damage;
};

TEST_F(SettingsDatabaseTest, CorruptFileIsMovedAsideReportedAndANewStoreStarted)
{
    const CorruptCase cases[] = {
        {"not a database", [](const auto& file) { replaceBytes(file, std::string(5000, 'z')); }},
        {"damaged header", [](const auto& file) { patchBytes(file, "SQLite format 2", 0); }},
        {"damaged table page",
         [](const auto& file) {
             // Page 1 is the schema; the pages after it hold the rows written below.
             patchBytes(file, std::string(4096, '\xff'), 4096 * 2);
         }},
        {"foreign table",
         [](const auto& file) {
             std::filesystem::remove(file);
             sqliteExec(file, "CREATE TABLE settings (name TEXT, amount INTEGER)");
         }},
        {"empty file", [](const auto& file) { replaceBytes(file, ""); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SettingTestFolder folder;
        {
            SettingStore store(folder.Open());
            for (int i = 0; i < 200; ++i) {
                store.SetString("key." + std::to_string(i), std::string(100, 'v'));
            }
            store.SaveAndWait();
        }
        c.Damage(folder.StoreFile());
        std::string damaged = readBytes(folder.StoreFile());

        LogCapture log;
        auto database = folder.Open();
        auto aside = database->MovedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), folder.Path());
        EXPECT_EQ(aside.filename().string().rfind("settings.db.corrupt-", 0), 0u) << aside;
        // Kept whole, not wiped.
        EXPECT_TRUE(readBytes(aside) == damaged) << "the file moved aside differs from the damaged one";
        EXPECT_TRUE(log.Contains(LogType::Error, folder.StoreFile().string()));
        EXPECT_TRUE(log.Contains(LogType::Error, aside.string()));
        EXPECT_FALSE(database->MovedAsideLogOnly());
        EXPECT_FALSE(log.Contains(LogType::Error, "still opens"));

        // A clean store that works and stays.
        {
            SettingStore store(std::move(database));
            EXPECT_EQ(store.Count(), 0u);
            store.SetString("fresh", "1");
            store.SaveAndWait();
        }
        SettingStore store(folder.Open());
        EXPECT_EQ(store.GetString("fresh"), "1");
        EXPECT_TRUE(store.Database()->MovedAsideTo().empty());
    }
}

TEST_F(SettingsDatabaseTest, TwoCorruptFilesInOneSecondGetTwoNames)
{
    std::vector<std::filesystem::path> aside;
    for (int i = 0; i < 2; ++i) {
        replaceBytes(m_Folder.StoreFile(), std::string(5000, static_cast<char>('a' + i)));
        LogCapture log;
        aside.push_back(m_Folder.Open()->MovedAsideTo());
    }
    ASSERT_NE(aside[0], aside[1]);
    EXPECT_TRUE(readBytes(aside[0]) == std::string(5000, 'a'));
    EXPECT_TRUE(readBytes(aside[1]) == std::string(5000, 'b'));
}

// A store that is whole but cannot be opened now (no permission, a read-only disk, an I/O error)
// must not be mistaken for a corrupt one: the error names the file and the reason, and the saves
// stay where they are for the next start. Tests run as root, so the faults come from a file layer
// that fails on demand, and from a folder where the file should be.
TEST_F(SettingsDatabaseTest, FileThatCannotBeOpenedStopsWithAnErrorAndIsLeftAlone)
{
    struct Case
    {
        const char* Name;
        std::function<void(FaultyVfs& vfs, const std::filesystem::path& file)> Fault;
        const char* Reason;
    };
    const Case cases[] = {
        {"cannot be opened", [](FaultyVfs& vfs, const auto&) { vfs.OpenError = SQLITE_CANTOPEN; }, "unable to open"},
        {"I/O error on open", [](FaultyVfs& vfs, const auto&) { vfs.OpenError = SQLITE_IOERR; }, "disk I/O error"},
        {"I/O error on read", [](FaultyVfs& vfs, const auto&) { vfs.ReadError = SQLITE_IOERR_READ; }, "disk I/O error"},
        {"read-only disk", [](FaultyVfs& vfs, const auto&) { vfs.OpenReadOnly = true; }, "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SettingTestFolder folder;
        {
            SettingStore store(folder.Open());
            store.SetString("GameSave.Save_1", "entry");
            store.SaveAndWait();
        }
        std::string before = readBytes(folder.StoreFile());
        {
            FaultyVfs vfs(folder.Path().string());
            c.Fault(vfs, folder.StoreFile());
            LogCapture log;
            try {
                SettingsDatabase database(folder.StoreFile());
                ADD_FAILURE() << "the store opened";
            } catch (const SettingsLockedError& e) {
                ADD_FAILURE() << "reported as in use: " << e.what();
            } catch (const std::runtime_error& e) {
                std::string message = e.what();
                EXPECT_NE(message.find(folder.StoreFile().string()), std::string::npos) << message;
                EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
            }
            EXPECT_FALSE(log.Contains(LogType::Error, "moved aside"));
        }
        EXPECT_EQ(corruptNames(folder.Path()), std::vector<std::string>{});
        EXPECT_TRUE(readBytes(folder.StoreFile()) == before) << "the file was changed";
        // Once the fault is gone the saves are all there.
        SettingStore store(folder.Open());
        EXPECT_EQ(store.GetString("GameSave.Save_1"), "entry");
    }

    // A folder where the file should be: reported with the system's reason, and kept as it is.
    std::filesystem::create_directory(m_Folder.StoreFile());
    replaceBytes(m_Folder.StoreFile() / "keep.txt", "x");
    try {
        SettingsDatabase database(m_Folder.StoreFile());
        ADD_FAILURE() << "a folder opened as a store";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(m_Folder.StoreFile().string()), std::string::npos) << message;
        EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder.StoreFile()));
    EXPECT_EQ(readBytes(m_Folder.StoreFile() / "keep.txt"), "x");
    EXPECT_EQ(corruptNames(m_Folder.Path()), std::vector<std::string>{});
}

// Page data of the log's frame `frame` (1-based), with the default 4 KiB pages.
std::streamoff walPageAt(int frame)
{
    return 32 + static_cast<std::streamoff>(frame - 1) * (24 + 4096) + 24;
}

// A log SQLite cannot apply drops every save in it without a word; the store must be kept aside
// and reported instead, the log with it. A log whose last transaction a crash cut short is normal
// and opens with the saves before it.
TEST_F(SettingsDatabaseTest, LogThatCannotBeAppliedIsKeptAsideWithTheStore)
{
    struct Case
    {
        const char* Name;
        std::function<void(const std::filesystem::path& wal)> Damage;
        bool Lost;
    };
    const Case cases[] = {
        {"damaged first frame", [](const auto& wal) { patchBytes(wal, std::string(16, '\x5a'), walPageAt(1) + 100); },
         true},
        {"damaged header", [](const auto& wal) { patchBytes(wal, "\x01\x02", 17); }, true},
        {"last transaction cut short",
         [](const auto& wal) { std::filesystem::resize_file(wal, std::filesystem::file_size(wal) - 1000); }, false},
        {"last frame torn",
         [](const auto& wal) {
             auto size = static_cast<std::streamoff>(std::filesystem::file_size(wal));
             patchBytes(wal, std::string(2000, '\x5a'), size - 2000);
         },
         false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SettingTestFolder folder;
        saveTwiceAndCrash(folder);
        auto wal = folder.StoreFile().string() + "-wal";
        c.Damage(wal);
        std::string damagedStore = readBytes(folder.StoreFile());
        std::string damagedLog = readBytes(wal);

        LogCapture log;
        SettingStore store(folder.Open());
        auto aside = store.Database()->MovedAsideTo();
        if (!c.Lost) {
            EXPECT_TRUE(aside.empty()) << aside;
            EXPECT_EQ(store.GetString("first"), std::string(3000, '1'));
            EXPECT_FALSE(store.HasSetting("second"));
            continue;
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(readBytes(aside) == damagedStore);
        EXPECT_TRUE(readBytes(aside.string() + "-wal") == damagedLog) << "the log was not kept with the store";
        EXPECT_TRUE(log.Contains(LogType::Error, folder.StoreFile().string()));
        EXPECT_TRUE(log.Contains(LogType::Error, "write-ahead log"));
        EXPECT_TRUE(log.Contains(LogType::Error, aside.string()));
        // The player is told the file moved aside still opens with the older saves in it.
        EXPECT_TRUE(store.Database()->MovedAsideLogOnly());
        EXPECT_TRUE(log.Contains(LogType::Error, "The file moved aside still opens, with the older saves in it"));
        EXPECT_TRUE(log.Contains(LogType::Error, aside.string() + "-wal"));
        EXPECT_EQ(store.Count(), 0u);
        store.SetString("fresh", "1");
        store.SaveAndWait();
    }
}

// The saves the file held before the damaged log are there when the file moved aside is opened.
TEST_F(SettingsDatabaseTest, AStoreKeptAsideForItsLogStillOpensWithTheOlderSaves)
{
    {
        // Closed in order: the log is folded into the file.
        SettingStore store(m_Folder.Open());
        store.SetString("older", "kept");
        store.SaveAndWait();
    }
    saveTwiceAndCrash(m_Folder);
    patchBytes(m_Folder.StoreFile().string() + "-wal", std::string(16, '\x5a'), walPageAt(1) + 100);
    SettingStore store(m_Folder.Open());
    const auto aside = store.Database()->MovedAsideTo();
    ASSERT_FALSE(aside.empty());
    // A copy, since SQLite writes to a file it opens.
    const auto copy = m_Folder.Path() / "copy.db";
    std::filesystem::copy_file(aside, copy);
    std::filesystem::copy_file(aside.string() + "-wal", copy.string() + "-wal");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'older'", -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))), "kept");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SettingsDatabaseTest, SecondCopyOnTheSameFileGetsAClearErrorAndChangesNothing)
{
    {
        SettingStore store(m_Folder.Open());
        store.SetString("k", "v");
        store.SaveAndWait();
        try {
            SettingsDatabase second(m_Folder.StoreFile());
            FAIL() << "a second store opened a file in use";
        } catch (const SettingsLockedError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(m_Folder.StoreFile().string()), std::string::npos) << message;
            EXPECT_NE(message.find("another running copy"), std::string::npos) << message;
            EXPECT_NE(message.find(std::to_string(::getpid())), std::string::npos) << message;
        }
        // The first store is untouched and keeps working.
        EXPECT_EQ(store.GetString("k"), "v");
        EXPECT_TRUE(std::filesystem::exists(m_Folder.StoreFile()));
        store.SetString("k", "w");
        store.SaveAndWait();

        // Another process is refused the same way.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 1;
            try {
                SettingsDatabase other(m_Folder.StoreFile());
            } catch (const SettingsLockedError&) {
                code = 0;
            } catch (...) {
                code = 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Once the first copy is closed the file opens again.
    SettingStore again(m_Folder.Open());
    EXPECT_EQ(again.GetString("k"), "w");
}

TEST_F(SettingsDatabaseTest, PreferencesAndSettingsAreApart)
{
    {
        auto database = m_Folder.Open();
        SettingStore settings(database);
        PlayerPrefs prefs(database);
        settings.SetString("Pref_Login_Token", "setting");
        prefs.SetString("Pref_Login_Token", "token");
        prefs.SetInt("Pref_Level", 12);
        prefs.SetFloat("Pref_Speed", 1.25f);
        EXPECT_EQ(settings.GetString("Pref_Login_Token"), "setting");
        EXPECT_EQ(prefs.GetString("Pref_Login_Token"), "token");
        EXPECT_EQ(settings.Count(), 1u);
        EXPECT_FALSE(settings.HasSetting("Pref_Level"));

        settings.RemoveAllSettings();
        EXPECT_EQ(prefs.GetString("Pref_Login_Token"), "token");
        settings.SetString("Setting.MusicMuted", "true");
        prefs.DeleteKey("Pref_Level");
        EXPECT_FALSE(prefs.HasKey("Pref_Level"));
        EXPECT_EQ(prefs.GetInt("Pref_Level", 5), 5);
        // Each store saves its own changes only.
        settings.SaveAndWait();
        EXPECT_TRUE(database->HasUnsavedChanges(SettingTable::PlayerPrefs));
        prefs.SaveAndWait();
        prefs.SetString("unsaved", "x");
    }
    auto database = m_Folder.Open();
    SettingStore settings(database);
    PlayerPrefs prefs(database);
    EXPECT_EQ(settings.GetAllSettingNames(), std::vector<std::string>{"Setting.MusicMuted"});
    EXPECT_EQ(prefs.GetString("Pref_Login_Token"), "token");
    EXPECT_EQ(prefs.GetFloat("Pref_Speed"), 1.25f);
    EXPECT_FALSE(prefs.HasKey("Pref_Level"));
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Pref_Login_Token"));
    EXPECT_TRUE(settings.HasSetting("Setting.MusicMuted"));
}

} // namespace
