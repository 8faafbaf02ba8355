// The configuration version manager against the in-process resource server: the list's parse
// quirks, the update set by CRC-32, downloads with retries and their checks, and hostile lists
// that must write nothing.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../Support/ResourceTestServer.h"

#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Config/LubanConfigManager.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>
#include <zlib.h>

using namespace Main::Runtime;
using LauncherTests::ReplyMode;
using LauncherTests::ResourceTestServer;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Hash codes are compared as signed decimal text. zlib yields an unsigned CRC-32, and the cast to
// int32_t turns a value with the top bit set into a negative number. A hash, and the file name
// built from it, may therefore start with a minus sign.
int32_t crcOf(const std::string& s)
{
    return static_cast<int32_t>(static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()))));
}

// One table file as the tests see it. Only the stem and the content are stored. The name, hash and
// size are derived from them, so the list entry, the packaged copy and the server copy of one File
// agree unless a test breaks one on purpose.
struct File
{
    std::string Stem;
    std::string Content;
    std::string Name() const { return Stem + ".bytes"; }
    std::string Hash() const { return std::to_string(crcOf(Content)); }
    // Rounds up to whole kilobytes: 5 bytes give (5 + 1023) / 1024 = 1, 3000 bytes give 3, and an
    // empty file gives 0.
    std::string Kilobytes() const { return std::to_string((Content.size() + 1023) / 1024); }
    // The element name is a parameter so that a test can vary its letter case; the attributes stay
    // the same.
    std::string Entry(const std::string& element = "fileversion") const
    {
        return "<" + element + " name=\"" + Name() + "\" file=\"" + Name() + "\" hashCode=\"" + Hash() + "\" size=\"" +
               Kilobytes() + "\" nameWithoutExtension=\"" + Stem + "\" extension=\".bytes\"/>";
    }
};

// Files are written in the given order and without any check, so a stem passed twice gives two
// entries with one key.
std::string list(const std::string& version, const std::vector<File>& files)
{
    std::string xml = "<Root version=\"" + version + "\">";
    for (const auto& f : files) {
        xml += f.Entry();
    }
    return xml + "</Root>";
}

