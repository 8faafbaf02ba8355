// The world-scene commands without a scene (what the running game has) and through a scene's
// actions: lookups first, arguments read only for a live character, the move's end as the result.
#include "HotfixGamePlay/Commands/WorldCommands.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/World/IWorldSceneActions.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using HotfixGamePlay::Commands::HideNPC;
using HotfixGamePlay::Commands::MapJumpCommand;
using HotfixGamePlay::Commands::NPCMoveCommand;
using HotfixGamePlay::Commands::NPCMoveToNearGate;
using HotfixGamePlay::Commands::ShowNPCNearPlayer;
using HotfixGamePlay::Commands::UnloadNPC;
using HotfixGamePlay::World::NPCMoveOutcome;
using Platform::Core::MakeList;
using Platform::Core::Object;
using Platform::Tasks::Task;
using Platform::Tasks::TaskCompletionSource;

// A scene with live characters by id; moves and loads finish when the test says.
class FakeScene : public HotfixGamePlay::World::IWorldSceneActions
{
public:
    // Hiding sets the flag to false and keeps the entry, while unloading erases it, so a hidden
    // character still counts as present for HasNPC.
    std::map<int64_t, bool> live; // id -> active
    struct Move
    {
        int64_t id;
        float dx, dy, speed;
        // Each move has its own source, so a test can end two pending moves differently; loads and
        // the gate walk share one source per scene.
        TaskCompletionSource<NPCMoveOutcome> done;
    };
    std::vector<Move> moves;
    std::vector<int64_t> loads;
    TaskCompletionSource<bool> loaded;
    TaskCompletionSource<bool> gate;
    std::vector<Platform::Core::ObjectListPtr> jumps;

    bool HasNPC(int64_t id) const override { return live.contains(id); }
    Task<NPCMoveOutcome> MoveNPCBy(int64_t id, float dx, float dy, float speed) override
    {
        // A later push may relocate this element, so the source has to go on completing a task it
        // handed out earlier: the first move is finished after the second was added.
        moves.push_back(Move{id, dx, dy, speed, {}});
        return moves.back().done.GetTask();
    }
    Task<bool> ShowNPCNearPlayer(int64_t id) override
    {
        // The id is recorded without looking at live, since a load may ask for a character that is
        // not there yet.
        loads.push_back(id);
        return loaded.GetTask();
    }
    bool HideNPC(int64_t id) override
    {
        // Looked up with find because operator[] would insert an unknown id and make HasNPC true
        // for it.
        auto found = live.find(id);
        if (found == live.end()) {
            return false;
        }
        found->second = false;
        return true;
    }
    // erase returns 0 or 1 for a map, so an unknown id gives false.
    bool UnloadNPC(int64_t id) override { return live.erase(id) > 0; }
    Task<bool> MoveNPCToNearGate() override { return gate.GetTask(); }
    Task<void> MapJump(Platform::Core::ObjectListPtr args) override
    {
        jumps.push_back(args);
        return Platform::Tasks::CompletedTask();
    }
};

template <class T> Task<Object> Resolve(Platform::Core::ObjectListPtr args)
{
    // This local pointer ends on return while the task may still be pending, so a waiting command
    // cannot count on the caller to keep it alive.
    auto command = std::make_shared<T>();
    return command->Resolve("", std::move(args), nullptr);
}

class WorldCommandsTest : public ::testing::Test
{
protected:
    // The registered scene is global state; clearing it lets the test that needs no scene run in
    // any order.
    void TearDown() override { HotfixGamePlay::World::SetWorldSceneActions(nullptr); }
};

TEST_F(WorldCommandsTest, WithoutASceneEveryCommandFindsNoCharacter)
{
    ASSERT_FALSE(HotfixGamePlay::World::GetWorldSceneActions());
    const auto args = MakeList(7.0, 1.0, 2.0, 3.0);
    for (auto task : {Resolve<NPCMoveCommand>(args), Resolve<ShowNPCNearPlayer>(args), Resolve<HideNPC>(args),
                      Resolve<UnloadNPC>(args), Resolve<MapJumpCommand>(nullptr)}) {
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_EQ(task.Result(), Object());
    }
    // With no scene the gate walk answers false, where the other commands answer an empty object.
    auto gate = Resolve<NPCMoveToNearGate>(nullptr);
    ASSERT_TRUE(gate.IsSucceeded());
    EXPECT_EQ(gate.Result(), Object(false));
    // The id is read first: a missing one fails, the other arguments are not read.
    EXPECT_TRUE(Resolve<NPCMoveCommand>(MakeList()).IsFaulted());
    EXPECT_TRUE(Resolve<HideNPC>(nullptr).IsFaulted());
    EXPECT_TRUE(Resolve<NPCMoveCommand>(MakeList(7.0)).IsSucceeded());
}

