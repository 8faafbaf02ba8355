// The quest commands: a quest starts once and ends completed or terminated; conditions read its
// state; the states are saved with the player's life, and a broken saved state names the place.
#include "EventCommandsTestSupport.h"

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Commands/QuestCommands.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"

using namespace EventCommandsTests;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::Life::LifeData;
using HotfixGamePlay::Life::QuestState;
using Platform::Core::MakeList;

namespace {

constexpr int32_t kQuest = 1; // the shipped quest

TEST_F(EventCommandsTest, AQuestStartsOnceAndEndsOnce)
{
    NewGame();
    auto quest = MakeList(static_cast<double>(kQuest));
    struct Step
    {
        const char* command;
        bool result;
        bool active, complete, terminated, started;
    };
    // Each row: the command run, its result, then the four questions asked after it.
    const std::vector<Step> steps = {
        {"IsQuestStarted", false, false, false, false, false}, {"CompleteQuest", false, false, false, false, false},
        {"StartQuest", true, true, false, false, true},        {"StartQuest", false, true, false, false, true},
        {"CompleteQuest", true, false, true, false, true},     {"TerminateQuest", false, false, true, false, true},
        {"StartQuest", false, false, true, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        EXPECT_EQ(Done(Run(step.command, "", quest)), Object(step.result));
        EXPECT_EQ(Done(Run("IsQuestActive", "", quest)), Object(step.active));
        EXPECT_EQ(Done(Run("IsQuestComplete", "", quest)), Object(step.complete));
        EXPECT_EQ(Done(Run("IsQuestTerminated", "", quest)), Object(step.terminated));
        EXPECT_EQ(Done(Run("IsQuestStarted", "", quest)), Object(step.started));
    }
}

TEST_F(EventCommandsTest, ATerminatedQuestAndAnUnknownOne)
{
    auto engine = NewGame();
    auto quest = MakeList(static_cast<double>(kQuest));
    Done(Run("StartQuest", "", quest));
    EXPECT_TRUE(HotfixGamePlay::Utils::GameEventHelper::IsConditionValid("IsQuestActive@[1]", nullptr))
        << "a condition reads the quest's state";
    EXPECT_EQ(Done(Run("TerminateQuest", "", quest)), Object(true));
    EXPECT_EQ(Done(Run("CompleteQuest", "", quest)), Object(false));
    EXPECT_EQ(Done(Run("IsQuestTerminated", "", quest)), Object(true));
    EXPECT_FALSE(HotfixGamePlay::Utils::GameEventHelper::IsConditionValid("IsQuestActive@[1]", nullptr));

    EXPECT_EQ(Done(Run("StartQuest", "", MakeList(777.0))), Object(false)) << "no such quest";
    EXPECT_FALSE(engine->lifeData()->Quests().contains(777));
    EXPECT_TRUE(Run("StartQuest", "", nullptr).IsFaulted());

    engine->GameEnd();
    Frames(1);
    EXPECT_EQ(Done(Run("StartQuest", "", quest)), Object(false)) << "no game";
    EXPECT_EQ(Done(Run("IsQuestStarted", "", quest)), Object(false));
}

TEST_F(EventCommandsTest, QuestStatesAreSavedWithTheLife)
{
    auto engine = NewGame();
    auto life = engine->lifeData();
    EXPECT_FALSE(SaveJson::ToJson(*life).contains("Quests")) << "a life without quests saves as before";

    life->Quests()[1] = QuestState::Completed;
    life->Quests()[4] = QuestState::Active;
    life->Quests()[-2] = QuestState::Terminated;
    const std::string text = SaveJson::Write(*life);
    auto back = SaveJson::Read<std::shared_ptr<LifeData>>(text, "life");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Quests(), life->Quests());

    // An old save without quests reads with none.
    auto json = SaveJson::ToJson(*life);
    json.erase("Quests");
    auto old = SaveJson::Read<std::shared_ptr<LifeData>>(json.dump(), "life");
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->Quests().empty());

    for (const char* broken : {R"({"1": 7})", R"({"x": 1})", R"([1])", R"({"1": "Active"})"}) {
        SCOPED_TRACE(broken);
        json["Quests"] = nlohmann::ordered_json::parse(broken);
        try {
            SaveJson::Read<std::shared_ptr<LifeData>>(json.dump(), "life");
            ADD_FAILURE() << "a broken quest state was read";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Quests"), std::string::npos) << e.what();
        }
    }
}

} // namespace
