// Table loading over a temporary installation written by tablegen: the basic group and its
// callback, the game group loaded once, characters placed, missing and empty files, and the
// packaged (hashed name) versus downloaded (plain name) copies.
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/LocalizationComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

using namespace HotfixFramework::Runtime;
namespace fs = std::filesystem;

namespace {

// Loads real tables through ConfigComponent from files that tablegen writes afresh for each test.
// The version list held by LubanConfigComponent decides which file is opened and from which
// directory, so tests provoke failures by editing that list or the files it names. The basic group
// comes first and answers through a callback; the game group returns a task and fills in the same
// set of tables. Loads are given two engine frames to finish. Roads are static data of TbPlace, so
// tests that clear them put the earlier content back.
class ConfigComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = fs::temp_directory_path() / ("quorvale-config-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_Dir / "share" / "LubanConfig");
        // The macros are joined to the neighbouring literals, so they must expand to string
        // literals. With packaged names each file carries its hash, and the version list written
        // in the same run records those hashes, so the two match.
        std::string cmd = std::string(QUORVALE_TABLEGEN) + " --schema " QUORVALE_TABLE_SCHEMA " --rows " +
                          QUORVALE_TABLE_FIXTURES + " --roads " QUORVALE_ROAD_FIXTURE " --out " +
                          (m_Dir / "share/LubanConfig/Datas").string() + " --packaged-names --version-list " +
                          (m_Dir / "share/LubanConfig/ConfigVersion.xml").string() + " > /dev/null";
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // half-made tables.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_Dir / "share");
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
        Main::Runtime::ZarnSettingsUtils::SetGlobalSettings(std::make_shared<Main::Runtime::ZarnGlobalSettings>());
        ConfigManager::ResetEditorConfigs();
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        auto root = Platform::Framework::FrameworkRoot::Create();
        luban = root->AddComponent<Main::Runtime::LubanConfigComponent>();
        // The version list has to be in place before any load, because the loader finds its files
        // through it.
        luban->InitConfigVersion(nullptr);
        config = root->AddComponent<ConfigComponent>();
    }
    void TearDown() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Main::Runtime::ZarnSettingsUtils::SetGlobalSettings(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    // Loads the basic group and returns what the callback said.
    std::pair<bool, std::string> LoadBasic()
    {
        // This text survives if the callback never runs, which sets silence apart from a reported
        // failure.
        std::pair<bool, std::string> said{false, "<no call>"};
        int calls = 0;
        // The callback writes to locals of this method by reference, so it has to arrive within
        // the frames run below. The count also catches a second call.
        config->LoadGameBasicConfig([&](bool ok, const std::string& message) {
            said = {ok, message};
            ++calls;
        });
        Platform::Engine::Engine::Run(2);
        EXPECT_EQ(calls, 1);
        return said;
    }
    fs::path Datas() const { return m_Dir / "share/LubanConfig/Datas"; }
    void RemoveFromList(const std::string& file)
    {
        // Edits a copy and hands it back under the same version. The file itself stays on disk:
        // only its entry is gone, which is enough for the loader to miss it.
        auto list = luban->ConfigInfos();
        list.erase(file);
        luban->SetConfigVersionList(list, luban->Version());
    }

    fs::path m_Dir;
    std::shared_ptr<Main::Runtime::LubanConfigComponent> luban;
    std::shared_ptr<ConfigComponent> config;
};

TEST_F(ConfigComponentTest, BasicGroupThenGameGroupOnce)
{
    auto [ok, message] = LoadBasic();
    EXPECT_TRUE(ok);
    EXPECT_EQ(message, "");
    ASSERT_NE(config->Tables(), nullptr);
    EXPECT_NE(config->Tables()->TbSoundConfig, nullptr);
    ASSERT_NE(config->Tables()->TbTexts, nullptr);
    // Item data belongs to the game group and stays null until that group is loaded.
    EXPECT_EQ(config->Tables()->TbItem, nullptr);
    auto& localization =
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::LocalizationComponent>()->Manager();
    const auto& firstText = config->Tables()->TbTexts->DataList().front();
    // Loading the texts also feeds the localization manager: looking up the first record's key
    // gives its En column.
    EXPECT_EQ(localization.GetString(firstText->Key), firstText->En);

    auto game = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    ASSERT_TRUE(game.IsSucceeded()) << (game.IsFaulted() ? "faulted" : "pending");
    EXPECT_TRUE(config->GameConfigLoaded());
    auto& t = *config->Tables();
    EXPECT_NE(t.TbItem, nullptr);
    EXPECT_NE(t.TbEventPlaceTrigger, nullptr);
    // Characters 1 and 4 start at place 10104, in list order; 3's place does not exist.
    auto place = t.TbPlace->GetOrDefault(10104);
    ASSERT_NE(place, nullptr);
    auto& present = place->GetCurCharacters();
    ASSERT_EQ(present.size(), 2u);
    EXPECT_EQ(present[0]->Id, 1);
    EXPECT_EQ(present[1]->Id, 4);

    // Loaded once per process: with every file gone, a second load still completes and places
    // nobody twice.
    fs::remove_all(Datas());
    auto again = config->LoadGameConfig();
    // No frame is run in between: a repeated load returns a task that is already complete.
    EXPECT_TRUE(again.IsSucceeded());
    EXPECT_EQ(place->GetCurCharacters().size(), 2u);
}

// What tabledump prints for a file: its records' ToString, a line each.
std::vector<std::string> tabledump(const fs::path& file)
{
    // The dump lands beside the table it describes, as in "x.bytes.dump", so it shows up in the
    // directory the caller is walking.
    const fs::path out = file.string() + ".dump";
    const std::string cmd = std::string(QUORVALE_TABLEDUMP) + " '" + file.string() + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ConfigComponentTest, TheLoaderAndTabledumpAgreeOnEveryShippedTable)
{
    ASSERT_TRUE(LoadBasic().first);
    auto game = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    ASSERT_TRUE(game.IsSucceeded());
    const auto& t = *config->Tables();
    std::map<std::string, std::vector<std::string>> loaded;
    auto add = [&](const auto& table) {
        // A fatal assertion leaves only this lambda, not the test. A null table then adds no entry
        // to the map, and the count of 22 below stops the test.
        ASSERT_NE(table, nullptr);
        // Dereferencing gives a reference type; decay strips the reference and const so that the
        // static FileName can be named. It becomes the key matched against the files on disk.
        auto& lines = loaded[std::decay_t<decltype(*table)>::FileName];
        for (const auto& record : table->DataList()) {
            lines.push_back(record->ToString());
        }
    };
    add(t.TbSoundConfig), add(t.TbTexts), add(t.TbItem), add(t.TbEvent), add(t.TbCharacter), add(t.TbQuest);
    add(t.TbPlace), add(t.TbCommand), add(t.TbItemGenRule), add(t.TbShopRule), add(t.TbTalkRule);
    add(t.TbCharacterGenRule), add(t.TbCharacterSpecialProp), add(t.TbPlacePurchaseRule), add(t.TbExploreRule);
    add(t.TbEventTimeTrigger), add(t.TbGameSkill), add(t.TbBattleRule), add(t.TbForgeRule), add(t.TbDartRule);
    add(t.TbPlaceChallenge), add(t.TbEventPlaceTrigger);
    ASSERT_EQ(loaded.size(), 22u);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(Datas())) {
        const std::string name = entry.path().filename().string();
        // Skips the ".dump" files that tabledump() creates in this directory during the loop.
        if (entry.path().extension() != ".bytes") {
            continue;
        }
        // Cuts at the first dot, which drops both hash and extension: "tbitem.<hash>.bytes"
        // becomes "tbitem".
        const std::string table = name.substr(0, name.find('.'));
        if (table == cfg::RoadFileName) {
            continue; // no table: the roads it holds are compared where they are loaded
        }
        ++files;
        // Checked before the subscript below, which would otherwise quietly create an empty entry
        // for an unknown table.
        ASSERT_TRUE(loaded.count(table)) << name;
        EXPECT_EQ(tabledump(entry.path()), loaded[table]) << name;
    }
    // With 22 tables loaded and 22 files matched, no loaded table lacks its file and no file lacks
    // its table.
    EXPECT_EQ(files, 22u);
}