TEST_F(WorldCommandsTest, NPCMoveWaitsForTheMoveAndTellsWhetherItWasCutShort)
{
    // The registration does not keep the scene alive, so this pointer must last as long as the
    // commands need it.
    auto scene = std::make_shared<FakeScene>();
    scene->live[7] = true;
    HotfixGamePlay::World::SetWorldSceneActions(scene);

    EXPECT_EQ(Resolve<NPCMoveCommand>(MakeList(8.0)).Result(), Object()) << "nobody live: no further argument read";
    EXPECT_TRUE(Resolve<NPCMoveCommand>(MakeList(7.0, 1.0)).IsFaulted()) << "a live character needs the offsets";

    auto arrived = Resolve<NPCMoveCommand>(MakeList(7.0, 1.5, -2.0, 3.0));
    // An id given as text works too: only 7 is live, so this call reaches the scene only if "7" is
    // read as 7.
    auto cut = Resolve<NPCMoveCommand>(MakeList(std::string("7"), 0.0, 1.0, 1.0));
    // The calls for id 8 and with the short list left no record; the size must hold before moves
    // is indexed below.
    ASSERT_EQ(scene->moves.size(), 2u);
    EXPECT_EQ(scene->moves[0].id, 7);
    EXPECT_FLOAT_EQ(scene->moves[0].dx, 1.5f);
    EXPECT_FLOAT_EQ(scene->moves[0].dy, -2.0f);
    EXPECT_FLOAT_EQ(scene->moves[0].speed, 3.0f);
    EXPECT_FALSE(arrived.IsCompleted());
    // No frame is run between setting the outcome and the checks, so the command has to finish
    // within SetResult.
    scene->moves[0].done.SetResult(NPCMoveOutcome::Arrived);
    scene->moves[1].done.SetResult(NPCMoveOutcome::Cancelled);
    ASSERT_TRUE(arrived.IsSucceeded());
    EXPECT_EQ(arrived.Result(), Object(false));
    ASSERT_TRUE(cut.IsSucceeded());
    EXPECT_EQ(cut.Result(), Object(true));
}

TEST_F(WorldCommandsTest, TheOtherCommandsActThroughTheScene)
{
    auto scene = std::make_shared<FakeScene>();
    scene->live[7] = true;
    scene->live[9] = true;
    HotfixGamePlay::World::SetWorldSceneActions(scene);

    // The scene returns true here, yet the command's result stays empty.
    EXPECT_EQ(Resolve<HideNPC>(MakeList(7.0)).Result(), Object());
    EXPECT_FALSE(scene->live.at(7));
    EXPECT_EQ(Resolve<UnloadNPC>(MakeList(9.0)).Result(), Object());
    EXPECT_FALSE(scene->live.contains(9));

    // 11 is not in live, and the load is still requested.
    auto show = Resolve<ShowNPCNearPlayer>(MakeList(11.0));
    EXPECT_EQ(scene->loads, (std::vector<int64_t>{11}));
    EXPECT_FALSE(show.IsCompleted()) << "it waits for the scene to bring the character";
    scene->loaded.SetResult(true);
    EXPECT_TRUE(show.IsSucceeded());

    auto gate = Resolve<NPCMoveToNearGate>(nullptr);
    scene->gate.SetResult(true);
    ASSERT_TRUE(gate.IsSucceeded());
    EXPECT_EQ(gate.Result(), Object(true));

    auto where = MakeList(3.0);
    EXPECT_TRUE(Resolve<MapJumpCommand>(where).IsSucceeded());
    ASSERT_EQ(scene->jumps.size(), 1u);
    // The scene receives the argument list as it was passed in.
    EXPECT_EQ(scene->jumps[0], where);

    // A scene that is gone is never called.
    scene.reset();
    EXPECT_FALSE(HotfixGamePlay::World::GetWorldSceneActions());
}

} // namespace
