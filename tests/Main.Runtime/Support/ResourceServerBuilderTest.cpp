// The resource-server builder end to end: a tree built from an installation is served by the
// in-process server, and the configuration and assembly managers of an older installation update
// from it, the assembly list's signature checked with the key's public half.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "ResourceTestServer.h"

#include "Main.Runtime/Assemblies/AssembliesManager.h"
#include "Main.Runtime/Config/LubanConfigManager.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Tools/ResourcePack/ResourceServerBuilder.h"
#include "Tools/TableTools/ConfigVersionList.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace Main::Runtime;
using LauncherTests::ResourceTestServer;
namespace fs = std::filesystem;

namespace {

std::string newKeyPem()
{
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ResourceServerBuilderTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The newer installation the server is built from.
        writeTables(Dir() / "new", "2", {{"tbitem", "new items"}, {"tbtexts", "texts"}});
        Write("new/BaseAssets/UI/Form.prefab.json", "{}");
        Write("module/HotfixGamePlay.so", std::string(4000, 'M'));
        Write("module/mscorlib.meta", std::string(120, 'a'));
        Options.Installation = Dir() / "new";
        Options.Output = Dir() / "server";
        Options.SigningKeyPem = newKeyPem();
        Options.Modules = {{"HotfixGamePlay.dll", Dir() / "module/HotfixGamePlay.so"}};
        Options.MetadataFiles = {{"mscorlib.dll", Dir() / "module/mscorlib.meta"}};
    }
    void TearDown() override
    {
        ZarnSettingsUtils::SetGlobalSettings(nullptr);
        ZarnSettingsUtils::SetKavrixSettings(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        FrameworkTest::TearDown();
    }
    void writeTables(const fs::path& share, const std::string& version,
                     const std::vector<std::pair<std::string, std::string>>& tables)
    {
        std::vector<TableTools::ConfigFileEntry> entries;
        for (const auto& [stem, content] : tables) {
            std::vector<uint8_t> bytes(content.begin(), content.end());
            TableTools::ConfigFileEntry e{stem, ".bytes", TableTools::Crc32Signed(bytes), bytes.size()};
            Write(fs::relative(share, Dir()) / "LubanConfig/Datas" / e.PackagedName(), content);
            entries.push_back(e);
        }
        Write(fs::relative(share, Dir()) / "LubanConfig/ConfigVersion.xml",
              TableTools::WriteConfigVersionXml(version, entries));
    }
    ResourcePack::BuildOptions Options;
};

TEST_F(ResourceServerBuilderTest, AnOlderInstallationUpdatesFromTheBuiltTree)
{
    auto built = ResourcePack::BuildResourceServer(Options);
    EXPECT_EQ(built.PlatformFolder, Dir() / "server/Default0/Linux");
    EXPECT_EQ(built.TableFiles, 2);
    EXPECT_EQ(built.ResourceFiles, 1);
    EXPECT_EQ(built.Modules, 2);
    const fs::path tree = built.PlatformFolder;
    for (const char* f :
         {"ResourceVersion.txt", "LubanConfig/ConfigVersion.xml", "KavrixAssemblies/AssembliesVersion.dat",
          "GameResourceVersion.json", "BaseAssets/UI/Form.prefab.json"}) {
        EXPECT_TRUE(fs::exists(tree / f)) << f;
    }
    auto info = nlohmann::json::parse(slurp(tree / "ResourceVersion.txt"));
    EXPECT_EQ(info["InternalResourceVersion"], 1);
    EXPECT_EQ(info["VersionListLength"], static_cast<int>(slurp(tree / "GameResourceVersion.json").size()));

    // The older installation, with the server's lists where the version check puts them.
    writeTables(Dir() / "old", "1", {{"tbitem", "old items"}, {"tbtexts", "texts"}});
    Platform::Core::AppPaths::SetReadOnlyDataDir(Dir() / "old");
    for (const char* f : {"LubanConfig/ConfigVersion.xml", "KavrixAssemblies/AssembliesVersion.dat"}) {
        Write(fs::path("data") / f, slurp(tree / f));
    }
    Platform::Framework::FrameworkRoot::Create();
    ResourceTestServer server;
    server.PutTree(tree);
    server.Start();
    ResourceTestServer::ConfigureSettings(server.BaseUrl());
    auto kavrix = std::make_shared<ZarnKavrixSettings>();
    kavrix->AssemblyListPublicKey = ResourcePack::PublicKeyBase64(Options.SigningKeyPem);
    kavrix->HotUpdateAssemblies = {{"BaseAssets", "HotfixGamePlay.dll"}};
    kavrix->AOTMetaAssemblies = {"mscorlib.dll"};
    ZarnSettingsUtils::SetKavrixSettings(kavrix);

    LubanConfigManager config;
    std::optional<CheckVersionListResult> listResult;
    config.CheckVersionList([&](CheckVersionListResult r) { listResult = r; });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return listResult.has_value(); }));
    ASSERT_EQ(listResult, CheckVersionListResult::NeedUpdate) << config.LastError();
    std::pair<int32_t, int64_t> counts;
    config.CheckConfigVersion([&](int32_t n, int64_t b) { counts = {n, b}; });
    EXPECT_EQ(counts, (std::pair<int32_t, int64_t>{1, 1024}));
    std::optional<bool> updated;
    config.UpdateConfigs([&](bool ok, const std::string&) { updated = ok; });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return updated.has_value(); }));
    EXPECT_EQ(updated, true) << config.LastError();
    std::string error;
    ASSERT_TRUE(config.CommitUpdate(error)) << error;
    EXPECT_EQ(slurp(Dir() / "data/LubanConfig/Datas/tbitem.bytes"), "new items");
    EXPECT_TRUE(config.FindConfigInfoByName("tbtexts.bytes")->IsLoadReadOnly);

    AssembliesManager assemblies;
    listResult.reset();
    assemblies.CheckVersionList([&](CheckVersionListResult r) { listResult = r; });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return listResult.has_value(); }));
    ASSERT_EQ(listResult, CheckVersionListResult::NeedUpdate) << assemblies.LastError();
    assemblies.CheckAssemblies("BaseAssets", [&](int32_t n, int64_t b) { counts = {n, b}; });
    EXPECT_EQ(counts.first, 2);
    updated.reset();
    assemblies.UpdateAssemblies("BaseAssets", [&](const std::string&, bool ok) { updated = ok; });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return updated.has_value(); }));
    ASSERT_EQ(updated, true) << assemblies.LastError();
    ASSERT_TRUE(assemblies.CommitUpdate(error)) << error;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> modules, metadata;
    bool loaded = false, sliced = false;
    assemblies.LoadHotUpdateAssembliesByGroupName("BaseAssets", [&](const auto& m) {
        modules = m;
        loaded = true;
    });
    assemblies.LoadMetadataForAOTAssembly([&](const auto& m) {
        metadata = m;
        sliced = true;
    });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return loaded && sliced; }));
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].second, std::vector<uint8_t>(4000, 'M'));
    ASSERT_EQ(metadata.size(), 1u);
    EXPECT_EQ(metadata[0].second, std::vector<uint8_t>(120, 'a'));
    server.Stop();
}

