// The store's file: WAL mode, its folder, corrupt files moved aside, the lock against a second
// running copy, and the preference store kept apart from the settings.
#include "Platform/Framework/Setting/SettingsDatabase.h"
#include "Platform/Framework/Setting/PlayerPrefs.h"
#include "Platform/Framework/Setting/SettingStore.h"

#include "Platform/Core/Log.h"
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
        store.Save();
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
        {"a folder in its place", [](const auto& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SettingTestFolder folder;
        {
            SettingStore store(folder.Open());
            for (int i = 0; i < 200; ++i) {
                store.SetString("key." + std::to_string(i), std::string(100, 'v'));
            }
            store.Save();
        }
        c.Damage(folder.StoreFile());
        bool isFolder = std::filesystem::is_directory(folder.StoreFile());
        std::string damaged = isFolder ? std::string() : readBytes(folder.StoreFile());

        LogCapture log;
        auto database = folder.Open();
        auto aside = database->MovedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), folder.Path());
        EXPECT_EQ(aside.filename().string().rfind("settings.db.corrupt-", 0), 0u) << aside;
        // Kept whole, not wiped.
        if (isFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(aside));
        } else {
            EXPECT_TRUE(readBytes(aside) == damaged) << "the file moved aside differs from the damaged one";
        }
        EXPECT_TRUE(log.Contains(LogType::Error, folder.StoreFile().string()));
        EXPECT_TRUE(log.Contains(LogType::Error, aside.string()));

        // A clean store that works and stays.
        {
            SettingStore store(std::move(database));
            EXPECT_EQ(store.Count(), 0u);
            store.SetString("fresh", "1");
            store.Save();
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

TEST_F(SettingsDatabaseTest, SecondCopyOnTheSameFileGetsAClearErrorAndChangesNothing)
{
    {
        SettingStore store(m_Folder.Open());
        store.SetString("k", "v");
        store.Save();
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
        store.Save();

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
        settings.Save();
        EXPECT_TRUE(database->HasUnsavedChanges(SettingTable::PlayerPrefs));
        prefs.Save();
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
