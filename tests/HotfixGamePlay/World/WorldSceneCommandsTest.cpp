// The game's character commands acting on a loaded map: while a map stands its scene answers
// them; once it is gone they find no character again.
#include "CharacterTestSupport.h"
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/World/IWorldSceneActions.h"

namespace WorldTests {

namespace {

using HotfixGamePlay::Expression::ExpressionCommandResolver;
using HotfixGamePlay::World::GetWorldSceneActions;
using Platform::Core::Object;

class WorldSceneCommandsTest : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        Platform::Core::TypeRegistry::Instance().Load(HotfixGamePlay::GetAssembly());
        ExpressionCommandResolver::Reset();
        ExpressionCommandResolver::Initialize();
    }
    void TearDown() override
    {
        ExpressionCommandResolver::Reset();
        ActorTest::TearDown();
    }
    static Platform::Tasks::Task<Object> Run(const std::string& name, std::vector<Object> args)
    {
        auto command = ExpressionCommandResolver::Find(name);
        EXPECT_NE(command, nullptr) << name;
        auto list = std::make_shared<Platform::Core::ObjectList>();
        for (auto& a : args) {
            list->push_back(std::move(a));
        }
        return command->Resolve("", list, std::make_shared<Platform::Core::Env>());
    }
};

} // namespace

TEST_F(WorldSceneCommandsTest, TheLoadedMapAnswersTheCharacterCommandsUntilItIsGone)
{
    EXPECT_EQ(GetWorldSceneActions(), nullptr);
    auto map = MakeMap();
    ASSERT_NE(GetWorldSceneActions(), nullptr) << "a standing map installs its scene";
    auto walker = MakeCharacter("Walker", 42);
    auto other = MakeCharacter("Other", 43, {5, 5, 0});

    auto move = Run("NPCMove", {Object(42.0), Object(0.5), Object(0.0), Object(1.0)});
    RunUntilDone(move, 120);
    EXPECT_EQ(move.Result(), Object(false)) << "a move that ended";
    EXPECT_NEAR(walker->transform()->position().x, 0.5f, 0.05f);
    auto unknown = Run("NPCMove", {Object(7.0), Object(1.0), Object(0.0), Object(1.0)});
    RunUntilDone(unknown, 5);
    EXPECT_TRUE(unknown.Result().IsNull()) << "no character with that id";

    auto hide = Run("HideNPC", {Object(42.0)});
    RunUntilDone(hide, 5);
    EXPECT_TRUE(hide.Result().IsNull());
    EXPECT_FALSE(walker->gameObject()->activeSelf());

    auto gate = Run("NPCMoveToNearGate", {});
    RunUntilDone(gate, 5);
    EXPECT_EQ(gate.Result(), Object(false));

    GameObject::Destroy(map->gameObject());
    Engine::StepFrame();
    EXPECT_EQ(GetWorldSceneActions(), nullptr) << "the map took its scene with it";
    auto hideOther = Run("HideNPC", {Object(43.0)});
    RunUntilDone(hideOther, 5);
    EXPECT_TRUE(other->gameObject()->activeSelf()) << "without a scene nothing is acted on";
}

} // namespace WorldTests
