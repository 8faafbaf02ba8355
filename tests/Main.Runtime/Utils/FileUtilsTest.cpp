// The launcher's file helpers and the configuration version list parser.
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"

#include "tests/Platform/Tasks/FrameStepper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using Main::Runtime::ConfigVersionError;
using Main::Runtime::FileUtils;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

namespace {

// Gives each test its own folder, with the application's writable data folder placed inside it, so
// files made through either go away together.
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random number keeps test runs that go on at the same time out of each other's
        // folders.
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-fu-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_Dir);
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
    }
    void TearDown() override
    {
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(m_Dir, ec);
    }
    std::string Path(const std::string& relative) const { return (m_Dir / relative).string(); }
    std::filesystem::path m_Dir;
};

// Builds one list entry whose defaults are all acceptable, so a test spells out just the attribute
// it is about. The file comes first because it is the key of the parsed map. Values go in
// unescaped.
std::string entry(const std::string& file, const std::string& name = "tbitem.bytes", const std::string& stem = "tbitem",
                  const std::string& ext = ".bytes", const std::string& hash = "-123")
{
    return "<fileversion name=\"" + name + "\" file=\"" + file + "\" hashCode=\"" + hash +
           "\" size=\"3\" nameWithoutExtension=\"" + stem + "\" extension=\"" + ext + "\"/>";
}

} // namespace

TEST_F(FileUtilsTest, VersionListReadsTheSixAttributesAndTheFirstRootAttributeAsVersion)
{
    std::string version;
    // The version is the first attribute of the root whatever it is called, so build="7" wins over
    // version="1.2". The comment, the other element and "fileversions", which merely begins like
    // an entry, are passed over.
    auto infos = FileUtils::AnalyConfigXml("<?xml version=\"1.0\"?><Root build=\"7\" version=\"1.2\">" +
                                               entry("Datas/tbitem.bytes") +
                                               "<!-- note --><other name=\"x\"/><fileversions file=\"no\"/></Root>",
                                           version);
    EXPECT_EQ(version, "7");
    ASSERT_EQ(infos.size(), 1u);
    // The map is keyed by the file attribute, which is also stored in the entry as its Path.
    const auto& info = infos.at("Datas/tbitem.bytes");
    EXPECT_EQ(info.Name, "tbitem.bytes");
    EXPECT_EQ(info.Path, "Datas/tbitem.bytes");
    EXPECT_EQ(info.HashCode, "-123");
    EXPECT_EQ(info.Size, "3");
    EXPECT_EQ(info.NameWithoutExtension, "tbitem");
    EXPECT_EQ(info.Extension, ".bytes");
    // These two are not in the text: they are the state in which a freshly parsed entry starts.
    EXPECT_TRUE(info.IsLoadReadOnly);
    EXPECT_EQ(info.RetryCount, 0);
}

TEST_F(FileUtilsTest, EntryElementNamesAreMatchedWithoutCase)
{
    std::string version;
    std::string xml = "<Root>";
    int i = 0;
    for (const char* tag : {"fileversion", "FileVersion", "fileVersion", "FILEVERSION"}) {
        // Each entry needs its own file, since repeated ones are dropped and the count would fall
        // short of 4.
        std::string file = "f" + std::to_string(i++);
        xml += entry(file);
        // rfind reaches the entry just appended and leaves the earlier spellings alone. All four
        // tags are 11 characters long, and the entry closes itself, so there is no end tag to
        // change.
        xml.replace(xml.rfind("fileversion"), 11, tag);
    }
    xml += "</Root>";
    EXPECT_EQ(FileUtils::AnalyConfigXml(xml, version).size(), 4u);
    // A root without attributes is accepted and gives an empty version.
    EXPECT_EQ(version, "");
}

