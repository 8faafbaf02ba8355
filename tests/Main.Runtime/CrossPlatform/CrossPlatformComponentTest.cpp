// The native bridge: a native call becomes the messenger event of its own id, so a game-end
// handler does not run for it.
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Messenger/EventNameMain.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"

#include <gtest/gtest.h>

namespace Main::Runtime {

// Gives the tests a way to NativeCallPlexo. It stands outside the unnamed namespace because a
// class in there would be a different type from the Main::Runtime one that a friend declaration
// could name.
class CrossPlatformComponentTestAccess
{
public:
    static void NativeCall(CrossPlatformComponent& c, const std::string& message) { c.NativeCallPlexo(message); }
};

namespace {

// Written out as a number so that the test does not depend on a constant. If the bridge sent its
// event under this id, the gameEnds counter would rise.
constexpr uint32_t kGameEnd = 0x10000;

class CrossPlatformTest : public ::testing::Test
{
protected:
    // The engine and the component registry are process-wide, so both are cleared before the start
    // too, in case an earlier test left something behind.
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        auto root = Platform::Engine::GameObject::Create("ZarnGF");
        m_Messenger = root->AddComponent<MessengerComponent>();
        m_Bridge = root->AddComponent<CrossPlatformComponent>();
    }
    void TearDown() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
    }
    std::shared_ptr<MessengerComponent> m_Messenger;
    std::shared_ptr<CrossPlatformComponent> m_Bridge;
};

TEST_F(CrossPlatformTest, NativeCallSendsItsOwnEventAndNeverTheGameEnd)
{
    EXPECT_EQ(Platform::Framework::FrameworkComponents::Get<CrossPlatformComponent>(), m_Bridge);
    // Every delivery is collected, so the comparison below fails for an event sent twice as well
    // as for one that never came.
    std::vector<std::string> received;
    int gameEnds = 0;
    m_Messenger->RegisterEvent(kGameEnd, RegistFunction::FromCallable([&](const Platform::Core::Object&) {
                                   ++gameEnds;
                                   return Platform::Core::Object();
                               }));
    m_Messenger->RegisterEvent(EventNameMain::EVENT_NATIVE_CALL_PLEXO,
                               RegistFunction::FromCallable([&](const Platform::Core::Object& sender) {
                                   received.push_back(sender.Get<std::string>());
                                   return Platform::Core::Object();
                               }));
    // Capturing starts after both registrations, so only what the native call logs is counted.
    Platform::Core::LogCapture capture;
    CrossPlatformComponentTestAccess::NativeCall(*m_Bridge, "from the host");
    EXPECT_EQ(received, std::vector<std::string>{"from the host"});
    EXPECT_EQ(gameEnds, 0);
    EXPECT_TRUE(capture.Entries().empty()) << "the bridge logs with the switch off";
}

TEST_F(CrossPlatformTest, RouteIsSetAtCreationAndItsCameraCallPrintsNothing)
{
    ASSERT_NE(m_Bridge->Route(), nullptr);
    Platform::Core::LogCapture capture;
    m_Bridge->OpenCamera();
    // The three calls pass no argument, a number and a string. The capture is still open, so
    // neither a missing nor an oddly typed argument may cause a log entry.
    CrossPlatformRoute::openMapFromNative({});
    CrossPlatformRoute::openMapFromNative({Platform::Core::Object(3)});
    CrossPlatformRoute::openMapFromNative({Platform::Core::Object("maps/a")});
    EXPECT_TRUE(capture.Entries().empty());
}

} // namespace
} // namespace Main::Runtime
