// The table loader in the editor resource mode: the generated version list is read on first need
// and kept once a read succeeded, a list that cannot be read fails with the menu hint and the
// reason, and a table the list does not name yields no buffer, so its table fails for missing data.
#include "HotfixFramework.Runtime/Config/ConfigManager.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

using namespace HotfixFramework::Runtime;
namespace fs = std::filesystem;

namespace {

const std::string kMenuHint =
    "请先执行菜单[ZarnTools/IOControls/Generate/GenerateConfig]生成Config表版本文件！,error: ";

std::string failureOf(const Platform::Tasks::Task<std::shared_ptr<cfg::ConfigByteBuffer>>& task)
{
    if (!task.IsFaulted()) {
        return "<not failed>";
    }
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::vector<uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConfigManagerEditorModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = fs::temp_directory_path() / ("quorvale-editor-config-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_Dir / "share");
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_Dir / "share");
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
        Main::Runtime::ZarnSettingsUtils::SetGlobalSettings(std::make_shared<Main::Runtime::ZarnGlobalSettings>());
        ConfigManager::ResetEditorConfigs();
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        Platform::Framework::FrameworkRoot::Create();
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::BaseComponent>()->SetEditorResourceMode(
            true);
        m_Folder = ConfigManager::EditorConfigFolder();
        // The generated tables beside the project: hashed names and their version list.
        const std::string cmd = std::string(QUORVALE_TABLEGEN) + " --schema " QUORVALE_TABLE_SCHEMA " --rows " +
                                QUORVALE_TABLE_FIXTURES + " --out '" + (m_Folder / "Datas").string() +
                                "' --packaged-names --version-list '" + List().string() + "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        m_GoodList = bytesOf(List());
    }
    void TearDown() override
    {
        ConfigManager::ResetEditorConfigs();
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Main::Runtime::ZarnSettingsUtils::SetGlobalSettings(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    fs::path List() const { return m_Folder / "ConfigVersion.xml"; }
    void WriteList(const std::string& text) const { std::ofstream(List(), std::ios::binary | std::ios::trunc) << text; }
    void RestoreList() const
    {
        std::ofstream out(List(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m_GoodList.data()), static_cast<std::streamsize>(m_GoodList.size()));
    }
    // The file the generated list names for a table.
    fs::path HashedFile(const std::string& table) const
    {
        for (const auto& entry : fs::directory_iterator(m_Folder / "Datas")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(table + ".", 0) == 0 && name != table + ".bytes") {
                return entry.path();
            }
        }
        return {};
    }

    fs::path m_Dir;
    fs::path m_Folder;
    std::vector<uint8_t> m_GoodList;
};

TEST_F(ConfigManagerEditorModeTest, TheGeneratedListIsReadOnceAndKept)
{
    EXPECT_EQ(m_Folder.lexically_normal(), (m_Dir / "LubanTools/GenerateDatas/LubanConfig").lexically_normal());
    auto texts = ConfigManager::ConfigLoader("tbtexts");
    ASSERT_TRUE(texts.IsSucceeded()) << failureOf(texts);
    ASSERT_NE(texts.Result(), nullptr);
    const fs::path hashed = HashedFile("tbtexts");
    ASSERT_FALSE(hashed.empty());
    EXPECT_EQ(texts.Result()->Remaining(), bytesOf(hashed).size());
    EXPECT_EQ(texts.Result()->SourceName(), hashed.string());

    // Kept: with the list gone, the next table is still found through it.
    fs::remove(List());
    auto sounds = ConfigManager::ConfigLoader("tbsoundconfig");
    ASSERT_TRUE(sounds.IsSucceeded()) << failureOf(sounds);
    EXPECT_NE(sounds.Result(), nullptr);
    auto tables = std::make_shared<cfg::Tables>();
    EXPECT_TRUE(tables->LoadGameConfigAsync(&ConfigManager::ConfigLoader).IsSucceeded());
}

TEST_F(ConfigManagerEditorModeTest, AListThatCannotBeReadFailsWithTheMenuHintAndIsNotKept)
{
    fs::remove(List());
    auto missing = ConfigManager::ConfigLoader("tbtexts");
    EXPECT_EQ(failureOf(missing), kMenuHint + "cannot read " + List().string());

    WriteList("<Root><fileversion");
    auto broken = ConfigManager::ConfigLoader("tbtexts");
    const std::string message = failureOf(broken);
    EXPECT_EQ(message.rfind(kMenuHint, 0), 0u) << message;
    EXPECT_NE(message.find(List().string()), std::string::npos) << "the parse error names the list: " << message;

    // Nothing was kept, so the repaired list is read at the next load.
    RestoreList();
    auto repaired = ConfigManager::ConfigLoader("tbtexts");
    ASSERT_TRUE(repaired.IsSucceeded()) << failureOf(repaired);
    EXPECT_NE(repaired.Result(), nullptr);
}

TEST_F(ConfigManagerEditorModeTest, ATableTheListDoesNotNameGetsNoBufferAndFailsForMissingData)
{
    // A list without its root element holds no entries: nothing is kept and every table misses.
    WriteList("<Versions/>");
    Platform::Core::LogCapture log;
    auto none = ConfigManager::ConfigLoader("tbtexts");
    ASSERT_TRUE(none.IsSucceeded()) << failureOf(none);
    EXPECT_EQ(none.Result(), nullptr);
    // The "not exists" line is a game message of the logger, which prints those nowhere.
    EXPECT_FALSE(log.Contains(Platform::Core::LogType::Error, "not exists"));

    auto tables = std::make_shared<cfg::Tables>();
    auto basic = tables->LoadBasicConfigAsync(&ConfigManager::ConfigLoader);
    ASSERT_TRUE(basic.IsFaulted());
    try {
        std::rethrow_exception(basic.Exception());
    } catch (const cfg::MissingDataError& e) {
        EXPECT_NE(std::string(e.what()).find("tbsoundconfig.bytes"), std::string::npos) << e.what();
    }
    EXPECT_EQ(tables->TbTexts, nullptr);

    // The empty map was not kept: the real list is read at the next load, and a name it lacks
    // still misses while the others load.
    RestoreList();
    auto items = ConfigManager::ConfigLoader("tbitem");
    ASSERT_TRUE(items.IsSucceeded());
    EXPECT_NE(items.Result(), nullptr);
    auto unknown = ConfigManager::ConfigLoader("TbItem");
    ASSERT_TRUE(unknown.IsSucceeded());
    EXPECT_EQ(unknown.Result(), nullptr) << "the look-up is exact and case-sensitive";
}

TEST_F(ConfigManagerEditorModeTest, TheFolderAndListNamesComeFromTheGlobalSettings)
{
    auto settings = std::make_shared<Main::Runtime::ZarnGlobalSettings>();
    settings->m_ConfigFolderName = "Tables2";
    settings->m_ConfigVersionFileName = "Versions.xml";
    Main::Runtime::ZarnSettingsUtils::SetGlobalSettings(settings);
    ConfigManager::ResetEditorConfigs();
    const fs::path folder = ConfigManager::EditorConfigFolder();
    EXPECT_EQ(folder.lexically_normal(), (m_Dir / "LubanTools/GenerateDatas/Tables2").lexically_normal());

    // The default folder's list is not looked at any more.
    auto missing = ConfigManager::ConfigLoader("tbtexts");
    EXPECT_EQ(failureOf(missing), kMenuHint + "cannot read " + (folder / "Versions.xml").string());

    fs::create_directories(folder);
    fs::rename(m_Folder / "Datas", folder / "Datas");
    fs::rename(List(), folder / "Versions.xml");
    auto texts = ConfigManager::ConfigLoader("tbtexts");
    ASSERT_TRUE(texts.IsSucceeded()) << failureOf(texts);
    ASSERT_NE(texts.Result(), nullptr);
    EXPECT_EQ(fs::path(texts.Result()->SourceName()).parent_path(), folder / "Datas");
}

} // namespace
