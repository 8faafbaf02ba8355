// The launcher's settings: shipped defaults, the remote address rule, groups and channels.
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace Main::Runtime;
namespace fs = std::filesystem;

namespace {

class ZarnSettingsUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZarnSettingsUtils::SetGlobalSettings(std::make_shared<ZarnGlobalSettings>());
        ZarnSettingsUtils::SetKavrixSettings(std::make_shared<ZarnKavrixSettings>());
    }
    void TearDown() override
    {
        ZarnSettingsUtils::SetGlobalSettings(nullptr);
        ZarnSettingsUtils::SetKavrixSettings(nullptr);
        ZarnSettingsUtils::SetPathConfig(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
    }
    ZarnGlobalSettings& Global() { return *ZarnSettingsUtils::GlobalSettings(); }
};

TEST_F(ZarnSettingsUtilsTest, TheShippedFilesHoldTheDefaults)
{
    const fs::path dir = QUORVALE_CONTENT_DIR "/Settings";
    std::ifstream g(dir / "ZarnGlobalSettings.json");
    ASSERT_TRUE(g) << dir;
    auto global = ZarnGlobalSettings::FromJson(nlohmann::json::parse(g), "ZarnGlobalSettings.json");
    EXPECT_EQ(global->ToJson(), ZarnGlobalSettings().ToJson());
    std::ifstream k(dir / "ZarnKavrixSettings.json");
    auto kavrix = ZarnKavrixSettings::FromJson(nlohmann::json::parse(k), "ZarnKavrixSettings.json");
    EXPECT_FALSE(kavrix->Enable());
    EXPECT_EQ(kavrix->LogicMainDllName, "HotfixFramework.Runtime.dll");
    EXPECT_EQ(kavrix->HotUpdateAssemblies.size(), 4u);
}

TEST_F(ZarnSettingsUtilsTest, RemoteAddressRule)
{
    auto& area = Global().m_ResourcesArea;
    area.InnerResourceSourceUrl = "http://inner:1";
    area.ExtraResourceSourceUrl = "http://extra:2/";
    area.FormalResourceSourceUrl = "https://formal";
    struct Case
    {
        ServerTypeEnum Type;
        std::string AdminType, AdminCode, File, Expected;
    };
    const Case cases[] = {
        {ServerTypeEnum::None, "Default", "0", "ResourceVersion.txt", "http://inner:1/Default0/Linux/ResourceVersion.txt"},
        {ServerTypeEnum::Intranet, "Default", "0", "a.txt", "http://inner:1/Default0/Linux/a.txt"},
        {ServerTypeEnum::Extranet, "Default", "0", "a.txt", "http://extra:2/Default0/Linux/a.txt"},
        {ServerTypeEnum::Formal, "", "", "a.txt", "https://formal/Linux/a.txt"},
        {ServerTypeEnum::Formal, "", "", "LubanConfig\\Datas\\tbitem.5.bytes",
         "https://formal/Linux/LubanConfig/Datas/tbitem.5.bytes"},
        {ServerTypeEnum::Intranet, "Default", "0", "", "http://inner:1/Default0/Linux"},
    };
    for (const auto& c : cases) {
        area.ServerType = c.Type;
        area.ResAdminType = c.AdminType;
        area.ResAdminCode = c.AdminCode;
        EXPECT_EQ(ZarnSettingsUtils::GetResDownLoadPath(c.File), c.Expected) << c.File;
    }
}

TEST_F(ZarnSettingsUtilsTest, GroupAssembliesMatchTheGroupExactly)
{
    auto k = ZarnSettingsUtils::KavrixSettings();
    k->HotUpdateAssemblies = {{"BaseAssets", "HotfixGamePlay.dll"}, {"Other", "X.dll"}, {"BaseAssets", "HotfixGamePlay.dll"}};
    EXPECT_EQ(ZarnSettingsUtils::GetHotUpdateAssemblies("BaseAssets"),
              (std::vector<std::string>{"HotfixGamePlay.dll", "HotfixGamePlay.dll"}));
    EXPECT_TRUE(ZarnSettingsUtils::GetHotUpdateAssemblies("baseassets").empty());
}

TEST_F(ZarnSettingsUtilsTest, ChannelsFindTheServerInUse)
{
    ZarnSettingsUtils::AddServerChannel("10.0.0.1", 9000, "s1", false, "main");
    ZarnSettingsUtils::AddServerChannel("10.0.0.2", 9001, "s2", true, "main");
    EXPECT_EQ(ZarnSettingsUtils::GetServerIp("main"), "10.0.0.2");
    EXPECT_EQ(ZarnSettingsUtils::GetServerPort("main"), 9001);
    ZarnSettingsUtils::AddServerChannel("10.0.0.9", 9009, "s1", false, "main"); // replaces s1, in use stays
    EXPECT_EQ(ZarnSettingsUtils::GetServerIp("main"), "10.0.0.2");
    EXPECT_EQ(ZarnSettingsUtils::GetServerIp(""), "");
    ZarnSettingsUtils::SetCurUseServerChannel("main");
    EXPECT_EQ(ZarnSettingsUtils::GetServerPort(""), 9001);
    // A later channel of the same name whose servers lack its server in use gives nothing more.
    Global().m_ServerChannelInfos.push_back({"dup", "missing", {{"other", "1.1.1.1", 1}}});
    EXPECT_FALSE(ZarnSettingsUtils::FindServerIpAndPort("dup").has_value());
}

TEST_F(ZarnSettingsUtilsTest, MissingOrBrokenFilesAreReportedAndGiveNone)
{
    const fs::path dir = fs::temp_directory_path() / ("quorvale-settings-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "Settings");
    std::ofstream(dir / "Settings/ZarnKavrixSettings.json") << R"({"m_Enable": "yes"})";
    Platform::Core::AppPaths::SetReadOnlyDataDir(dir);
    ZarnSettingsUtils::SetGlobalSettings(nullptr);
    ZarnSettingsUtils::SetKavrixSettings(nullptr);
    Platform::Core::LogCapture log;
    EXPECT_EQ(ZarnSettingsUtils::GlobalSettings(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error,
                             "没找到 ZarnGlobalSettings asset，自动创建创建一个:Settings/ZarnGlobalSettings."));
    EXPECT_EQ(ZarnSettingsUtils::KavrixSettings(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "setting 'm_Enable' must be true or false"));
    // The address rule still has its defaults to work with.
    EXPECT_EQ(ZarnSettingsUtils::GetResDownLoadPath("a"), "http://127.0.0.1:8600/Default0/Linux/a");
    fs::remove_all(dir);
}

} // namespace
