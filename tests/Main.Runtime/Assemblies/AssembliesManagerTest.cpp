// The assembly version manager against the in-process resource server: the list format and its
// signature, the comparer and the download set, checked downloads with retries, bounded gzip and
// slices, and hostile lists that write and load nothing.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../Support/ResourceTestServer.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Assemblies/AssembliesManager.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zlib.h>

using namespace Main::Runtime;
using LauncherTests::ReplyMode;
using LauncherTests::ResourceTestServer;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> gzip(const std::string& s)
{
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&zs, s.size()) + 64);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    zs.avail_in = static_cast<uInt>(s.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

int32_t crcOf(const std::vector<uint8_t>& b)
{
    return static_cast<int32_t>(
        static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), b.data(), static_cast<uInt>(b.size()))));
}

std::string str(const std::vector<uint8_t>& b)
{
    return std::string(b.begin(), b.end());
}

// An Ed25519 key pair: the private half in PEM (the tool's input), the public half as the
// installation's setting.
struct KeyPair
{
    std::string PrivatePem;
    std::string PublicBase64;
    KeyPair()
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
        PrivatePem.assign(data, static_cast<size_t>(n));
        BIO_free(bio);
        unsigned char raw[32];
        size_t len = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &len);
        std::string b64(64, '\0');
        int m = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), raw, static_cast<int>(len));
        b64.resize(static_cast<size_t>(m));
        PublicBase64 = b64;
        EVP_PKEY_free(key);
    }
};

struct Module
{
    std::string Name;
    std::string Plain;
    std::string Group = "BaseAssets";
    int32_t Hash = 11;
    std::vector<uint8_t> Compressed() const { return gzip(Plain); }
    nlohmann::json Json() const
    {
        auto c = Compressed();
        return {{"Name", Name},
                {"PathRoot", "Hotfix"},
                {"GroupName", Group},
                {"HashCode", Hash},
                {"Length", static_cast<int64_t>(Plain.size())},
                {"CompressedHashCode", crcOf(c)},
                {"CompressedLength", static_cast<int64_t>(c.size())},
                {"IsLoadReadOnly", true},
                {"Sha256", AssembliesManager::Sha256Hex(c)}};
    }
};

std::string listText(const nlohmann::json& entries, const nlohmann::json& slices, const std::string& signingPem)
{
    std::string text = entries.dump() + AssemblyFileData::GetSeparator() + slices.dump();
    if (!signingPem.empty()) {
        text += AssemblyFileData::GetSeparator() + AssembliesManager::SignText(text, signingPem);
    }
    return text;
}

nlohmann::json entries(const std::vector<Module>& modules)
{
    nlohmann::json j = nlohmann::json::array();
    for (const auto& m : modules) {
        j.push_back(m.Json());
    }
    return j;
}

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AssembliesManagerTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Core::AppPaths::SetReadOnlyDataDir(Dir() / "share");
        Platform::Framework::FrameworkRoot::Create();
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>()->SetTimeout(1.0f);
        Server.Start();
        ResourceTestServer::ConfigureSettings(Server.BaseUrl());
        auto kavrix = std::make_shared<ZarnKavrixSettings>();
        kavrix->AssemblyListPublicKey = Keys.PublicBase64;
        kavrix->HotUpdateAssemblies = {{"BaseAssets", "A.dll"}, {"BaseAssets", "B.dll"}};
        ZarnSettingsUtils::SetKavrixSettings(kavrix);
        Manager = std::make_unique<AssembliesManager>();
    }
    void TearDown() override
    {
        Manager.reset();
        Server.Stop();
        ZarnSettingsUtils::SetGlobalSettings(nullptr);
        ZarnSettingsUtils::SetKavrixSettings(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        FrameworkTest::TearDown();
    }
    void Package(const std::vector<Module>& modules, const nlohmann::json& slices = nlohmann::json::array())
    {
        Write("share/KavrixAssemblies/AssembliesVersion.dat", listText(entries(modules), slices, ""));
        for (const auto& m : modules) {
            Write("share/KavrixAssemblies/Hotfix/" + m.Name + "." + std::to_string(m.Hash) + ".bytes",
                  str(m.Compressed()));
        }
    }
    void Publish(const std::string& text, const std::vector<Module>& modules)
    {
        Write("data/KavrixAssemblies/AssembliesVersion.dat", text);
        for (const auto& m : modules) {
            Server.Put("KavrixAssemblies/Hotfix/" + m.Name + "." + std::to_string(m.Hash) + ".bytes",
                       str(m.Compressed()));
        }
    }
    std::optional<CheckVersionListResult> CheckLists()
    {
        std::optional<CheckVersionListResult> result;
        Manager->CheckVersionList([&](CheckVersionListResult r) { result = r; });
        EXPECT_TRUE(FrameworkTests::RunFramesUntil([&] { return result.has_value(); }, 5.0));
        return result;
    }
    std::pair<int32_t, int64_t> Check()
    {
        std::pair<int32_t, int64_t> counts{-1, -1};
        Manager->CheckAssemblies("BaseAssets", [&](int32_t n, int64_t b) { counts = {n, b}; });
        return counts;
    }
    // The update and, when it succeeded, its commit, as the launcher runs them.
    std::optional<bool> Update()
    {
        std::optional<bool> result;
        Manager->UpdateAssemblies("BaseAssets", [&](const std::string&, bool ok) { result = ok; });
        FrameworkTests::RunFramesUntil([&] { return result.has_value(); }, 10.0);
        if (result == true) {
            std::string error;
            EXPECT_TRUE(Manager->CommitUpdate(error)) << error;
        }
        return result;
    }
    fs::path Downloaded() const { return Dir() / "data/KavrixAssemblies/Hotfix"; }

    KeyPair Keys;
    ResourceTestServer Server;
    std::unique_ptr<AssembliesManager> Manager;
};