TEST_F(ResourceServerBuilderTest, UnsafeInputsAndAMissingKeyAreRefused)
{
    struct Case
    {
        const char* What;
        std::function<void(ResourcePack::BuildOptions&)> Change;
    };
    const std::vector<Case> cases = {
        {"no key", [](auto& o) { o.SigningKeyPem.clear(); }},
        {"not a key",
         [](auto& o) { o.SigningKeyPem = "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"; }},
        {"traversal module name", [](auto& o) { o.Modules[0].Name = "../evil.dll"; }},
        {"module folder of two parts", [](auto& o) { o.Modules[0].PathRoot = "a/b"; }},
        {"admin folder leaving the root", [](auto& o) { o.Admin = ".."; }},
        {"damaged table file",
         [this](auto&) {
             for (const auto& e : fs::directory_iterator(Dir() / "new/LubanConfig/Datas")) {
                 std::ofstream(e.path(), std::ios::app) << "x";
                 break;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto options = Options;
        c.Change(options);
        EXPECT_THROW(ResourcePack::BuildResourceServer(options), std::runtime_error);
        EXPECT_FALSE(fs::exists(Dir() / "evil.dll"));
        EXPECT_FALSE(fs::exists(Dir() / "server/Default0/Linux"));
    }
}

} // namespace
