// Saves on the store's worker: reads and writes go on while a save is written, a failed write puts
// its changes back under the newer ones, both tables go in one transaction, and a process killed
// at any moment of its saves reopens with its last acknowledged save whole.
#include "Platform/Framework/Setting/PlayerPrefs.h"
#include "Platform/Framework/Setting/SettingBatch.h"
#include "Platform/Framework/Setting/SettingStore.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include "tests/Platform/Framework/Setting/FaultyVfs.h"
#include "tests/Platform/Framework/Setting/SettingTestFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <future>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Platform::Framework;
using Platform::Framework::Testing::FaultyVfs;
using Platform::Framework::Testing::SettingTestFolder;

namespace {

constexpr auto g_Both = {SettingTable::Settings, SettingTable::PlayerPrefs};

// The committed value of `key` in `table`, read by a connection of its own, or "<none>".
std::string committedValue(const std::filesystem::path& file, const char* table, const std::string& key)
{
    sqlite3* db = nullptr;
    std::string result = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        std::string sql = std::string("SELECT value FROM ") + table + " WHERE key = ?1";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        } else {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Runs `check` on another thread and fails instead of hanging when it blocks: the store must
// answer while its worker is held in the middle of a save.
void expectPromptly(const std::function<void()>& check, FaultyVfs& vfs)
{
    auto done = std::async(std::launch::async, check);
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the store blocked while a save was being written";
        vfs.ReleaseLogSync(SQLITE_OK);
    }
    done.get();
}

class SettingsDatabaseSaveTest : public ::testing::Test
{
protected:
    SettingTestFolder m_Folder;
};

TEST_F(SettingsDatabaseSaveTest, ASaveInFlightKeepsTheStoreAnsweringAndAFailedOneComesBackUnderNewerChanges)
{
    FaultyVfs vfs(m_Folder.Path().string());
    {
        auto database = m_Folder.Open();
        SettingStore store(database);
        PlayerPrefs prefs(database);
        store.SetString("old", "saved");
        store.SaveAndWait();

        store.SetString("a", "in-flight");
        store.SetString("old", "in-flight");
        prefs.SetString("p", "in-flight");
        vfs.HoldLogSync();
        auto saving = database->Save(g_Both);
        ASSERT_TRUE(vfs.WaitUntilLogSyncHeld()) << "the save never reached its commit";

        // The worker is inside its commit: the store still reads, writes and answers at once.
        expectPromptly(
            [&] {
                EXPECT_FALSE(saving.IsCompleted());
                EXPECT_EQ(store.GetString("a"), "in-flight");
                EXPECT_EQ(store.GetString("old"), "in-flight");
                EXPECT_EQ(prefs.GetString("p"), "in-flight");
                EXPECT_EQ(store.GetAllSettingNames(), (std::vector<std::string>{"a", "old"}));
                EXPECT_TRUE(store.HasUnsavedChanges());
                store.SetString("a", "newer");
                store.SetString("b", "newer-only");
                EXPECT_EQ(store.GetString("a"), "newer");
                EXPECT_EQ(store.Count(), 3u);
            },
            vfs);

        vfs.ReleaseLogSync(SQLITE_IOERR_FSYNC);
        database->WaitForSaves();
        ASSERT_TRUE(saving.IsFaulted());
        try {
            saving.Result();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(m_Folder.StoreFile().string()), std::string::npos) << e.what();
        }
        // Nothing of the failed save is in the file...
        EXPECT_EQ(committedValue(m_Folder.StoreFile(), "settings", "a"), "<none>");
        EXPECT_EQ(committedValue(m_Folder.StoreFile(), "settings", "old"), "saved");
        EXPECT_EQ(committedValue(m_Folder.StoreFile(), "player_prefs", "p"), "<none>");
        // ...and all of it is unsaved again, under the newer writes, which win.
        EXPECT_EQ(store.GetString("a"), "newer");
        EXPECT_EQ(store.GetString("b"), "newer-only");
        EXPECT_EQ(store.GetString("old"), "in-flight");
        EXPECT_EQ(prefs.GetString("p"), "in-flight");
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(database->HasUnsavedChanges(SettingTable::PlayerPrefs));

        // The next save writes everything.
        database->SaveAndWait(g_Both);
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_FALSE(database->HasUnsavedChanges(SettingTable::PlayerPrefs));
    }
    auto database = m_Folder.Open();
    SettingStore store(database);
    PlayerPrefs prefs(database);
    EXPECT_EQ(store.GetString("a"), "newer");
    EXPECT_EQ(store.GetString("b"), "newer-only");
    EXPECT_EQ(store.GetString("old"), "in-flight");
    EXPECT_EQ(prefs.GetString("p"), "in-flight");
}

