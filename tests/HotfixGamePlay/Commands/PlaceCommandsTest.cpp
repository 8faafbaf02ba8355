// The place commands over a chain of life nodes: where the player is (room, building, city, a
// missing parent, a cycle of parents), the selected character's talk and shop tests, and the
// moves with their one GAME_PLACE_CHANGE each.
#include "EventCommandsTestSupport.h"

#include "HotfixGamePlay/Commands/PlaceCommands.h"
#include "HotfixGamePlay/Messenger/EventName.h"

using namespace EventCommandsTests;
using HotfixGamePlay::EventName;
using Platform::Core::MakeList;

namespace {

// Builds chains of life nodes by hand, runs the place commands by name against them and checks the
// answers, and for the moves also the ids left in the chain. The last node of a chain is where the
// player is; a move adds a node at the end. The selection tests put a place or a character on the
// engine first and then run the command that reads it. NewGame opens each test, because the chain,
// the selection and the messages belong to the running game.
TEST_F(EventCommandsTest, ThePlaceQueriesWalkTheParentLinks)
{
    NewGame();
    struct Case
    {
        int32_t at;
        // An empty Object means the command answers null.
        Object current, parent, top;
    };
    // The walk from the room goes Room, Building, 10001 and ends there, so 10001 is its own top
    // level place while its parent is null. The orphan still answers its own id as current, but a
    // parent that cannot be found leaves both other answers null.
    const std::vector<Case> cases = {
        {Ids::Room, Object(Ids::Room), Object(Ids::Building), Object(10001)},
        {Ids::Building, Object(Ids::Building), Object(10001), Object(10001)},
        {10001, Object(10001), Object(), Object(10001)},
        {Ids::Orphan, Object(Ids::Orphan), Object(), Object()},
        // Parent links that come back to a place end the walk with nothing, instead of for good.
        {Ids::CycleA, Object(Ids::CycleA), Object(Ids::CycleB), Object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        Chain({c.at});
        EXPECT_EQ(Done(Run("CurrentPlace")), c.current);
        EXPECT_EQ(Done(Run("ParentPlace")), c.parent);
        EXPECT_EQ(Done(Run("TopLevelPlace")), c.top);
    }
    DropChain();
    for (const char* name : {"CurrentPlace", "ParentPlace", "TopLevelPlace"}) {
        EXPECT_EQ(Done(Run(name)), Object()) << name << " without a current node";
    }
}

TEST_F(EventCommandsTest, BackPlaceMovesToTheLastDifferentPlace)
{
    NewGame();
    EventCounter moves(*Messenger, EventName::GAME_PLACE_CHANGE);
    // The node just before the last one has the same id, 10002, so it is passed over and 10001 is
    // the place to go back to.
    Chain({10001, 10002, 10002});
    EXPECT_EQ(Done(Run("BackPlace")), Object(10001));
    // Going back adds a node instead of removing some, so the trail grows from three ids to four.
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{10001, 10002, 10002, 10001}));
    EXPECT_EQ(Engine()->lifeData()->current->Place->Id, 10001);
    EXPECT_EQ(moves.Count, 1);

    // Two visits to one place, and below a single one, offer nowhere different to go. The counter
    // is still 1 at the end, so a refused move sends no message.
    Chain({10002, 10002});
    EXPECT_EQ(Done(Run("BackPlace")), Object());
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{10002, 10002}));
    Chain({10002});
    EXPECT_EQ(Done(Run("BackPlace")), Object());
    EXPECT_EQ(moves.Count, 1);
}

TEST_F(EventCommandsTest, RoutePlaceMovesOnceToTheSelectedPlace)
{
    auto engine = NewGame();
    EventCounter moves(*Messenger, EventName::GAME_PLACE_CHANGE);
    Chain({10001});
    engine->onSelectedPlaceChange(Object(Place(Ids::Building)));
    // The answer is null although the move happens, unlike BackPlace, which answers the id it
    // moved to.
    EXPECT_EQ(Done(Run("RoutePlace")), Object());
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{10001, Ids::Building}));
    EXPECT_EQ(moves.Count, 1);
    EXPECT_FALSE(engine->selectedPlace()) << "a move clears the selection";
    // The first move used up the selection, so this second run finds none and must neither add a
    // node nor send a message.
    Done(Run("RoutePlace"));
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{10001, Ids::Building}));
    EXPECT_EQ(moves.Count, 1);
}