TEST_F(ConfigComponentTest, TheRoadFileIsRegisteredWithTheGameTablesOnce)
{
    ASSERT_TRUE(LoadBasic().first);
    // A copy, not a reference: the roads are shared by the whole process, and the next line
    // empties them so that only this load's entries are seen.
    const auto saved = cfg::TbPlace::Roads();
    cfg::TbPlace::Roads().clear();
    auto game = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    ASSERT_TRUE(game.IsSucceeded());
    // The fixture lists 10001-10002 twice; the first entry is the one kept.
    const auto roads = cfg::TbPlace::Roads();
    // Restored before the checks, so a failing assertion below cannot leave the fixture's road
    // behind for other tests.
    cfg::TbPlace::Roads() = saved;
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0].fromId, 10001);
    EXPECT_EQ(roads[0].toId, 10002);
    EXPECT_EQ(roads[0].length, 240.0f);
}

TEST_F(ConfigComponentTest, AMissingOrDamagedRoadFileFailsTheGameLoad)
{
    ASSERT_TRUE(LoadBasic().first);
    const auto saved = cfg::TbPlace::Roads();
    cfg::TbPlace::Roads().clear();
    const std::string file = std::string(cfg::RoadFileName) + ".bytes";
    // The entry supplies the hashed name under which the packaged file lies on disk, so the damage
    // hits the very file the loader opens.
    const auto info = luban->ConfigInfos().at(file);
    // A road file cut short: the count says one road, the bytes hold only its first id.
    std::ofstream(Datas() / (info.NameWithoutExtension + "." + info.HashCode + info.Extension),
                  std::ios::binary | std::ios::trunc)
        << std::string("\x01\x05", 2);
    auto damaged = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    EXPECT_TRUE(damaged.IsFaulted());
    EXPECT_FALSE(config->GameConfigLoaded());
    // The second case takes the file out of the list. The failed load did not count as loaded, so
    // the next call tries again instead of returning at once.
    RemoveFromList(file);
    auto missing = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_FALSE(config->GameConfigLoaded());
    // Neither attempt left a partial road behind, not even the one whose first id could be read.
    EXPECT_TRUE(cfg::TbPlace::Roads().empty());
    cfg::TbPlace::Roads() = saved;
}

