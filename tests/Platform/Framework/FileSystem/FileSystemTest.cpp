// The single-file store: files written, replaced, deleted and read back across a reopen, its
// limits, and a damaged file on disk (header, entries, bytes, truncation): a clear error naming
// the store, what is intact kept readable, and no read past the file.
#include "../FrameworkTestSupport.h"

#include "Platform/Framework/FileSystem/FileSystemComponent.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Platform::Framework;
using testing::HasSubstr;

namespace {

// Drives FileSystem through its public calls and, for the damage tests, by overwriting or cutting
// raw bytes of the store's file before a Load. MakeThree lays down a known store, Poke alters
// bytes in it, and the tests work out where to strike from the header size, the entry size and
// MakeThree's limit of eight files. Changing the names, texts or limits in MakeThree therefore
// moves the spots these tests hit. Contents go in through bytesOf and are compared as text through
// textOf.
std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string textOf(const std::optional<std::vector<uint8_t>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

class FileSystemTest : public FrameworkTests::FrameworkTest
{
protected:
    std::filesystem::path Store() const { return Dir() / "cache" / "Store.dat"; }

    // Overwrites bytes of the store's file at `offset`.
    void Poke(uint64_t offset, const std::vector<uint8_t>& bytes) const
    {
        // Opening with both in and out keeps the existing contents; out alone would empty the
        // file, and the rest of the store would be lost along with the poked bytes.
        std::fstream f(Store(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void MakeThree() const
    {
        // The limit of 8 files fixes the size of the entry table, so the data begins after eight
        // entries although only three are used. The handle is local and is let go on return,
        // before a test alters the file.
        auto fs = FileSystem::Create(Store(), 8, 64);
        // A failed ASSERT here leaves only this helper; the calling test carries on with an
        // incomplete store.
        ASSERT_TRUE(fs->WriteFile("a", bytesOf("alpha")));
        ASSERT_TRUE(fs->WriteFile("b", bytesOf("bravo!")));
        ASSERT_TRUE(fs->WriteFile("c", bytesOf("charlie")));
    }
};

TEST_F(FileSystemTest, FilesSurviveAReopenReplaceAndDeleteAndKeepTheirOrder)
{
    {
        // The inner block drops this handle before Load below, so the later checks see what
        // reached the disk.
        auto fs = FileSystem::Create(Store(), 4, 32);
        EXPECT_EQ(fs->MaxFileCount(), 4);
        EXPECT_EQ(fs->MaxBlockCount(), 32);
        EXPECT_TRUE(fs->WriteFile("one", bytesOf("first")));
        EXPECT_TRUE(fs->WriteFile("two", bytesOf("second")));
        EXPECT_TRUE(fs->WriteFile("one", bytesOf("first, longer now"))); // replaced, same slot
        EXPECT_TRUE(fs->WriteFile("empty", std::vector<uint8_t>{}));
        EXPECT_TRUE(fs->DeleteFile("two"));
        EXPECT_FALSE(fs->DeleteFile("two"));
        // "one" and "empty" remain: a file of zero bytes still counts, and replacing "one" did not
        // add a second entry.
        EXPECT_EQ(fs->FileCount(), 2);
    }
    auto fs = FileSystem::Load(Store());
    EXPECT_TRUE(fs->LoadProblems().empty());
    EXPECT_EQ(fs->FileCount(), 2);
    EXPECT_EQ(textOf(fs->ReadFile("one")), "first, longer now");
    EXPECT_EQ(textOf(fs->ReadFile("empty")), "");
    EXPECT_FALSE(fs->ReadFile("two"));
    auto all = fs->GetAllFileInfos();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Name, "one");
    // "first, longer now" has 17 characters; the 5 of the replaced "first" would show a stale
    // length.
    EXPECT_EQ(all[0].Length, 17);
    EXPECT_EQ(all[1].Name, "empty");
    // The freed space is used again rather than growing the file.
    auto size = std::filesystem::file_size(Store());
    // The 4 bytes of "tiny" need no more room than the deleted "second" (6 bytes) gave up.
    EXPECT_TRUE(fs->WriteFile("three", bytesOf("tiny")));
    EXPECT_EQ(std::filesystem::file_size(Store()), size);
}

TEST_F(FileSystemTest, LimitsRefuseWritesWithoutHarm)
{
    auto fs = FileSystem::Create(Store(), 2, 8);
    EXPECT_TRUE(fs->WriteFile("a", bytesOf("1")));
    EXPECT_TRUE(fs->WriteFile("b", bytesOf("2")));
    EXPECT_FALSE(fs->WriteFile("c", bytesOf("3"))) << "full";
    EXPECT_TRUE(fs->WriteFile("b", bytesOf("22"))) << "replacing needs no new slot";
    EXPECT_FALSE(fs->WriteFile("", bytesOf("x")));
    // One character past the longest name allowed, so the test follows the constant if it changes.
    EXPECT_FALSE(fs->WriteFile(std::string(FileSystem::kMaxNameLength + 1, 'n'), bytesOf("x")));
    EXPECT_EQ(textOf(fs->ReadFile("b")), "22");
    std::vector<uint8_t> small(1);
    // The buffer holds 1 byte and "b" now holds 2, so the read must throw instead of handing back
    // a part.
    EXPECT_THROW(fs->ReadFile("b", small.data(), small.size()), FileSystemError);
    EXPECT_THROW(FileSystem::Create(Store(), 0, 8), FileSystemError);
    EXPECT_THROW(FileSystem::Create(Store(), 8, 4), FileSystemError) << "fewer blocks than files";
}

TEST_F(FileSystemTest, ADamagedHeaderIsAnErrorNamingTheFile)
{
    struct Case
    {
        const char* Name;
        uint64_t Offset;
        std::vector<uint8_t> Bytes;
        const char* Expected;
    };
    // Changed limits and a changed checksum field end in the same message, since either way the
    // two no longer agree. The last case relies on the stored checksum not being zero already.
    const std::vector<Case> cases = {
        {"magic", 0, {'X'}, "not a file system"},
        {"limits", 8, {0xFF, 0xFF, 0xFF, 0x7F}, "checksum"},
        {"checksum", 28, {0, 0, 0, 0}, "checksum"},
    };
    for (const auto& c : cases) {
        // Creates the store anew over the file the previous case damaged, so each case starts with
        // one fault only.
        MakeThree();
        Poke(c.Offset, c.Bytes);
        try {
            FileSystem::Load(Store());
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.Name << ": loaded";
        } catch (const FileSystemError& e) {
            EXPECT_THAT(e.what(), HasSubstr(Store().string())) << c.Name;
            EXPECT_THAT(e.what(), HasSubstr(c.Expected)) << c.Name;
        }
    }
    // Shorter than a header, and missing.
    std::filesystem::resize_file(Store(), 10);
    // Ten bytes end well before the checksum field at offset 28, so there is no whole header to
    // check.
    EXPECT_THROW(FileSystem::Load(Store()), FileSystemError);
    EXPECT_THROW(FileSystem::Load(Dir() / "none.dat"), FileSystemError);
}

TEST_F(FileSystemTest, ADamagedEntryIsDroppedAndTheOthersStay)
{
    MakeThree();
    // Entry 1 ("b"): one byte of its offset changed, so its own checksum no longer matches.
    Poke(FileSystem::kHeaderSize + FileSystem::kEntrySize + 5, {0x7F});
    auto fs = FileSystem::Load(Store());
    // An ASSERT, because the lines below index element 0 and must not run on an empty list.
    ASSERT_EQ(fs->LoadProblems().size(), 1u);
    EXPECT_THAT(fs->LoadProblems()[0], HasSubstr(Store().string()));
    EXPECT_THAT(fs->LoadProblems()[0], HasSubstr("entry 1"));
    EXPECT_FALSE(fs->HasFile("b"));
    EXPECT_EQ(textOf(fs->ReadFile("a")), "alpha");
    EXPECT_EQ(textOf(fs->ReadFile("c")), "charlie");
    // Its slot can be used again.
    EXPECT_TRUE(fs->WriteFile("d", bytesOf("delta")));
    // A second Load while fs is still open: the write must be in the file as soon as WriteFile
    // returns.
    EXPECT_EQ(textOf(FileSystem::Load(Store())->ReadFile("d")), "delta");
}

TEST_F(FileSystemTest, DamagedBytesFailTheReadNamingTheFileAndAreForgotten)
{
    MakeThree();
    // Start of the data area: the header, then the whole table of eight entries, used or not. The
    // 8 must match the file limit in MakeThree.
    const uint64_t data = FileSystem::kHeaderSize + 8 * FileSystem::kEntrySize;
    Poke(data + 5, {'X'}); // the first byte of "b" ("alpha" comes first)
    auto fs = FileSystem::Load(Store());
    try {
        // The entry itself is intact, so the error is expected from reading the content, not from
        // Load.
        fs->ReadFile("b");
        ADD_FAILURE() << "read damaged bytes";
    } catch (const FileSystemError& e) {
        EXPECT_THAT(e.what(), HasSubstr(Store().string()));
        EXPECT_THAT(e.what(), HasSubstr("'b'"));
    }
    EXPECT_FALSE(fs->HasFile("b"));
    EXPECT_EQ(textOf(fs->ReadFile("c")), "charlie");
    EXPECT_FALSE(FileSystem::Load(Store())->HasFile("b")) << "forgotten on disk too";
}

TEST_F(FileSystemTest, ATruncatedFileKeepsWhatLiesInsideIt)
{
    MakeThree();
    const uint64_t data = FileSystem::kHeaderSize + 8 * FileSystem::kEntrySize;
    // Eight data bytes remain: 5 for "alpha" and 3 of the 6 in "bravo!". A file that is only
    // partly there is dropped, not returned short.
    std::filesystem::resize_file(Store(), data + 5 + 3); // "alpha" whole, "bravo!" cut
    auto fs = FileSystem::Load(Store());
    EXPECT_EQ(textOf(fs->ReadFile("a")), "alpha");
    EXPECT_FALSE(fs->HasFile("b"));
    EXPECT_FALSE(fs->HasFile("c"));
    // One problem for "b", which is cut, and one for "c", which lies wholly past the end.
    EXPECT_EQ(fs->LoadProblems().size(), 2u);

    // Cut inside the table: the entries before the cut stay.
    MakeThree();
    // Leaves entry 0 whole and 10 bytes of entry 1. Entry 0 can still be read, but the data area
    // it points into is gone.
    std::filesystem::resize_file(Store(), FileSystem::kHeaderSize + FileSystem::kEntrySize + 10);
    auto cut = FileSystem::Load(Store());
    EXPECT_FALSE(cut->LoadProblems().empty());
    EXPECT_FALSE(cut->HasFile("b"));
    EXPECT_FALSE(cut->HasFile("a")) << "its bytes lay past the cut";
    // The store must stay writable although both its table and its data were cut off.
    EXPECT_TRUE(cut->WriteFile("new", bytesOf("fresh")));
    EXPECT_EQ(textOf(FileSystem::Load(Store())->ReadFile("new")), "fresh");
}

TEST_F(FileSystemTest, TheComponentOpensAPathOnceAndDeletesTheFileOnRequest)
{
    auto root = Platform::Engine::GameObject::Create("Root");
    auto component = root->AddComponent<FileSystemComponent>();
    auto fs = component->CreateFileSystem(Store(), 4, 32);
    EXPECT_EQ(component->GetFileSystem(Store()), fs);
    EXPECT_THROW(component->LoadFileSystem(Store()), std::invalid_argument);
    // With false the file stays on disk, but the path is released; without this step the
    // LoadFileSystem below would throw as the one above did.
    component->DestroyFileSystem(fs, false);
    EXPECT_TRUE(std::filesystem::exists(Store()));
    fs = component->LoadFileSystem(Store());
    component->DestroyFileSystem(fs, true);
    EXPECT_FALSE(std::filesystem::exists(Store()));
    EXPECT_EQ(component->Count(), 0u);
}

} // namespace