TEST_F(FileUtilsTest, DuplicateFileKeepsTheFirstEntry)
{
    std::string version;
    auto infos = FileUtils::AnalyConfigXml(
        "<Root v=\"1\">" + entry("a", "one.bytes", "one") + entry("a", "two.bytes", "two") + "</Root>", version);
    ASSERT_EQ(infos.size(), 1u);
    // The second entry for "a" is dropped whole; it does not overwrite the name or any other field
    // of the first.
    EXPECT_EQ(infos.at("a").Name, "one.bytes");
}

TEST_F(FileUtilsTest, MissingRootGivesNothing)
{
    // The stale text shows that the version is cleared even when no root is found. The root's
    // name, unlike that of the entries, must match in case: "root" is not "Root".
    std::string version = "stale";
    EXPECT_TRUE(FileUtils::AnalyConfigXml("<root v=\"1\">" + entry("a") + "</root>", version).empty());
    EXPECT_EQ(version, "");
}

TEST_F(FileUtilsTest, TextThatIsNoSingleXmlDocumentRaisesTheParseMessage)
{
    const std::string prefix = "解析配置文件出错，请检查！！errormessage:'";
    // In turn: plain text, nothing at all, a tag left open, two roots, and a document type that
    // declares an entity.
    for (const std::string bad : {"not xml at all", "", "<Root><a></Root>", "<Root/><Root/>",
                                  "<!DOCTYPE Root [<!ENTITY e 'v'>]><Root v='&e;'/>"}) {
        std::string version;
        try {
            FileUtils::AnalyConfigXml(bad, version, "LubanConfig/ConfigVersion.xml");
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ConfigVersionError& e) {
            std::string what = e.what();
            // The parser's own words in the middle differ from case to case, so just the fixed
            // beginning with the file name and the closing quote are compared.
            EXPECT_EQ(what.rfind(prefix + "LubanConfig/ConfigVersion.xml: ", 0), 0u) << what;
            EXPECT_EQ(what.back(), '\'') << what;
        }
    }
    std::string version;
    try {
        FileUtils::AnalyConfigXml("<Root><a></Root>", version);
        FAIL();
    } catch (const ConfigVersionError& e) {
        // Without a third argument the message names ConfigVersion.xml. The offset points at the
        // name in the end tag: <Root> takes 0 to 5, <a> 6 to 8, </ 9 and 10, so "Root" starts at
        // 11.
        EXPECT_STREQ(e.what(), (prefix + "ConfigVersion.xml: Start-end tags mismatch at offset 11'").c_str());
    }
    // Well formed apart from its size: the padding alone reaches the limit and the two tags put
    // the text 13 bytes over it.
    EXPECT_THROW(
        FileUtils::AnalyConfigXml("<Root>" + std::string(FileUtils::kMaxConfigXmlBytes, ' ') + "</Root>", version),
        ConfigVersionError);
}

