// The quest commands: the escort game keeps no quests, so each answers null within the call,
// whatever it is given, and a game's state and its save are left as they were.
#include "EventCommandsTestSupport.h"

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"

using namespace EventCommandsTests;
using HotfixFramework::Runtime::Json::SaveJson;
using Platform::Core::MakeList;

namespace {

TEST_F(EventCommandsTest, QuestCommandsAnswerNullAtOnceAndChangeNothing)
{
    auto engine = NewGame();
    const std::string before = SaveJson::Write(*engine->lifeData());
    const std::vector<Platform::Core::ObjectListPtr> argumentLists = {MakeList(1.0), MakeList(777.0), nullptr};
    for (const char* command : {"StartQuest", "CompleteQuest", "TerminateQuest", "IsQuestActive", "IsQuestComplete",
                                "IsQuestTerminated", "IsQuestStarted", "IsQuestActive"}) {
        for (const auto& args : argumentLists) {
            SCOPED_TRACE(command);
            auto task = Run(command, "", args);
            ASSERT_TRUE(task.IsCompleted()) << "answered within the call";
            EXPECT_TRUE(Done(task).IsNull());
        }
    }
    EXPECT_EQ(SaveJson::Write(*engine->lifeData()), before) << "the life is unchanged";
    EXPECT_FALSE(HotfixGamePlay::Utils::GameEventHelper::IsConditionValid("IsQuestActive@[1]", nullptr));

    engine->GameEnd();
    Frames(1);
    EXPECT_TRUE(Done(Run("StartQuest", "", MakeList(1.0))).IsNull()) << "also without a game";
}

} // namespace