TEST_F(AssembliesManagerTest, TheListIsSplitAtTheSeparatorAndParsed)
{
    const Module a{"A.dll", "alpha"};
    const std::string sep = AssemblyFileData::GetSeparator();
    auto list = AssembliesManager::ParseAssembliesVersion("\xEF\xBB\xBF" + entries({a}).dump() + sep +
                                                              R"([{"Name":"m","StartPosition":0,"EndPosition":9}])" +
                                                              sep + "sig" + sep + "ignored",
                                                          "l");
    ASSERT_EQ(list.Assemblies.size(), 1u);
    EXPECT_EQ(list.Assemblies[0]->Name, "A.dll");
    EXPECT_EQ(list.Assemblies[0]->PathRoot, "Hotfix");
    EXPECT_EQ(list.Assemblies[0]->Length, 5);
    ASSERT_EQ(list.FileDatas.size(), 1u);
    EXPECT_EQ(list.FileDatas[0].EndPosition, 9);
    EXPECT_EQ(list.Signature, "sig");
    EXPECT_EQ(list.SignedText, entries({a}).dump() + sep + R"([{"Name":"m","StartPosition":0,"EndPosition":9}])");

    auto with = [&](const std::string& key, const nlohmann::json& value) {
        auto j = a.Json();
        j[key] = value;
        return nlohmann::json::array({j}).dump() + sep + "[]";
    };
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"one part", entries({a}).dump()},
        {"separator without line feeds", entries({a}).dump() + "---------------------" + "[]"},
        {"not json", "[{" + sep + "[]"},
        {"traversal name", with("Name", "../../evil.dll")},
        {"separator in name", with("Name", "a/b.dll")},
        {"path root of two segments", with("PathRoot", "Hotfix/../..")},
        {"path root dot dot", with("PathRoot", "..")},
        {"huge length", with("Length", int64_t{1} << 40)},
        {"negative compressed length", with("CompressedLength", -1)},
        {"inverted slice", entries({a}).dump() + sep + R"([{"Name":"m","StartPosition":9,"EndPosition":3}])"},
        {"negative slice", entries({a}).dump() + sep + R"([{"Name":"m","StartPosition":-1,"EndPosition":3}])"},
    };
    for (const auto& [what, text] : bad) {
        EXPECT_THROW(AssembliesManager::ParseAssembliesVersion(text, "list"), AssemblyListError) << what;
    }
}

TEST_F(AssembliesManagerTest, DecompressionIsCappedAndSlicesStayInside)
{
    const std::string plain(150, 'x');
    auto bytes = AssembliesManager::Decompress(gzip(plain), 150, "m");
    EXPECT_EQ(str(bytes), plain);
    // A bomb: 64 MiB of zeros in a few kilobytes, listed as 1000 bytes.
    const auto bomb = gzip(std::string(64u << 20, '\0'));
    EXPECT_LT(bomb.size(), 100000u);
    EXPECT_THROW(AssembliesManager::Decompress(bomb, 1000, "bomb"), AssemblyListError);
    EXPECT_THROW(AssembliesManager::Decompress(gzip(plain), 149, "m"), AssemblyListError);
    auto cut = gzip(plain);
    cut.resize(cut.size() / 2);
    EXPECT_THROW(AssembliesManager::Decompress(cut, 1000, "cut"), AssemblyListError);

    EXPECT_EQ(AssembliesManager::Slice(bytes, {"a", 0, 99}).size(), 100u);
    EXPECT_EQ(AssembliesManager::Slice(bytes, {"b", 100, 149}).size(), 50u);
    EXPECT_THROW(AssembliesManager::Slice(bytes, {"c", 100, 150}), AssemblyListError);
    EXPECT_THROW(AssembliesManager::Slice(bytes, {"d", 5, 4}), AssemblyListError);
}

