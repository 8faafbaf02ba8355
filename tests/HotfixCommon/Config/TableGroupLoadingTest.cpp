// Group loading against a loader whose files arrive later, one completion source per file: every
// request goes out, in position order, before any file is there; each table lands as its own
// file arrives; the first failure fails the group while the other tables still land; a table
// whose load failed keeps what the container held before.
#include "Config/TableLayouts.h"

#include "Platform/Tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace cfg {
namespace {

using Buffer = std::shared_ptr<ConfigByteBuffer>;
using Source = Platform::Tasks::TaskCompletionSource<Buffer>;

const test::Layout& layoutOf(const std::string& file)
{
    for (const auto& layout : test::Layouts()) {
        if (layout.File == file) {
            return layout;
        }
    }
    throw std::logic_error("no table " + file);
}

// Hands out a pending task per request and completes it when the test says so.
class SlowLoader
{
public:
    TableLoader Loader()
    {
        return [this](std::string file) -> Platform::Tasks::Task<Buffer> {
            Requested.push_back(file);
            return m_Sources[file].GetTask();
        };
    }
    void Arrive(const std::string& file, int records = 1)
    {
        m_Sources.at(file).SetResult(
            std::make_shared<ConfigByteBuffer>(test::LayoutFile(layoutOf(file), records), file + ".bytes"));
    }
    void ArriveBytes(const std::string& file, std::vector<uint8_t> bytes)
    {
        m_Sources.at(file).SetResult(std::make_shared<ConfigByteBuffer>(std::move(bytes), file + ".bytes"));
    }
    void Fail(const std::string& file, const std::string& why)
    {
        m_Sources.at(file).SetException(std::make_exception_ptr(std::runtime_error(why)));
    }

