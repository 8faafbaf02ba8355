// The common table shape over real generated tables: building from a file, damage, keys, lookups
// and the records' text form.
#include "Config/FixtureTables.h"
#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixCommon/Config/TbCharacter.h"
#include "HotfixCommon/Config/TbEvent.h"
#include "HotfixCommon/Config/TbItem.h"
#include "HotfixCommon/Config/TbPlace.h"
#include "HotfixCommon/Config/TbTexts.h"

#include <gtest/gtest.h>

namespace cfg {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ConfigTableTest, WholeTextsFileReadsBothRecords)
{
    // Two records of key then text, each string led by its length: 02 is the count, 01 61 is "a",
    // 01 41 is "A", 01 62 is "b", and the last 00 is an empty text.
    const auto texts = test::LoadBytes<TbTexts>({0x02, 0x01, 0x61, 0x01, 0x41, 0x01, 0x62, 0x00});
    ASSERT_EQ(texts->DataList().size(), 2u);
    EXPECT_EQ(texts->DataList()[0]->Key, "a");
    EXPECT_EQ(texts->DataList()[0]->En, "A");
    EXPECT_EQ(texts->Get("b")->En, "");
    // Comparing pointers, not text: the index operator must hand out the very record the list
    // holds, not a copy.
    EXPECT_EQ((*texts)["a"], texts->DataList()[0]);
    EXPECT_EQ(texts->GetOrDefault("c"), nullptr);
    EXPECT_THROW(texts->Get("c"), MissingKeyError);
    EXPECT_EQ(texts->DataList()[0]->ToString(), "{ key:a,en:A,}");
    EXPECT_EQ(texts->DataList()[0]->GetTypeId(), Text::__ID__);
    EXPECT_EQ(Text::__ID__, 2603341);

    // The writer produces the same file from the same records.
    ConfigByteWriter writer;
    writer.WriteSize(2);
    writer.WriteString("a");
    writer.WriteString("A");
    writer.WriteString("b");
    writer.WriteString("");
    EXPECT_EQ(writer.Bytes(), (Bytes{0x02, 0x01, 0x61, 0x01, 0x41, 0x01, 0x62, 0x00}));
}

TEST(ConfigTableTest, EmptyAndNegativeCountsGiveEmptyTablesButZeroBytesFail)
{
    // One byte 00 is a complete file with a count of zero. A file of no bytes lacks even the
    // count, so the read of it throws.
    EXPECT_TRUE(test::LoadBytes<TbItem>({0x00})->DataList().empty());
    // A negative count is no records; whatever follows is never looked at.
    const auto negative = test::LoadBytes<TbItem>({0xF0, 0x80, 0x00, 0x00, 0x00, 0xFF, 0x13});
    // F0 80 00 00 00 decodes to -2147483648. The FF after it would open a five-byte integer with
    // one byte behind it, so any attempt to read a record would throw.
    EXPECT_TRUE(negative->DataList().empty());
    EXPECT_TRUE(negative->DataMap().empty());
    try {
        test::LoadBytes<TbItem>({});
        FAIL() << "a zero-byte file must not load";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("tbitem.bytes"), std::string::npos) << e.what();
    }
}

TEST(ConfigTableTest, CutShortFileFailsAndTrailingBytesAreIgnored)
{
    Bytes bytes = test::FixtureBytes("tbitem");
    // The cuts lose the last byte, lose half the file, or leave just the count. The first relies
    // on an item ending in a string: a string that runs past the end throws, while an integer list
    // there would be clamped and load.
    for (size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t{1}}) {
        EXPECT_THROW(test::LoadBytes<TbItem>(Bytes(bytes.begin(), bytes.begin() + cut)), SerializationError)
            << "cut at " << cut;
    }
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0x00});
    // Six is the number of rows in the tbitem fixture, so adding or removing a row changes this
    // figure.
    EXPECT_EQ(test::LoadBytes<TbItem>(bytes)->DataList().size(), 6u);
}