TEST_F(AssembliesManagerTest, ListsEqualEntryByEntryNeedNothing)
{
    const Module a{"A.dll", "alpha"}, b{"B.dll", "beta"};
    Package({a, b});
    Publish(listText(entries({a, b}), nlohmann::json::array(), Keys.PrivatePem), {});
    EXPECT_EQ(CheckLists(), CheckVersionListResult::Updated);
    EXPECT_EQ(Check(), (std::pair<int32_t, int64_t>{0, 0}));
    // Another order: the lists differ, but each entry is still current in the package.
    Manager = std::make_unique<AssembliesManager>();
    Publish(listText(entries({b, a}), nlohmann::json::array(), Keys.PrivatePem), {});
    EXPECT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    EXPECT_EQ(Check(), (std::pair<int32_t, int64_t>{0, 0}));
    EXPECT_TRUE(Manager->FindAssemblyInfoByName("A.dll")->IsLoadReadOnly);
}

TEST_F(AssembliesManagerTest, ChangedModulesAreDownloadedCheckedAndLoaded)
{
    const Module a{"A.dll", "alpha"}, b{"B.dll", "beta"};
    Module a2{"A.dll", std::string(5000, 'A'), "BaseAssets", 12};
    Module b2{"B.dll", "beta two", "BaseAssets", 13};
    Module other{"C.dll", "other group", "Other", 14};
    Package({a, b});
    Publish(listText(entries({a2, b2, other}), nlohmann::json::array(), Keys.PrivatePem), {a2, b2, other});
    // B's new copy is already in the read-write folder.
    Write("data/KavrixAssemblies/Hotfix/B.dll.bytes", str(b2.Compressed()));
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    EXPECT_EQ(Check(), (std::pair<int32_t, int64_t>{1, static_cast<int64_t>(a2.Compressed().size())}));
    ASSERT_EQ(Update(), true) << Manager->LastError();
    EXPECT_EQ(slurp(Downloaded() / "A.dll.bytes"), str(a2.Compressed()));
    EXPECT_FALSE(fs::exists(Downloaded() / "C.dll.bytes"));

    std::vector<std::pair<std::string, std::vector<uint8_t>>> loaded;
    bool done = false;
    Manager->LoadHotUpdateAssembliesByGroupName("BaseAssets", [&](const auto& m) {
        loaded = m;
        done = true;
    });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return done; }, 5.0));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].first, "A.dll");
    EXPECT_EQ(str(loaded[0].second), a2.Plain);
    EXPECT_EQ(str(loaded[1].second), b2.Plain);
}

TEST_F(AssembliesManagerTest, ACompressedLengthOfZeroCountsOneByte)
{
    Module a{"A.dll", "alpha", "BaseAssets", 12};
    auto j = a.Json();
    j["CompressedLength"] = 0;
    Publish(listText(nlohmann::json::array({j}), nlohmann::json::array(), Keys.PrivatePem), {});
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    EXPECT_EQ(Check(), (std::pair<int32_t, int64_t>{1, 1}));
}