TEST_F(FileUtilsTest, EntriesWhoseNamesWouldLeaveTheFolderAreRefusedByName)
{
    struct Case
    {
        std::string name, stem, ext, hash;
    };
    // Each row spoils one field and leaves the others good: first the name, then the stem, then
    // the extension, which needs a leading dot and something harmless after it, then the hash
    // code. 4294967295 is refused because it does not fit a signed 32-bit number, whose largest
    // value is 2147483647.
    const std::vector<Case> bad = {
        {"../x.bytes", "x", ".bytes", "1"},
        {"a/b.bytes", "b", ".bytes", "1"},
        {"/etc/passwd", "p", ".bytes", "1"},
        {"a\\b.bytes", "b", ".bytes", "1"},
        {"..", "x", ".bytes", "1"},
        {"", "x", ".bytes", "1"},
        {"x.bytes", "..", ".bytes", "1"},
        {"x.bytes", "a/x", ".bytes", "1"},
        {"x.bytes", "x", "bytes", "1"},
        {"x.bytes", "x", "./b", "1"},
        {"x.bytes", "x", ".", "1"},
        {"x.bytes", "x", "..", "1"},
        {"x.bytes", "x", ".bytes", "12a"},
        {"x.bytes", "x", ".bytes", "4294967295"},
        {"x.bytes", "x", ".bytes", " 1"},
        {"x.bytes", "x", ".bytes", "0x1F"},
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        const auto& c = bad[i];
        std::string file = "bad" + std::to_string(i);
        std::string version;
        // Has to exist before the parse, as it collects the messages logged from here on.
        LogCapture capture;
        // A good entry follows the bad one, to show that a refusal drops that entry alone and the
        // rest of the list is still read.
        auto infos = FileUtils::AnalyConfigXml(
            "<Root v=\"1\">" + entry(file, c.name, c.stem, c.ext, c.hash) + entry("good") + "</Root>", version);
        EXPECT_EQ(infos.size(), 1u) << file;
        EXPECT_TRUE(infos.contains("good"));
        EXPECT_TRUE(capture.Contains(LogType::Error, "entry file='" + file + "' refused")) << file;
    }
    // A raw NUL inside a name makes the whole text unreadable.
    std::string version;
    // The explicit length 3 keeps the NUL in the string; built from the bare literal it would end
    // after "a". Here the parse throws instead of refusing one entry.
    EXPECT_THROW(FileUtils::AnalyConfigXml("<Root>" + entry("n", std::string("a\0b", 3)) + "</Root>", version),
                 ConfigVersionError);
    // An entry without a hash code is kept with an empty one, and so is an empty hash code.
    LogCapture quiet;
    auto kept = FileUtils::AnalyConfigXml("<Root v=\"1\"><fileversion name=\"a.bytes\" file=\"a\" size=\"2\" "
                                          "nameWithoutExtension=\"a\" extension=\".bytes\"/>" +
                                              entry("b", "b.bytes", "b", ".bytes", "") + "</Root>",
                                          version);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.at("a").HashCode, "");
    EXPECT_EQ(kept.at("a").Size, "2");
    EXPECT_EQ(kept.at("b").HashCode, "");
    EXPECT_TRUE(quiet.OfType(LogType::Error).empty());
    // The extreme 32-bit values are fine.
    EXPECT_EQ(FileUtils::AnalyConfigXml("<Root>" + entry("a", "a.b", "a", ".b", "-2147483648") +
                                            entry("b", "b.b", "b", ".b", "2147483647") + "</Root>",
                                        version)
                  .size(),
              2u);
}