    std::vector<std::string> Requested;

private:
    std::map<std::string, Source> m_Sources;
};

std::vector<std::string> gameFiles()
{
    std::vector<std::string> files(20);
    for (const auto& layout : test::Layouts()) {
        if (std::string(layout.Group) == "game") {
            files[layout.Position - 1] = layout.File;
        }
    }
    return files;
}

// The files whose tables the container holds.
std::vector<std::string> held(const Tables& tables)
{
    std::vector<std::string> files;
    for (const auto& layout : test::Layouts()) {
        if (!layout.Held(tables).empty()) {
            files.push_back(layout.File);
        }
    }
    return files;
}

// One place or one character, written by hand.
std::vector<uint8_t> onePlace(int32_t id)
{
    ConfigByteWriter places;
    places.WriteSize(1);
    places.WriteInt(id);
    places.WriteInt(0);
    places.WriteString("长安");
    places.WriteIntList({});
    places.WriteString("");
    places.WriteInt(0);
    return places.TakeBytes();
}

std::vector<uint8_t> oneCharacter(int32_t id, int32_t initialPlace)
{
    ConfigByteWriter characters;
    characters.WriteSize(1);
    characters.WriteInt(id);
    characters.WriteString("镖师");
    characters.WriteInt(initialPlace);
    for (int i = 0; i < 3; ++i) {
        characters.WriteIntList({});
    }
    return characters.TakeBytes();
}

std::string failureOf(const Platform::Tasks::Task<void>& task)
{
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(TableGroupLoadingTest, AllRequestsGoOutInPositionOrderAndTablesLandInArrivalOrder)
{
    SlowLoader slow;
    auto tables = std::make_shared<Tables>();
    auto load = tables->LoadGameConfigAsync(slow.Loader());
    const auto files = gameFiles();
    EXPECT_EQ(slow.Requested, files) << "every file is asked for before any is awaited";
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_TRUE(held(*tables).empty());

    // Last asked, first arrived: each lands on arrival, the rest stay empty.
    std::vector<std::string> landed;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        slow.Arrive(*it);
        landed.insert(landed.begin(), *it);
        std::vector<std::string> expected;
        for (const auto& f : files) {
            if (std::find(landed.begin(), landed.end(), f) != landed.end()) {
                expected.push_back(f);
            }
        }
        // held() lists in declaration order, which for the game group is position order.
        EXPECT_EQ(held(*tables), expected) << "after " << *it;
        EXPECT_EQ(load.IsCompleted(), it + 1 == files.rend()) << "after " << *it;
    }
    EXPECT_TRUE(load.IsSucceeded());
    EXPECT_EQ(slow.Requested.size(), 20u) << "nothing is asked for twice";
}

TEST(TableGroupLoadingTest, TheFirstFailureFailsTheGroupWhileTheOtherTablesStillLand)
{
    SlowLoader slow;
    auto tables = std::make_shared<Tables>();
    // What an earlier load left: a place table and a skill table of one record each.
    {
        ConfigByteBuffer places(onePlace(100), "tbplace.bytes");
        tables->TbPlace = std::make_shared<TbPlace>(places);
        ConfigByteBuffer skills(test::LayoutFile(layoutOf("tbgameskill"), 1), "tbgameskill.bytes");
        tables->TbGameSkill = std::make_shared<TbGameSkill>(skills);
    }
    const auto oldPlaces = tables->TbPlace;
    const auto oldSkills = tables->TbGameSkill;

    auto load = tables->LoadGameConfigAsync(slow.Loader());
    slow.Arrive("tbitem", 2);
    slow.Fail("tbplace", "tbplace.bytes: not in the configuration version list");
    ASSERT_TRUE(load.IsFaulted()) << "the group fails at the first failure, with 18 files still out";
    EXPECT_EQ(failureOf(load), "tbplace.bytes: not in the configuration version list");
    EXPECT_EQ(tables->TbPlace, oldPlaces);

    // A damaged file fails its own table only; it too keeps the earlier one.
    slow.ArriveBytes("tbgameskill", {0x01, 0x05});
    EXPECT_EQ(tables->TbGameSkill, oldSkills);
    // A later failure does not replace the first.
    slow.Fail("tbquest", "second failure");
    EXPECT_EQ(failureOf(load), "tbplace.bytes: not in the configuration version list");

    for (const auto& file : gameFiles()) {
        if (file != "tbitem" && file != "tbplace" && file != "tbgameskill" && file != "tbquest" &&
            file != "tbcharacter") {
            slow.Arrive(file, 2);
        }
    }
    // The last file to arrive: a character standing at the earlier table's place 100.
    slow.ArriveBytes("tbcharacter", oneCharacter(7, 100));
    EXPECT_EQ(tables->TbItem->DataList().size(), 2u);
    EXPECT_EQ(tables->TbCharacter->DataList().size(), 1u);
    EXPECT_EQ(tables->TbEventPlaceTrigger->DataList().size(), 2u);
    EXPECT_EQ(tables->TbQuest, nullptr);
    EXPECT_EQ(tables->TbPlace, oldPlaces);
    EXPECT_EQ(tables->TbGameSkill, oldSkills);
    EXPECT_FALSE(oldPlaces->Get(100)->curCharacters.has_value()) << "a failed group places nobody";
}

TEST(TableGroupLoadingTest, TheBasicGroupAsksForSoundsThenTexts)
{
    SlowLoader slow;
    auto tables = std::make_shared<Tables>();
    auto load = tables->LoadBasicConfigAsync(slow.Loader());
    EXPECT_EQ(slow.Requested, (std::vector<std::string>{"tbsoundconfig", "tbtexts"}));
    slow.Arrive("tbtexts");
    EXPECT_NE(tables->TbTexts, nullptr);
    EXPECT_EQ(tables->TbSoundConfig, nullptr);
    EXPECT_FALSE(load.IsCompleted());
    slow.Fail("tbsoundconfig", "cannot read the table file tbsoundconfig.bytes");
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_EQ(held(*tables), std::vector<std::string>{"tbtexts"});
}

TEST(TableGroupLoadingTest, CharactersArePlacedOnlyWhenTheWholeGroupIsIn)
{
    SlowLoader slow;
    auto tables = std::make_shared<Tables>();
    auto load = tables->LoadGameConfigAsync(slow.Loader());
    const auto files = gameFiles();
    for (const auto& file : files) {
        if (file == "tbcharacter" || file == "tbplace") {
            continue;
        }
        slow.Arrive(file);
    }
    // One place (id 100), then one character standing at 100.
    slow.ArriveBytes("tbplace", onePlace(100));
    EXPECT_FALSE(tables->TbPlace->Get(100)->curCharacters.has_value());
    slow.ArriveBytes("tbcharacter", oneCharacter(7, 100));
    ASSERT_TRUE(load.IsSucceeded());
    const auto& present = tables->TbPlace->Get(100)->GetCurCharacters();
    ASSERT_EQ(present.size(), 1u);
    EXPECT_EQ(present[0]->Id, 7);
}

} // namespace
} // namespace cfg