// One save of both tables is one transaction: one commit, so as many log syncs as a save of one.
TEST_F(SettingsDatabaseSaveTest, BothTablesGoInOneTransaction)
{
    FaultyVfs vfs(m_Folder.Path().string());
    auto database = m_Folder.Open();
    SettingStore store(database);
    PlayerPrefs prefs(database);
    store.SetString("warm-up", "1");
    prefs.SetString("warm-up", "1");
    database->SaveAndWait(g_Both);

    store.SetString("s", "1");
    int before = vfs.LogSyncs();
    database->SaveAndWait({SettingTable::Settings});
    int oneTable = vfs.LogSyncs() - before;

    store.SetString("s", "2");
    prefs.SetString("p", "2");
    before = vfs.LogSyncs();
    database->SaveAndWait(g_Both);
    int bothTables = vfs.LogSyncs() - before;
    EXPECT_GE(oneTable, 1);
    EXPECT_EQ(bothTables, oneTable);
    EXPECT_EQ(committedValue(m_Folder.StoreFile(), "player_prefs", "p"), "2");
}

// Closing the store waits for the saves it started, so a save asked for just before shutdown is
// not lost; changes never saved are dropped, as ever.
TEST_F(SettingsDatabaseSaveTest, ClosingFinishesTheSavesStartedAndDropsTheRest)
{
    {
        SettingStore store(m_Folder.Open());
        store.SetString("never saved", "x");
        store.SaveAndWait();
        store.RemoveSetting("never saved");
        store.Database()->WaitForSaves();
        for (int i = 0; i < 20; ++i) {
            store.SetString("k" + std::to_string(i), std::string(64 * 1024, static_cast<char>('a' + i)));
            auto saving = store.Save();
        }
    }
    {
        SettingStore store(m_Folder.Open());
        EXPECT_EQ(store.Count(), 20u);
        EXPECT_EQ(store.GetString("k19"), std::string(64 * 1024, 't'));
        store.SetString("late", "x");
    }
    SettingStore store(m_Folder.Open());
    EXPECT_FALSE(store.HasSetting("late"));
}

// The log is folded into the file behind the saves, so it does not grow without end over a long
// session and the file itself holds the saves.
TEST_F(SettingsDatabaseSaveTest, TheLogIsFoldedIntoTheFileBehindTheSaves)
{
    SettingStore store(m_Folder.Open());
    for (int i = 0; i < 24; ++i) {
        store.SetString("GameSave.Save_1", std::string(1024 * 1024, static_cast<char>('a' + i)));
        store.SaveAndWait();
    }
    store.Database()->WaitForSaves();
    EXPECT_GT(std::filesystem::file_size(m_Folder.StoreFile()), 1024u * 1024u) << "the log was never folded in";
    EXPECT_LT(std::filesystem::file_size(m_Folder.StoreFile().string() + "-wal"), 21u * 1024u * 1024u);
    EXPECT_EQ(store.GetString("GameSave.Save_1"), std::string(1024 * 1024, 'x'));
}

// A real crash, many times over: a child process saves generation after generation (a three-key
// batch of settings and a preference, saved together) and is killed at a random moment, often
// inside a save. Each time the reopened store holds one whole generation in both tables, at least
// the last one acknowledged through the pipe, and nothing was judged damaged.
TEST_F(SettingsDatabaseSaveTest, KilledAtRandomMomentsReopensWithTheLastAcknowledgedSaveWhole)
{
    std::mt19937 random(20261231);
    int generationSeen = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            try {
                auto database = m_Folder.Open();
                SettingStore store(database);
                PlayerPrefs prefs(database);
                const std::string padding(48 * 1024, 'x');
                for (int generation = (round + 1) * 1000000;; ++generation) {
                    std::string tag = std::to_string(generation);
                    auto batch = store.BeginBatch();
                    batch.SetString("GameSave.Save_1", "entry-" + tag + padding);
                    batch.SetString("GameSave", "slots-" + tag + padding);
                    batch.SetString("LastSaveKey", tag);
                    batch.Commit();
                    prefs.SetString("Pref_Generation", tag);
                    database->SaveAndWait(g_Both);
                    if (::write(reports[1], &generation, sizeof generation) != sizeof generation) {
                        ::_exit(3);
                    }
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(reports[1]);
        int acknowledged = 0;
        ASSERT_EQ(::read(reports[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own with " << status;
        for (int saved = 0; ::read(reports[0], &saved, sizeof saved) == sizeof saved;) {
            acknowledged = saved;
        }
        ::close(reports[0]);

        auto database = m_Folder.Open();
        EXPECT_TRUE(database->MovedAsideTo().empty()) << "a crash was taken for damage";
        SettingStore store(database);
        PlayerPrefs prefs(database);
        std::string tag = store.GetString("LastSaveKey");
        ASSERT_FALSE(tag.empty());
        EXPECT_GE(std::stoi(tag), acknowledged);
        EXPECT_EQ(store.GetString("GameSave.Save_1"), "entry-" + tag + std::string(48 * 1024, 'x'));
        EXPECT_EQ(store.GetString("GameSave"), "slots-" + tag + std::string(48 * 1024, 'x'));
        EXPECT_EQ(prefs.GetString("Pref_Generation"), tag) << "the two tables were saved apart";
        generationSeen = std::stoi(tag);
    }
    EXPECT_GT(generationSeen, 0);
}

} // namespace