TEST(ConfigTableTest, DuplicateKeysFailTheWholeTable)
{
    // Two items with id 7.
    ConfigByteWriter items;
    items.WriteSize(2);
    for (int i = 0; i < 2; ++i) {
        items.WriteInt(7);
        // Fields carry no tags, so the writes must follow the item's field order: id, five
        // integers from itemType to isTemplate, name, description, wealth, stackCount, then two
        // strings.
        for (int f = 0; f < 5; ++f) {
            items.WriteInt(0);
        }
        items.WriteString("n");
        items.WriteString("");
        items.WriteFloat(0.0f);
        items.WriteInt(1);
        items.WriteString("");
        items.WriteString("");
    }
    try {
        test::LoadBytes<TbItem>(items.Bytes());
        FAIL() << "expected a duplicate-key error";
    } catch (const DuplicateKeyError& e) {
        EXPECT_NE(std::string(e.what()).find("key 7"), std::string::npos) << e.what();
    }
    // String keys follow the same rule, and the rest of the record does not matter: "a" comes
    // first with an empty text, then with "B".
    EXPECT_THROW(test::LoadBytes<TbTexts>({0x02, 0x01, 0x61, 0x00, 0x01, 0x61, 0x01, 0x42}), DuplicateKeyError);
}

TEST(ConfigTableTest, IntListInTheLastFieldIsClampedToTheBytesLeft)
{
    // One character: id 1, empty name, place 0, two empty lists, then InitProperties claiming 3
    // elements with only two bytes left.
    const auto characters = test::LoadBytes<TbCharacter>({0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x03, 0x05, 0x06});
    ASSERT_EQ(characters->DataList().size(), 1u);
    EXPECT_EQ(characters->Get(1)->InitProperties, (std::vector<int32_t>{5, 6}));

    // Here the first list's count is -1. A negative list count throws, unlike a negative record
    // count, which gives an empty table.
    EXPECT_THROW(test::LoadBytes<TbCharacter>({0x01, 0x01, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF}), OverflowError);
}

// The records of a file share the table's memory; one kept after the table is gone (a look-up held
// by a form, a forged item's template) stays whole, and so do the forged records mixed in.
TEST(ConfigTableTest, RecordsOutliveTheirTable)
{
    auto items = test::LoadBytes<TbItem>(test::FixtureBytes("tbitem"));
    ASSERT_GE(items->DataList().size(), 2u);
    std::vector<TbItem::RecordPtr> kept = {items->DataList().front(), items->DataList().back()};
    std::vector<std::string> names;
    for (const auto& item : kept) {
        // These are copies taken while the table is alive, so the later comparison does not depend
        // on the records' own memory.
        names.push_back(item->Name + "|" + item->Description + "|" + item->ToString());
    }
    const int32_t firstId = kept[0]->Id;
    auto forged = std::make_shared<GameItem>(TbItem::FirstForgedItemId, kept[0], nullptr);
    items->AddForgedItem(forged);
    EXPECT_EQ(items->Get(TbItem::FirstForgedItemId), forged);
    items->ClearForgedItem();
    EXPECT_EQ(items->GetOrDefault(TbItem::FirstForgedItemId), nullptr);
    // This drops the only pointer to the table, so from here the records live through kept and
    // forged alone.
    items.reset();
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->Name + "|" + kept[i]->Description + "|" + kept[i]->ToString(), names[i]);
    }
    EXPECT_EQ(kept[0]->Id, firstId);
    // Throws std::bad_weak_ptr if the record was not set up under a shared owner, so this also
    // checks how the table creates its records.
    EXPECT_EQ(kept[0]->shared_from_this(), kept[0]);
    EXPECT_EQ(forged->Name, kept[0]->Name);
    kept.clear();
}

TEST(ConfigTableTest, NoReaderIsMissingData)
{
    // The cast picks the constructor taking a pointer; the fixture helpers pass a buffer object
    // instead.
    EXPECT_THROW(TbItem(static_cast<ConfigByteBuffer*>(nullptr)), MissingDataError);
}

TEST(ConfigTableTest, ToStringUsesLowerCaseLabelsExceptWhereTheTableKeepsTheCapital)
{
    const auto places = test::LoadFixture<TbPlace>();
    EXPECT_EQ(places->Get(10101)->ToString(),
              "{ id:10101,placeType:1,name:长安镖局,Commands:[1,2],description:,parent:10001,}");
    const auto events = test::LoadFixture<TbEvent>();
    // An empty string prints nothing after its colon, while an empty list prints [].
    EXPECT_EQ(events->Get(10002)->ToString(), "{ id:10002,eventType:-1,name:身亡,unique:1,description:,effect:,"
                                              "BranchExpression:,Branch:[],Exclude:,Include:,}");
    const auto items = test::LoadFixture<TbItem>();
    EXPECT_EQ(items->Get(2002)->ToString(),
              "{ id:2002,itemType:2,itemSubType:2,damageType:0,qualityLevel:1,isTemplate:0,name:布甲,description:,"
              "wealth:30.5,stackCount:1,effect:,effectDescription:Defence(5),}");
}

} // namespace
} // namespace cfg
