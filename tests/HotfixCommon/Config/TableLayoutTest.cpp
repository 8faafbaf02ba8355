// The generated tables held to the hand-written list of the 22 tables: each reads a file of its
// fields in the listed order into the listed labels, carries the listed type id and file name,
// and is requested, in its group and at its position, into the right property of the container.
#include "Config/TableLayouts.h"
#include "HotfixCommon/Config/TableCatalog.h"

#include <gtest/gtest.h>

#include <map>

namespace cfg {
namespace {

using test::Layouts;

// Holds the generated tables to the list in Layouts() by writing a file from each row and reading
// it back. File and expected text come from the same field list, so a field that is missing, extra
// or out of order shows up as a different text or as bytes left over. The first test walks list
// and catalog side by side; the second loads through the container with a loader that notes each
// request. That loader returns finished tasks, so results can be checked without waiting.
TEST(TableLayoutTest, EveryTableReadsItsFieldsInOrderWithItsTypeIdAndName)
{
    ASSERT_EQ(Layouts().size(), 22u);
    ASSERT_EQ(TableCatalog().size(), Layouts().size());
    for (size_t t = 0; t < Layouts().size(); ++t) {
        const auto& layout = Layouts()[t];
        SCOPED_TRACE(layout.Table);
        const auto& info = TableCatalog()[t];
        EXPECT_EQ(info.TableName, layout.Table);
        EXPECT_EQ(info.RecordName, layout.Record);
        EXPECT_EQ(info.File, layout.File);
        EXPECT_EQ(info.Group, layout.Group);
        EXPECT_EQ(info.Position, layout.Position);
        // Compares addresses: the lookup must return the catalog's own entry, not an equal one.
        EXPECT_EQ(FindTableByFile(layout.File), &info);

        // With three records the middle one has negative ints: field 1 of record 1 holds -(100 + 7
        // + 1) = -108.
        ConfigByteBuffer buffer(test::LayoutFile(layout, 3), std::string(layout.File) + ".bytes");
        const test::Built built = layout.Build(buffer);
        EXPECT_EQ(buffer.Remaining(), 0u) << "the record reads more or fewer fields than listed";
        EXPECT_EQ(built.Texts, test::LayoutTexts(layout, 3));
        EXPECT_EQ(built.DeclaredTypeId, layout.TypeId);
        EXPECT_EQ(built.TypeIds, std::vector<int32_t>(3, layout.TypeId));
        EXPECT_EQ(built.FileName, layout.File);
        EXPECT_TRUE(built.EveryKeyFindsItsRecord);
    }
}

TEST(TableLayoutTest, GroupsRequestTheirFilesByPositionIntoTheirOwnProperties)
{
    std::map<std::string, const test::Layout*> byFile;
    // One slot per position, filled at Position - 1. The range checks keep the index inside the
    // group, and 22 tables in 22 slots without a clash leave none empty.
    std::vector<std::string> basic(2), game(20);
    for (const auto& layout : Layouts()) {
        byFile[layout.File] = &layout;
        auto& group = std::string(layout.Group) == "basic" ? basic : game;
        ASSERT_GE(layout.Position, 1);
        ASSERT_LE(static_cast<size_t>(layout.Position), group.size());
        ASSERT_EQ(group[layout.Position - 1], "") << "two tables at one position";
        group[layout.Position - 1] = layout.File;
    }
    ASSERT_EQ(byFile.size(), 22u);

    std::vector<std::string> requested;
    TableLoader loader = [&](std::string file) -> Platform::Tasks::Task<std::shared_ptr<ConfigByteBuffer>> {
        // Noted before the lookup, so a request for an unknown file is recorded too.
        requested.push_back(file);
        const auto it = byFile.find(file);
        if (it == byFile.end()) {
            return Platform::Tasks::Task<std::shared_ptr<ConfigByteBuffer>>::FromException(
                std::make_exception_ptr(std::runtime_error("no such table " + file)));
        }
        return Platform::Tasks::Task<std::shared_ptr<ConfigByteBuffer>>::FromResult(
            std::make_shared<ConfigByteBuffer>(test::LayoutFile(*it->second, 2), file + ".bytes"));
    };

    auto tables = std::make_shared<Tables>();
    auto basicLoad = tables->LoadBasicConfigAsync(loader);
    ASSERT_TRUE(basicLoad.IsSucceeded());
    EXPECT_EQ(requested, basic);
    // The loader appends to this vector by reference, so it must be emptied before the next group
    // is compared.
    requested.clear();
    auto gameLoad = tables->LoadGameConfigAsync(loader);
    ASSERT_TRUE(gameLoad.IsSucceeded());
    EXPECT_EQ(requested, game);
    for (const auto& layout : Layouts()) {
        EXPECT_EQ(layout.Held(*tables), test::LayoutTexts(layout, 2)) << layout.Table;
    }

    // All 22 as one group, in declaration order.
    requested.clear();
    auto all = std::make_shared<Tables>();
    ASSERT_TRUE(all->LoadAsync(loader).IsSucceeded());
    std::vector<std::string> declared;
    for (const auto& layout : Layouts()) {
        declared.push_back(layout.File);
        EXPECT_EQ(layout.Held(*all), test::LayoutTexts(layout, 2)) << layout.Table;
    }
    EXPECT_EQ(requested, declared);
}

} // namespace
} // namespace cfg