TEST_F(EventCommandsTest, BackHostGoesToTheFirstHostPlace)
{
    auto engine = NewGame();
    Chain({Ids::Room});
    EXPECT_EQ(Done(Run("BackHost")), Object(10102));
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{Ids::Room, 10102}));

    DropChain();
    EXPECT_EQ(Done(Run("BackHost")), Object(10102)) << "the home's id also without a node to move";

    Chain({Ids::Room});
    // A host place is a row with PlaceType 4. The table is built again without such rows, and
    // since it replaces the old one whole, the room's row is added by hand.
    auto rows = LifeEngineTests::ShippedRows("tbplace");
    nlohmann::json noHost = nlohmann::json::array();
    for (const auto& row : rows) {
        if (row["PlaceType"] != 4) {
            noHost.push_back(row);
        }
    }
    noHost.push_back(PlaceRow(Ids::Room, 5, 10001));
    Tables->TbPlace = ItemsTests::MakeTable<cfg::TbPlace>(noHost);
    EXPECT_EQ(Done(Run("BackHost")), Object());
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{Ids::Room}));
}

TEST_F(EventCommandsTest, SelectedNPCTestsTheTalkAndShopRules)
{
    NewGame();
    auto talkable = MakeList(std::string("Talkable"));
    // A test that does not hold answers 0, not null; one that holds answers the selected
    // character's id.
    EXPECT_EQ(Done(Run("SelectedNPC", "", talkable)), Object(0)) << "nobody selected";
    Select(Ids::TalkOne);
    EXPECT_EQ(Done(Run("SelectedNPC", "", talkable)), Object(Ids::TalkOne)) << "an empty condition holds";
    EXPECT_EQ(Done(Run("SelectedNPC", "", MakeList(std::string("talkable")))), Object(0)) << "compared exactly";
    // A number in place of the rule's name, or no argument list at all, answers 0 and does not
    // fail the command.
    EXPECT_EQ(Done(Run("SelectedNPC", "", MakeList(7))), Object(0));
    EXPECT_EQ(Done(Run("SelectedNPC", "", nullptr)), Object(0));
    Select(Ids::TalkNever);
    EXPECT_EQ(Done(Run("SelectedNPC", "", talkable)), Object(0)) << "a condition that is false";
    Select(Ids::Silent);
    EXPECT_EQ(Done(Run("SelectedNPC", "", talkable)), Object(0)) << "no talk rule";

    // Shop rules are looked up by the character's id.
    auto shop = [](int32_t id, const std::string& condition) {
        return nlohmann::json{{"Id", id},     {"Name", "铺"},           {"Currency", 1},
                              {"Items", {1}}, {"Condition", condition}, {"RefreshInterval", 3}};
    };
    // The silent character has no talk rule but gets a shop rule with an empty condition, so the
    // two rules are shown to be independent. The other rule's condition, TimeYear>100, is false in
    // a new game.
    Tables->TbShopRule = ItemsTests::MakeTable<cfg::TbShopRule>(WithRows(
        LifeEngineTests::ShippedRows("tbshoprule"), {shop(Ids::Silent, ""), shop(Ids::TalkOne, "TimeYear>100")}));
    auto shopable = MakeList(std::string("Shopable"));
    Select(Ids::Silent);
    EXPECT_EQ(Done(Run("SelectedNPC", "", shopable)), Object(Ids::Silent));
    Select(Ids::TalkOne);
    EXPECT_EQ(Done(Run("SelectedNPC", "", shopable)), Object(0));
    Select(Ids::TalkThree);
    EXPECT_EQ(Done(Run("SelectedNPC", "", shopable)), Object(0)) << "no shop rule";
}

} // namespace