// A file that cannot be opened reads as an empty string. Comparing with non-empty content
// therefore also shows that the file exists.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder that was never created counts as empty, because a test that expects no writes may find
// no folder at all. Paths are relative with forward slashes, and sorted because directory
// iteration has no fixed order.
std::vector<std::string> filesUnder(const fs::path& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            out.push_back(fs::relative(e.path(), dir).generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Each test works in the folder given by Dir(): "share" plays the read-only package and "data" the
// read-write folder. A test arranges both with Package and Publish, then calls CheckLists,
// CheckConfigs and Update in that order, as each step builds on what the one before it found.
class LubanConfigManagerTest : public FrameworkTests::FrameworkTest
{
protected:
    // The base fixture goes first because Dir() is used right after it. The server must be started
    // before its address is put into the settings, and the manager is made last, when all it works
    // with is in place.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Core::AppPaths::SetReadOnlyDataDir(Dir() / "share");
        Platform::Framework::FrameworkRoot::Create();
        auto downloads = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>();
        ASSERT_TRUE(downloads);
        // The test with a silent server has to sit through a timeout for each try, so the timeout
        // must be small against the ten seconds that Update waits.
        downloads->SetTimeout(1.0f);
        Server.Start();
        ResourceTestServer::ConfigureSettings(Server.BaseUrl());
        Manager = std::make_unique<LubanConfigManager>();
    }
    // The manager goes first, while the server and the framework are still up. The settings and
    // the read-only folder are process-wide, so they are cleared here to keep them from reaching
    // the next test.
    void TearDown() override
    {
        Manager.reset();
        Server.Stop();
        ZarnSettingsUtils::SetGlobalSettings(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        FrameworkTest::TearDown();
    }
    // Packages `files` under the hashed names with their list.
    void Package(const std::string& version, const std::vector<File>& files)
    {
        Write("share/LubanConfig/ConfigVersion.xml", list(version, files));
        for (const auto& f : files) {
            // Packaged and served files carry the hash in their names, as in stem.hash.bytes,
            // while copies in the read-write folder are plain stem.bytes.
            Write("share/LubanConfig/Datas/" + f.Stem + "." + f.Hash() + ".bytes", f.Content);
        }
    }
    // The downloaded list in the read-write folder (as the version check leaves it) and the
    // files on the server.
    void Publish(const std::string& xml, const std::vector<File>& files)
    {
        // The list is taken as raw text and independently of the files, so a test can publish a
        // malformed list or one that names files the server lacks.
        Write("data/LubanConfig/ConfigVersion.xml", xml);
        for (const auto& f : files) {
            Server.Put("LubanConfig/Datas/" + f.Stem + "." + f.Hash() + ".bytes", f.Content);
        }
    }
    // Frames are run until the callback arrives. After five seconds without it the result stays
    // empty and equals none of the enum values, so the caller's comparison fails as well.
    std::optional<CheckVersionListResult> CheckLists()
    {
        std::optional<CheckVersionListResult> result;
        Manager->CheckVersionList([&](CheckVersionListResult r) { result = r; });
        EXPECT_TRUE(FrameworkTests::RunFramesUntil([&] { return result.has_value(); }, 5.0));
        return result;
    }
    // No frames are run here, so the callback has to come during the call itself. The start value
    // of -1 sets a callback that never ran apart from a real answer of zero files and zero bytes.
    std::pair<int32_t, int64_t> CheckConfigs()
    {
        std::pair<int32_t, int64_t> counts{-1, -1};
        Manager->CheckConfigVersion([&](int32_t n, int64_t bytes) { counts = {n, bytes}; });
        return counts;
    }
    // Three outcomes are kept apart: true, false with the reason in Error, and empty when no
    // answer came in time. Comparing with false therefore does not accept a timeout as a failure
    // report.
    std::optional<bool> Update(double seconds = 10.0)
    {
        std::optional<bool> result;
        Manager->UpdateConfigs([&](bool ok, const std::string& error) {
            result = ok;
            Error = error;
        });
        FrameworkTests::RunFramesUntil([&] { return result.has_value(); }, seconds);
        // Committed when it succeeded, as the launcher does once every kind is fetched.
        if (result == true) {
            std::string commitError;
            EXPECT_TRUE(Manager->CommitUpdate(commitError)) << commitError;
        }
        return result;
    }
    fs::path Datas() const { return Dir() / "data/LubanConfig/Datas"; }

    ResourceTestServer Server;
    std::unique_ptr<LubanConfigManager> Manager;
    // Text handed over by the latest UpdateConfigs callback. Tests check it after a failure and
    // print it when a success was expected.
    std::string Error;
};

TEST_F(LubanConfigManagerTest, TheListsQuirksAreReadAsTheyStand)
{
    const File a{"tba", "alpha"}, b{"tbb", "beta"};
    Package("1", {});
    // The version is whichever attribute comes first; a child differing in case only counts; a
    // repeated key keeps the first entry; other children are skipped.
    File aAgain{"tba", "other content"};
    // The byte order mark in front must not upset the parser. Of the five pieces, tba and tbb
    // remain: the second tba entry repeats a key and "other" is no file entry. Version "7" comes
    // from the attribute zzz, and it differs from the packaged "1", so an update is needed.
    Publish("\xEF\xBB\xBF<Root zzz=\"7\" version=\"1\">" + a.Entry("FileVersion") + b.Entry("FILEVERSION") +
                aAgain.Entry() + "<other name=\"x\"/></Root>",
            {});
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    EXPECT_EQ(Manager->CurrentVersion(), "7");
    EXPECT_FALSE(Manager->IsLoadReadOnlyVersion());
    ASSERT_EQ(Manager->CurrentConfigs().size(), 2u);
    // The repeated entry has other content and so another hash, which makes this line show that
    // the first entry was the one kept.
    EXPECT_EQ(Manager->FindConfigInfoByName("tba.bytes")->HashCode, a.Hash());
    EXPECT_TRUE(Manager->FindConfigInfoByName("tbb.bytes"));
    EXPECT_FALSE(Manager->FindConfigInfoByName("x"));
}

TEST_F(LubanConfigManagerTest, EqualVersionsReadEverythingFromThePackage)
{
    const File a{"tba", "alpha"};
    Package("3", {a});
    // The hash differs from the packaged one although the version is the same. Equal versions
    // settle the matter before any hash is compared, so this difference must have no effect.
    Publish(list("3", {File{"tba", "changed"}}), {});
    EXPECT_EQ(CheckLists(), CheckVersionListResult::Updated);
    EXPECT_EQ(CheckConfigs(), (std::pair<int32_t, int64_t>{0, 0}));
    EXPECT_TRUE(Manager->FindConfigInfoByName("tba.bytes")->IsLoadReadOnly);
    // Updating with nothing to fetch is a success, not an error.
    EXPECT_EQ(Update(), true);
    EXPECT_TRUE(filesUnder(Datas()).empty());
}

TEST_F(LubanConfigManagerTest, TheUpdateSetIsDecidedByCrcAndDownloaded)
{
    const File same{"tbsame", "unchanged"};
    const File oldChanged{"tbchanged", "old"}, changed{"tbchanged", std::string(3000, 'c')};
    const File oldStale{"tbstale", "old stale"}, stale{"tbstale", "new stale"};
    // The CRC-32 of no bytes is 0, so this file is served as tbnew.0.bytes and listed with size 0.
    const File fresh{"tbnew", ""};
    Package("1", {same, oldChanged, oldStale});
    // Each of the four files takes another path: same is read from the package, changed is already
    // right in the read-write folder, stale has a wrong copy there, and fresh exists nowhere yet.
    Publish(list("2", {same, changed, stale, fresh}), {same, changed, stale, fresh});
    // In the read-write folder: a stale copy of the unchanged file (ignored: the package is
    // current), the changed file already right, and a damaged copy of another.
    Write("data/LubanConfig/Datas/tbsame.bytes", "junk");
    Write("data/LubanConfig/Datas/tbchanged.bytes", changed.Content);
    Write("data/LubanConfig/Datas/tbstale.bytes", "damaged");

    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    // tbstale (1 KB) and tbnew (size 0 counts 1024 bytes).
    EXPECT_EQ(CheckConfigs(), (std::pair<int32_t, int64_t>{2, 2048}));
    EXPECT_EQ(Manager->NeedUpdateConfigs().size(), 2u);
    EXPECT_TRUE(Manager->FindConfigInfoByName("tbsame.bytes")->IsLoadReadOnly);
    // Needing no download does not make a file read-only: its content matches the new list only in
    // the read-write folder, so it has to be read from there.
    EXPECT_FALSE(Manager->FindConfigInfoByName("tbchanged.bytes")->IsLoadReadOnly);

    ASSERT_EQ(Update(), true) << Error;
    EXPECT_EQ(slurp(Datas() / "tbstale.bytes"), stale.Content);
    EXPECT_EQ(slurp(Datas() / "tbnew.bytes"), "");
    // Not one request may be made for the two files that are already current; the counts above
    // would not show a needless download.
    EXPECT_EQ(Server.Requests("LubanConfig/Datas/tbchanged." + changed.Hash() + ".bytes"), 0);
    EXPECT_EQ(Server.Requests("LubanConfig/Datas/tbsame." + same.Hash() + ".bytes"), 0);
    EXPECT_EQ(LubanConfigManager::ReadOnlyFilePath(*Manager->FindConfigInfoByName("tbsame.bytes")),
              Dir() / "share/LubanConfig/Datas" / ("tbsame." + same.Hash() + ".bytes"));
}

// Without a packaged list no file can be taken from the package. The read-write copy of tba
// matches its CRC, so only tbb is left: 4 bytes, listed as 1 KB and counted as 1024.
TEST_F(LubanConfigManagerTest, AMissingPackagedListTakesEveryFileFromTheReadWriteFolder)
{
    const File a{"tba", "alpha"}, b{"tbb", "beta"};
    Publish(list("2", {a, b}), {a, b});
    Write("data/LubanConfig/Datas/tba.bytes", a.Content);
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    EXPECT_EQ(CheckConfigs(), (std::pair<int32_t, int64_t>{1, 1024}));
    ASSERT_EQ(Update(), true) << Error;
    EXPECT_EQ(slurp(Datas() / "tbb.bytes"), b.Content);
}

TEST_F(LubanConfigManagerTest, FailedTriesAreRetriedThreeTimesWithThePartialFileDeleted)
{
    // The length matters to the cases below. The wrong content is also 5000 bytes long, so its
    // size agrees and only the CRC can tell it apart. The oversized reply has 7000 bytes.
    const File a{"tba", std::string(5000, 'a')};
    const std::string remote = "LubanConfig/Datas/tba." + a.Hash() + ".bytes";
    struct Case
    {
        const char* What;
        std::function<void(ResourceTestServer&)> Arrange;
        bool Ok;
        // Requests expected at the server: the first try plus up to three retries. Two failures
        // then take 3 requests, three failures take 4, and a file that never arrives correctly
        // stops at 4.
        int Requests;
    };
    const std::vector<Case> cases = {
        {"two failures then success", [&](ResourceTestServer& s) { s.SetMode(remote, ReplyMode::Fail500, 2); }, true,
         3},
        {"three 404s then success", [&](ResourceTestServer& s) { s.SetMode(remote, ReplyMode::NotFound, 3); }, true, 4},
        {"always failing", [&](ResourceTestServer& s) { s.SetMode(remote, ReplyMode::Fail500); }, false, 4},
        {"wrong content (CRC mismatch)", [&](ResourceTestServer& s) { s.Put(remote, std::string(5000, 'b')); }, false,
         4},
        {"wrong size", [&](ResourceTestServer& s) { s.Put(remote, a.Content + std::string(2000, 'a')); }, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A good copy left by an earlier successful case would match the CRC and drop out of the
        // update set, and this case would then make no request at all.
        fs::remove_all(Dir() / "data");
        Manager = std::make_unique<LubanConfigManager>();
        // Each case gets its own server, so the request counts start at zero and no reply mode
        // carries over.
        ResourceTestServer server;
        server.Start();
        ResourceTestServer::ConfigureSettings(server.BaseUrl());
        server.Put(remote, a.Content);
        // Runs after the good content is stored, because two of the cases replace that content
        // under the same path.
        c.Arrange(server);
        Write("data/LubanConfig/ConfigVersion.xml", list("2", {a}));
        ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
        // The counts are not needed here, but the call is: it decides which files Update will
        // fetch.
        CheckConfigs();
        EXPECT_EQ(Update(), c.Ok) << Error;
        EXPECT_EQ(server.Requests(remote), c.Requests);
        EXPECT_EQ(Manager->FailureFlag(), !c.Ok);
        if (c.Ok) {
            EXPECT_EQ(slurp(Datas() / "tba.bytes"), a.Content);
        } else {
            EXPECT_THAT(Error, HasSubstr("tba.bytes"));
            // A failed download must leave neither the target file nor a partial one under another
            // name.
            EXPECT_TRUE(filesUnder(Datas()).empty()) << testing::PrintToString(filesUnder(Datas()));
        }
        server.Stop();
    }
}

TEST_F(LubanConfigManagerTest, FailureTextsOfTheServerReachTheCaller)
{
    const File a{"tba", "alpha"};
    // Nothing is put on the server, so it answers the request with a 404, and its status line must
    // survive into the error text.
    Write("data/LubanConfig/ConfigVersion.xml", list("2", {a}));
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    CheckConfigs();
    ASSERT_EQ(Update(), false);
    EXPECT_THAT(Error, HasSubstr("HTTP/1.1 404 Not Found"));
}

TEST_F(LubanConfigManagerTest, AServerThatAnswersNothingFailsAfterTheRetries)
{
    const File a{"tba", "alpha"};
    // Replaces the address set by SetUp with one that gives no reply, so the failure comes from
    // the timeout and not from a status code.
    ResourceTestServer::ConfigureSettings(Server.SilentBaseUrl());
    Write("data/LubanConfig/ConfigVersion.xml", list("2", {a}));
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    CheckConfigs();
    ASSERT_EQ(Update(), false);
    EXPECT_THAT(Error, HasSubstr("tba.bytes"));
    EXPECT_TRUE(filesUnder(Datas()).empty());
}

TEST_F(LubanConfigManagerTest, HostileListsAreRefusedWholeAndWriteNothing)
{
    const File good{"tbgood", "good"};
    // Size and hash have valid defaults, so a case about names passes only the name parts and a
    // case about numbers overrides just those.
    auto entry = [](const std::string& name, const std::string& stem, const std::string& ext,
                    const std::string& size = "1", const std::string& hash = "5") {
        return "<fileversion name=\"" + name + "\" file=\"k\" hashCode=\"" + hash + "\" size=\"" + size +
               "\" nameWithoutExtension=\"" + stem + "\" extension=\"" + ext + "\"/>";
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"traversal name", entry("../../evil.bytes", "evil", ".bytes")},
        {"absolute name", entry("/tmp/evil.bytes", "evil", ".bytes")},
        {"traversal stem", entry("x.bytes", "..", ".bytes")},
        {"separator in extension", entry("x.bytes", "x", "./../y")},
        {"space in name", entry("a b.bytes", "a", ".bytes")},
        {"overlong name", entry(std::string(200, 'n') + ".bytes", "n", ".bytes")},
        {"huge size", entry("x.bytes", "x", ".bytes", "99999999999")},
        {"no hash", entry("x.bytes", "x", ".bytes", "1", "")},
        // Fetched and checked under one name, read by the game under another.
        {"names that disagree", entry("tbother.bytes", "x", ".bytes")},
        {"extension that disagrees", entry("x.bytes", "x", ".txt")},
    };
    Package("1", {good});
    for (const auto& [what, bad] : cases) {
        SCOPED_TRACE(what);
        Manager = std::make_unique<LubanConfigManager>();
        // The bad entry follows a good one. The version stays "1" afterwards, which shows that one
        // bad entry discards the whole list and not merely itself.
        Publish("<Root version=\"2\">" + good.Entry() + bad + "</Root>", {good});
        ASSERT_EQ(CheckLists(), CheckVersionListResult::Error);
        EXPECT_THAT(Manager->LastError(), HasSubstr("is invalid"));
        // Look-ups stay on the packaged list; nothing is to be downloaded.
        EXPECT_TRUE(Manager->IsLoadReadOnlyVersion());
        EXPECT_TRUE(Manager->FindConfigInfoByName("tbgood.bytes"));
        EXPECT_EQ(Manager->CurrentVersion(), "1");
        // No update set was built from the refused list, so there is nothing to fetch and the
        // update succeeds at once.
        EXPECT_EQ(Update(), true);
        EXPECT_TRUE(filesUnder(Dir() / "data/LubanConfig/Datas").empty());
    }
    // The whole test folder is searched, not just the table folder: "../../evil.bytes" taken from
    // data/LubanConfig/Datas would end up in data.
    for (const auto& f : filesUnder(Dir())) {
        EXPECT_THAT(f, testing::Not(HasSubstr("evil"))) << f;
    }
    // The message says which entry and why.
    Manager = std::make_unique<LubanConfigManager>();
    Publish("<Root version=\"2\">" + entry("tbother.bytes", "tbitem", ".bytes") + "</Root>", {});
    ASSERT_EQ(CheckLists(), CheckVersionListResult::Error);
    EXPECT_THAT(Manager->LastError(), HasSubstr("name 'tbother.bytes' is not nameWithoutExtension + extension"));
}

TEST_F(LubanConfigManagerTest, AMissingOrBrokenDownloadedListIsAnError)
{
    Package("1", {});
    EXPECT_EQ(CheckLists(), CheckVersionListResult::Error);
    EXPECT_THAT(Manager->LastError(), HasSubstr("ConfigVersion.xml"));
    Manager = std::make_unique<LubanConfigManager>();
    // The text breaks off inside a tag, so the file exists but cannot be parsed. That has to give
    // a parse message, unlike the missing file above, whose message names the file.
    Write("data/LubanConfig/ConfigVersion.xml", "<Root version=\"2\"><fileversion");
    EXPECT_EQ(CheckLists(), CheckVersionListResult::Error);
    EXPECT_THAT(Manager->LastError(), HasSubstr("解析配置文件出错"));
}

// A size that is not a number passes the list check and throws only when the update set is worked
// out. A number that is too large is refused earlier, together with its list.
TEST_F(LubanConfigManagerTest, ASizeThatIsNoNumberStopsTheCheck)
{
    File a{"tba", "x"};
    Write("data/LubanConfig/ConfigVersion.xml",
          "<Root version=\"2\"><fileversion name=\"tba.bytes\" file=\"tba.bytes\" hashCode=\"" + a.Hash() +
              "\" size=\"big\" nameWithoutExtension=\"tba\" extension=\".bytes\"/></Root>");
    ASSERT_EQ(CheckLists(), CheckVersionListResult::NeedUpdate);
    EXPECT_THROW(CheckConfigs(), std::invalid_argument);
}

TEST_F(LubanConfigManagerTest, TheComponentForwardsToItsManager)
{
    const File a{"tba", "alpha"};
    Package("5", {a});
    auto root = Platform::Framework::FrameworkRoot::Create();
    auto component = root->AddComponent<LubanConfigComponent>();
    // A look-up before InitConfigVersion is a misuse of the component and throws, rather than
    // reporting the file as not found.
    EXPECT_THROW(component->FindConfigInfoByName("tba.bytes"), std::logic_error);
    bool done = false;
    // No frames are run before the flag is checked, so the callback must be called inside
    // InitConfigVersion. Only the packaged list exists here, and it is enough for the version and
    // the look-up.
    component->InitConfigVersion([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(component->Version(), "5");
    ASSERT_TRUE(component->FindConfigInfoByName("tba.bytes"));
    EXPECT_TRUE(component->FindConfigInfoByName("tba.bytes")->IsLoadReadOnly);
}

} // namespace
