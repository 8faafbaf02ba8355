// Batches and crashes: a save holds all of a batch or none of it, a store killed in the middle of
// its saves reopens with one whole save, and two threads can write and save at once.
#include "Platform/Framework/Setting/SettingBatch.h"
#include "Platform/Framework/Setting/SettingStore.h"

#include "tests/Platform/Framework/Setting/SettingTestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Platform::Framework;
using Platform::Framework::Testing::SettingTestFolder;

namespace {

class SettingBatchTest : public ::testing::Test
{
protected:
    // The three keys a game save writes, all at generation 0.
    void writeOldSave()
    {
        SettingStore store(m_Folder.Open());
        store.SetString("GameSave.Save_1", "entry-0");
        store.SetString("GameSave", "slots-0");
        store.SetString("LastSaveKey", "Save_1");
        store.SaveAndWait();
    }
    void expectOldSave()
    {
        SettingStore store(m_Folder.Open());
        EXPECT_EQ(store.GetString("GameSave.Save_1"), "entry-0");
        EXPECT_EQ(store.GetString("GameSave"), "slots-0");
        EXPECT_EQ(store.GetString("LastSaveKey"), "Save_1");
        EXPECT_FALSE(store.HasSetting("GameSave.Save_2"));
    }

    SettingTestFolder m_Folder;
};

TEST_F(SettingBatchTest, FailureBetweenTwoWritesOfABatchKeepsTheOldValues)
{
    writeOldSave();
    {
        SettingStore store(m_Folder.Open());
        auto fill = [&] {
            auto batch = store.BeginBatch();
            batch.SetString("GameSave.Save_2", "entry-1");
            batch.SetString("GameSave", "slots-1");
            throw std::runtime_error("the worker failed before the last key");
        };
        EXPECT_THROW(fill(), std::runtime_error);
        EXPECT_EQ(store.GetString("GameSave"), "slots-0");
        EXPECT_FALSE(store.HasSetting("GameSave.Save_2"));
        store.SaveAndWait();
    }
    expectOldSave();
}

TEST_F(SettingBatchTest, ASaveDuringAnOpenBatchHoldsNoneOfIt)
{
    writeOldSave();
    {
        SettingStore store(m_Folder.Open());
        auto batch = store.BeginBatch();
        batch.SetString("GameSave.Save_2", "entry-1");
        batch.SetString("GameSave", "slots-1");
        // The main thread saves (a sound setting, say) while the worker is between two writes.
        store.SetFloat("Setting.MusicVolume", 0.5f);
        store.SaveAndWait();
        batch.SetString("LastSaveKey", "Save_2");
        batch.Commit();
        // Committed: readable at once, but not yet saved, and then the process dies.
        EXPECT_EQ(store.GetString("LastSaveKey"), "Save_2");
        EXPECT_EQ(store.GetString("GameSave"), "slots-1");
        EXPECT_THROW(batch.SetString("late", "x"), std::logic_error);
    }
    expectOldSave();
    SettingStore store(m_Folder.Open());
    EXPECT_EQ(store.GetFloat("Setting.MusicVolume"), 0.5f);
}

TEST_F(SettingBatchTest, CommittedAndSavedBatchIsWholeAfterReopen)
{
    writeOldSave();
    {
        SettingStore store(m_Folder.Open());
        auto batch = store.BeginBatch();
        batch.SetString("GameSave.Save_2", "entry-1");
        batch.SetObjectJson("GameSave", R"(["slots-1"])");
        batch.SetString("LastSaveKey", "Save_2");
        batch.RemoveSetting("GameSave.Save_1");
        EXPECT_EQ(store.GetString("LastSaveKey"), "Save_1");
        batch.Commit();
        store.SaveAndWait();
    }
    SettingStore store(m_Folder.Open());
    EXPECT_EQ(store.GetString("GameSave.Save_2"), "entry-1");
    EXPECT_EQ(store.GetObject<std::vector<std::string>>("GameSave"), std::vector<std::string>{"slots-1"});
    EXPECT_EQ(store.GetString("LastSaveKey"), "Save_2");
    EXPECT_FALSE(store.HasSetting("GameSave.Save_1"));
}

// A real crash: a child process saves generation after generation of the three keys and is killed
// at a random moment, often in the middle of a save. The reopened store must hold one generation
// for all three keys, and at least the last one whose Save had returned.
TEST_F(SettingBatchTest, KilledWhileSavingReopensWithOneWholeSave)
{
    writeOldSave();
    std::mt19937 random(12345);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            try {
                SettingStore store(m_Folder.Open());
                // Large enough that a save takes a while, so the kill often lands inside one.
                const std::string padding(192 * 1024, 'x');
                for (int generation = 1;; ++generation) {
                    std::string tag = std::to_string(round * 1000000 + generation);
                    auto batch = store.BeginBatch();
                    batch.SetString("GameSave.Save_1", "entry-" + tag + padding);
                    batch.SetString("GameSave", "slots-" + tag + padding);
                    batch.SetString("LastSaveKey", "key-" + tag);
                    batch.Commit();
                    store.SaveAndWait();
                    int saved = round * 1000000 + generation;
                    if (::write(reports[1], &saved, sizeof saved) != sizeof saved) {
                        ::_exit(3);
                    }
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(reports[1]);
        int lastSaved = 0;
        ASSERT_EQ(::read(reports[0], &lastSaved, sizeof lastSaved), static_cast<ssize_t>(sizeof lastSaved));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own with " << status;
        for (int saved = 0; ::read(reports[0], &saved, sizeof saved) == sizeof saved;) {
            lastSaved = saved;
        }
        ::close(reports[0]);

        SettingStore store(m_Folder.Open());
        std::string key = store.GetString("LastSaveKey");
        ASSERT_EQ(key.rfind("key-", 0), 0u) << key;
        std::string tag = key.substr(4);
        EXPECT_GE(std::stoi(tag), lastSaved);
        EXPECT_EQ(store.GetString("GameSave.Save_1").substr(0, 6 + tag.size()), "entry-" + tag);
        EXPECT_EQ(store.GetString("GameSave").substr(0, 6 + tag.size()), "slots-" + tag);
    }
}

// A save the disk refuses (here: a file-size limit, in a child process so the limit stays there)
// throws naming the file, leaves the file as it was, and keeps the changes for the next save.
TEST_F(SettingBatchTest, FailedSaveThrowsKeepsTheFileAndKeepsTheChanges)
{
    writeOldSave();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        try {
            SettingStore store(m_Folder.Open());
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            rlimit small = limit;
            small.rlim_cur = 64 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
            auto batch = store.BeginBatch();
            batch.SetString("GameSave.Save_2", std::string(1024 * 1024, 'e'));
            batch.SetString("GameSave", "slots-1");
            batch.SetString("LastSaveKey", "Save_2");
            batch.Commit();
            try {
                store.SaveAndWait();
                code = 10;
            } catch (const std::runtime_error& e) {
                if (std::string(e.what()).find(m_Folder.StoreFile().string()) == std::string::npos) {
                    code = 11;
                }
            }
            if (code == 0 && (!store.HasUnsavedChanges() || store.GetString("LastSaveKey") != "Save_2")) {
                code = 12;
            }
            if (code == 0) {
                // With room again, the kept changes reach the file.
                ::setrlimit(RLIMIT_FSIZE, &limit);
                store.SaveAndWait();
            }
        } catch (...) {
            code = 13;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10: the save did not fail, 11: the error does not name the file, "
                                         "12: the changes were dropped, 13: another error";
    SettingStore store(m_Folder.Open());
    EXPECT_EQ(store.GetString("LastSaveKey"), "Save_2");
    EXPECT_EQ(store.GetString("GameSave.Save_2").size(), 1024u * 1024u);
}

TEST_F(SettingBatchTest, TwoThreadsWriteAndSaveAtOnce)
{
    constexpr int writesPerThread = 500;
    {
        SettingStore store(m_Folder.Open());
        // The save's worker: three-key batches, each followed by a save.
        std::thread worker([&store] {
            for (int i = 0; i < writesPerThread; ++i) {
                auto batch = store.BeginBatch();
                batch.SetInt("worker.entry." + std::to_string(i), i);
                batch.SetInt("worker.slots", i);
                batch.SetInt("worker.last", i);
                batch.Commit();
                if (i % 50 == 49) {
                    // Not waited for: the saves queue up on the store's worker.
                    auto saving = store.Save();
                }
            }
        });
        // The main thread: single settings, reads, and saves of its own.
        for (int i = 0; i < writesPerThread; ++i) {
            store.SetInt("main." + std::to_string(i), -i);
            EXPECT_EQ(store.GetInt("main." + std::to_string(i), 1), -i);
            // The worker's batches land whole: the last-saved key never runs ahead of the slots.
            int last = store.GetInt("worker.last", -1);
            EXPECT_LE(last, store.GetInt("worker.slots", -1));
            if (i % 70 == 0) {
                store.SaveAndWait();
            }
        }
        worker.join();
        store.SaveAndWait();
    }
    SettingStore store(m_Folder.Open());
    EXPECT_EQ(store.Count(), static_cast<std::size_t>(2 * writesPerThread + 2));
    for (int i = 0; i < writesPerThread; ++i) {
        ASSERT_EQ(store.GetInt("main." + std::to_string(i), 1), -i);
        ASSERT_EQ(store.GetInt("worker.entry." + std::to_string(i), -1), i);
    }
    EXPECT_EQ(store.GetInt("worker.last"), writesPerThread - 1);
}

} // namespace