TEST_F(ConfigComponentTest, AGameTableMissingFromTheListFailsTheGroupButTheOthersArrive)
{
    LoadBasic();
    RemoveFromList("tbitem.bytes");
    auto game = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    ASSERT_TRUE(game.IsFaulted());
    EXPECT_FALSE(config->GameConfigLoaded());
    // Taken once and used again after the retry, which therefore has to fill this same object
    // rather than replace it.
    auto& t = *config->Tables();
    EXPECT_EQ(t.TbItem, nullptr);
    EXPECT_NE(t.TbPlace, nullptr);
    EXPECT_NE(t.TbEventPlaceTrigger, nullptr);
    // One missing table holds back the placing of characters, even though the places themselves
    // have arrived.
    EXPECT_FALSE(t.TbPlace->GetOrDefault(10104)->curCharacters.has_value()); // nobody placed
    // The next call loads all 20 again once the list is whole.
    luban->InitConfigVersion(nullptr);
    auto retry = config->LoadGameConfig();
    Platform::Engine::Engine::Run(2);
    EXPECT_TRUE(retry.IsSucceeded());
    EXPECT_NE(t.TbItem, nullptr);
}

TEST_F(ConfigComponentTest, ABasicFailureIsReportedThroughTheCallback)
{
    RemoveFromList("tbtexts.bytes");
    auto [ok, message] = LoadBasic();
    EXPECT_FALSE(ok);
    // The message names the missing file, so the callback's receiver can tell which table failed.
    EXPECT_NE(message.find("tbtexts.bytes"), std::string::npos) << message;
    // A failed basic load publishes no tables at all, unlike a failed game load, which keeps those
    // that arrived.
    EXPECT_EQ(config->Tables(), nullptr);
}

TEST_F(ConfigComponentTest, DownloadedCopiesAndDamagedFiles)
{
    // This is a copy, and texts and sounds refer into it. Their changes reach the loader only
    // through SetConfigVersionList further down.
    auto list = luban->ConfigInfos();
    auto& texts = list.at("tbtexts.bytes");
    // The packaged copy goes; the downloaded one under its plain name serves.
    fs::path packaged = Datas() / (texts.NameWithoutExtension + "." + texts.HashCode + texts.Extension);
    fs::create_directories(m_Dir / "data/LubanConfig/Datas");
    fs::copy_file(packaged, m_Dir / "data/LubanConfig/Datas/tbtexts.bytes");
    fs::remove(packaged);
    // Sends the loader to the read-write directory, where the file is looked for without the hash
    // in its name.
    texts.IsLoadReadOnly = false;
    // A zero-byte sound table fails its load (an empty table is the one-byte file 00).
    auto& sounds = list.at("tbsoundconfig.bytes");
    // Opening with trunc and closing at once leaves a file of zero bytes.
    std::ofstream(Datas() / (sounds.NameWithoutExtension + "." + sounds.HashCode + sounds.Extension), std::ios::trunc);
    luban->SetConfigVersionList(list, luban->Version());
    auto [ok, message] = LoadBasic();
    EXPECT_FALSE(ok);
    EXPECT_NE(message.find("tbsoundconfig"), std::string::npos) << message;

    // With the sound table whole again, the downloaded texts copy loads.
    sounds.IsLoadReadOnly = true;
    // Reads the list from disk again, which drops the earlier edits; the switch to the downloaded
    // texts therefore has to be made anew on a fresh copy.
    luban->InitConfigVersion(nullptr);
    auto fixed = luban->ConfigInfos();
    fixed.at("tbtexts.bytes").IsLoadReadOnly = false;
    luban->SetConfigVersionList(fixed, luban->Version());
    // The sound table's file was emptied above; tablegen's copy is rewritten for this part.
    std::string cmd = std::string(QUORVALE_TABLEGEN) + " --schema " QUORVALE_TABLE_SCHEMA " --rows " +
                      QUORVALE_TABLE_FIXTURES + " --out " + Datas().string() + " --packaged-names > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The tablegen run above wrote the packaged texts back as well. Removing them again makes sure
    // that a successful load can only have used the downloaded copy.
    fs::remove(packaged);
    auto second = LoadBasic();
    EXPECT_TRUE(second.first) << second.second;
}

} // namespace