TEST_F(AssembliesManagerTest, BadDownloadsAreRetriedThenRefusedAndDeleted)
{
    const Module a{"A.dll", std::string(3000, 'A'), "BaseAssets", 12};
    const std::string remote = "KavrixAssemblies/Hotfix/A.dll.12.bytes";
    struct Case
    {
        const char* What;
        std::function<void(ResourceTestServer&)> Arrange;
        bool Ok;
        int Requests;
    };
    const std::vector<Case> cases = {
        {"two failures then success", [&](ResourceTestServer& s) { s.SetMode(remote, ReplyMode::Fail500, 2); }, true,
         3},
        {"always 404", [&](ResourceTestServer& s) { s.SetMode(remote, ReplyMode::NotFound); }, false, 4},
        {"other bytes of the same length",
         [&](ResourceTestServer& s) {
             auto c = a.Compressed();
             c.back() ^= 0x5a;
             s.Put(remote, str(c));
         },
         false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(Dir() / "data");
        Manager = std::make_unique<AssembliesManager>();
        ResourceTestServer server;
        server.Start();
        ResourceTestServer::ConfigureSettings(server.BaseUrl());
        server.Put(remote, str(a.Compressed()));
        c.Arrange(server);
        Write("data/KavrixAssemblies/AssembliesVersion.dat",
              listText(entries({a}), nlohmann::json::array(), Keys.PrivatePem));
        ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
        Check();
        EXPECT_EQ(Update(), c.Ok) << Manager->LastError();
        EXPECT_EQ(server.Requests(remote), c.Requests);
        EXPECT_EQ(fs::exists(Downloaded() / "A.dll.bytes"), c.Ok);
        server.Stop();
    }
}

TEST_F(AssembliesManagerTest, ABombWithTheRightDigestsIsRefused)
{
    // The list's digests match the served file, but it decompresses past its listed length.
    Module bomb{"A.dll", std::string(8u << 20, '\0'), "BaseAssets", 12};
    auto j = bomb.Json();
    j["Length"] = 1000;
    Publish(listText(nlohmann::json::array({j}), nlohmann::json::array(), Keys.PrivatePem), {bomb});
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    Check();
    EXPECT_EQ(Update(), false);
    EXPECT_THAT(Manager->LastError(), HasSubstr("more than the listed 1000 bytes"));
    EXPECT_FALSE(fs::exists(Downloaded() / "A.dll.bytes"));
}

TEST_F(AssembliesManagerTest, UnsignedOrBadlySignedListsAreRefused)
{
    const Module a{"A.dll", "alpha", "BaseAssets", 12};
    const KeyPair stranger;
    std::string tampered;
    {
        auto j = a.Json();
        j["Sha256"] = std::string(64, '0');
        auto signedText = listText(entries({a}), nlohmann::json::array(), Keys.PrivatePem);
        auto sig = signedText.substr(signedText.rfind('\n') + 1);
        tampered = nlohmann::json::array({j}).dump() + AssemblyFileData::GetSeparator() + "[]" +
                   AssemblyFileData::GetSeparator() + sig;
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"unsigned", listText(entries({a}), nlohmann::json::array(), "")},
        {"signed by another key", listText(entries({a}), nlohmann::json::array(), stranger.PrivatePem)},
        {"changed after signing", tampered},
        {"garbage signature",
         entries({a}).dump() + AssemblyFileData::GetSeparator() + "[]" + AssemblyFileData::GetSeparator() + "@@@@"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        Manager = std::make_unique<AssembliesManager>();
        Publish(text, {a});
        ASSERT_EQ(CheckLists(), CheckVersionListResult::Error);
        EXPECT_THAT(Manager->LastError(), HasSubstr("is invalid"));
        EXPECT_TRUE(Manager->IsLoadReadOnlyVersion());
        EXPECT_FALSE(Manager->FindAssemblyInfoByName("A.dll"));
        EXPECT_EQ(Check(), (std::pair<int32_t, int64_t>{0, 0}));
        EXPECT_EQ(Update(), true);
        EXPECT_FALSE(fs::exists(Downloaded()));
    }
    // Without a key in the installation, even a well-signed list is refused.
    ZarnSettingsUtils::KavrixSettings()->AssemblyListPublicKey.clear();
    Manager = std::make_unique<AssembliesManager>();
    Publish(listText(entries({a}), nlohmann::json::array(), Keys.PrivatePem), {a});
    EXPECT_EQ(CheckLists(), CheckVersionListResult::Error);
}

TEST_F(AssembliesManagerTest, MetadataSlicesComeFromTheMergedFile)
{
    std::string merged(150, '\0');
    for (size_t i = 0; i < merged.size(); ++i) {
        merged[i] = static_cast<char>(i);
    }
    Module m{"Merged.dll", merged, "BaseAssets", 3};
    Package({m}, nlohmann::json::parse(R"([{"Name":"mscorlib.dll","StartPosition":0,"EndPosition":99},
                                          {"Name":"System.dll","StartPosition":100,"EndPosition":149}])"));
    ZarnSettingsUtils::KavrixSettings()->AOTMetaAssemblies = {"System.dll", "Missing.dll", "mscorlib.dll"};
    bool ready = false;
    Manager->InitAssembliesVersion([&] { ready = true; });
    ASSERT_TRUE(ready);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> loaded;
    bool done = false;
    Manager->LoadMetadataForAOTAssembly([&](const auto& out) {
        loaded = out;
        done = true;
    });
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return done; }, 5.0));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].first, "System.dll");
    EXPECT_EQ(loaded[0].second.size(), 50u);
    EXPECT_EQ(loaded[0].second[0], 100);
    EXPECT_EQ(loaded[1].second.size(), 100u);
}

TEST_F(AssembliesManagerTest, TheComponentOwnsAManager)
{
    auto root = Platform::Framework::FrameworkRoot::Create();
    auto component = root->AddComponent<AssembliesComponent>();
    bool done = false;
    component->InitAssembliesVersion([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(component->FindAssemblyInfoByName("A.dll"));
    EXPECT_THROW(component->FindAssemblyFileDataByName("x"), std::runtime_error);
}

} // namespace