TEST_F(FileUtilsTest, SizeTexts)
{
    struct Case
    {
        // The size and the text expected from GetLengthString and from GetByteLengthString, which
        // differ from a terabyte upwards.
        int64_t bytes;
        std::string length, byteLength;
    };
    // Units change at powers of 1024, and the unit is chosen before rounding: 1048575 bytes are
    // 1023.999 KB, printed as 1024.00 KB and not as 1.00 MB. GetLengthString stops at GB, so 3 <<
    // 50 gives 3 * 1048576 = 3145728.00 GB where the other gives 3.00 PB. The shifts start from
    // int64_t, as a 32-bit int cannot be shifted that far.
    const std::vector<Case> cases = {
        {0, "0 Bytes", "0 Bytes"},
        {1023, "1023 Bytes", "1023 Bytes"},
        {1536, "1.50 KB", "1.50 KB"},
        {1048575, "1024.00 KB", "1024.00 KB"},
        {1048576, "1.00 MB", "1.00 MB"},
        {int64_t{1} << 30, "1.00 GB", "1.00 GB"},
        {int64_t{1} << 40, "1024.00 GB", "1.00 TB"},
        {int64_t{3} << 50, "3145728.00 GB", "3.00 PB"},
        {int64_t{1} << 62, "4294967296.00 GB", "4.00 EB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::GetLengthString(c.bytes), c.length) << c.bytes;
        EXPECT_EQ(FileUtils::GetByteLengthString(c.bytes), c.byteLength) << c.bytes;
    }
}

TEST_F(FileUtilsTest, BinToUtf8DropsOnlyALeadingByteOrderMark)
{
    // The mark is the three bytes EF BB BF. Later in the text, or cut short to two bytes, it is
    // kept as ordinary content.
    EXPECT_EQ(FileUtils::BinToUtf8({0xEF, 0xBB, 0xBF, 'a', 'b'}), "ab");
    EXPECT_EQ(FileUtils::BinToUtf8({'a', 0xEF, 0xBB, 0xBF}), "a\xEF\xBB\xBF");
    EXPECT_EQ(FileUtils::BinToUtf8({0xEF, 0xBB}), "\xEF\xBB");
    EXPECT_EQ(FileUtils::BinToUtf8({}), "");
}

TEST_F(FileUtilsTest, Md5OfFilesAndOfAMissingFile)
{
    // The temporary stream creates the file and closes it at the end of the statement, so it is
    // complete before it is hashed.
    std::ofstream(Path("empty"), std::ios::binary);
    std::ofstream(Path("abc"), std::ios::binary) << "abc";
    EXPECT_EQ(FileUtils::Md5ByPathName(Path("empty")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileUtils::Md5ByPathName(Path("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // A file that cannot be found is reported by this word in place of a hash, not by an
    // exception, so callers have to compare against it.
    EXPECT_EQ(FileUtils::Md5ByPathName(Path("missing")), "Error");
}

TEST_F(FileUtilsTest, CreateFilesHonourTheFolderRule)
{
    // The last argument says whether missing folders may be made. When it is false the call fails
    // and leaves nothing behind, not even the first folder of the path.
    EXPECT_FALSE(FileUtils::CreateFile(Path("no/such/f.txt"), false));
    EXPECT_FALSE(std::filesystem::exists(Path("no")));
    EXPECT_TRUE(FileUtils::CreateFile(Path("made/f.txt"), "one", true));
    // Writing text to an existing file adds a line at its end, hence "one" and "two" together
    // below. The folder exists by now, so false is enough.
    EXPECT_TRUE(FileUtils::CreateFile(Path("made/f.txt"), "two", false));
    std::ifstream in(Path("made/f.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "one\ntwo\n");
    // The byte variant replaces the content instead: the eight bytes of the two lines become one.
    EXPECT_TRUE(FileUtils::CreateFileByByte(Path("made/f.txt"), {'x'}, false));
    EXPECT_EQ(std::filesystem::file_size(Path("made/f.txt")), 1u);
    EXPECT_TRUE(FileUtils::CreateFile(Path("made/g.txt"), false));
    EXPECT_TRUE(FileUtils::ExistsFile(Path("made/g.txt")));

    std::filesystem::create_directories(Path("made/sub"));
    std::ofstream(Path("made/sub/h.txt"));
    // Folders are not counted: the plain search finds f.txt and g.txt, and the deep one adds
    // sub/h.txt.
    EXPECT_EQ(FileUtils::FindFiles(Path("made"), false).size(), 2u);
    EXPECT_EQ(FileUtils::FindFiles(Path("made"), true).size(), 3u);
    EXPECT_TRUE(FileUtils::FindFiles(Path("nothing"), true).empty());
}

TEST_F(FileUtilsTest, PathsUseTheRightFoldersAndSafeNames)
{
    EXPECT_EQ(FileUtils::GetPersistentDataPlatformPath("a.txt"), (m_Dir / "data").string() + "/a.txt");
    EXPECT_NE(FileUtils::GetStreamingAssetsPlatformPath("a.txt"), FileUtils::GetPersistentDataPlatformPath("a.txt"));
    EXPECT_EQ(FileUtils::GetPath("a\\b\\c"), "a/b/c");

    // "?", "?", ">" encodes to "Pz8-" in URL-safe Base64 ("Pz8+" in the standard alphabet).
    EXPECT_EQ(FileUtils::Base64UrlNoPadding("?"
                                            "?>"),
              "Pz8-");
    EXPECT_EQ(FileUtils::Base64UrlNoPadding("?"
                                            "?"
                                            "?"),
              "Pz8_");
    // One byte gives two characters and two bytes give three; the "=" signs that would fill up to
    // four are left off.
    EXPECT_EQ(FileUtils::Base64UrlNoPadding("a"), "YQ");
    EXPECT_EQ(FileUtils::Base64UrlNoPadding("ab"), "YWI");
    auto local = FileUtils::GetLocalPathByUri("http://host/a?b=c>", "/cache");
    ASSERT_TRUE(local);
    std::string dir = (m_Dir / "data").string() + "/plxres/xxx/cache";
    // The extra character is the slash after the folder, so the encoded name is known to lie
    // directly inside it.
    EXPECT_EQ(local->substr(0, dir.size() + 1), dir + "/");
    // The search starts behind the folder part, since the temporary path may itself contain these
    // characters.
    EXPECT_EQ(local->find_first_of("+=", dir.size()), std::string::npos);
    // Asking for the path also creates its folder, so a caller can write there at once.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_FALSE(FileUtils::GetLocalPathByUri("", "/cache"));

    EXPECT_EQ(FileUtils::GetAssetBundleNameByUrl("http://h/x/ui.bundle"), "ui.bundle");
    // Without a slash the whole text is taken as the name.
    EXPECT_EQ(FileUtils::GetAssetBundleNameByUrl("plain"), "plain");
    EXPECT_EQ(FileUtils::GetLocalFileNameWithoutExtension("http://h/x/ui.bundle"), "ui");
    EXPECT_EQ(FileUtils::GetAssetBundleLocalPathByUrl("http://h/ui.b"),
              (m_Dir / "data").string() + "/plxres/xxx/Android/ui.b");
    // A last part that is not a file name would make the path the bundle folder or its parent.
    const std::vector<std::string> notFiles = {
        "http://h/a/..", "http://h/a/.", "http://h/a/", "..", "http://h/a\\..\\..", std::string("http://h/a\0b", 12)};
    for (const auto& url : notFiles) {
        EXPECT_FALSE(FileUtils::GetAssetBundleLocalPathByUrl(url)) << url;
        EXPECT_FALSE(FileUtils::GetLocalFileNameWithoutExtension(url)) << url;
    }
}

TEST_F(FileUtilsTest, LoadBytesReadsOnTheNextFrame)
{
    TestSupport::FrameStepper frames;
    std::ofstream(Path("list.xml"), std::ios::binary) << "abc";
    std::vector<uint8_t> got;
    std::string error;
    Main::Runtime::LoadBytesCallbacks callbacks;
    // The bytes and the user object are checked here, but a callback that never ran would pass
    // unnoticed; the comparison of got at the end rules that out.
    callbacks.Success = [&](const std::string&, const std::vector<uint8_t>& bytes, float seconds,
                            const Platform::Core::Object& user) {
        got = bytes;
        EXPECT_GE(seconds, 0.0f);
        EXPECT_EQ(user, Platform::Core::Object(5));
    };
    callbacks.Failure = [&](const std::string&, const std::string& text, const Platform::Core::Object&) {
        error = text;
    };
    auto ok = FileUtils::LoadBytesCo("file://" + Path("list.xml"), callbacks, Platform::Core::Object(5));
    auto missing = FileUtils::LoadBytesCo(Path("none.xml"), callbacks, Platform::Core::Object(5));
    // The call has returned but nothing is delivered yet: the callbacks run when frames are
    // stepped, so what they capture must live until then.
    EXPECT_TRUE(got.empty());
    frames.Step(2);
    EXPECT_TRUE(ok.IsCompleted());
    // A missing file also completes its task; the failure arrives through the callback, with the
    // file's name in the text.
    EXPECT_TRUE(missing.IsCompleted());
    EXPECT_EQ(got, (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_NE(error.find("none.xml"), std::string::npos);
}
