// The running program's root, built by the function main() uses: the framework's components and
// the launcher's (so the messenger is found outside tests too), the launcher's log helper carrying
// the framework's lines, and in development builds the debugger's custom window and its overlay.
#include "App/LauncherRoot.h"
#include "App/BuiltInAssemblies.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Log/ZarnLogHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/UI/Debugger/DebuggerOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

using Main::Runtime::LauncherRoot;
using Platform::Engine::Engine;

class LauncherRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        m_Dir =
            std::filesystem::temp_directory_path() / ("quorvale-launcher-" + std::to_string(std::random_device{}()));
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
        m_PreviousHelper = Platform::Framework::GameFrameworkLog::SetLogHelper(nullptr);
        // As main() does before building the root.
        Main::Runtime::LoadBuiltInAssemblies();
        Engine::Start();
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
    }
    void TearDown() override
    {
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Framework::GameFrameworkLog::SetLogHelper(m_PreviousHelper);
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

private:
    std::filesystem::path m_Dir;
    std::shared_ptr<Platform::Framework::ILogHelper> m_PreviousHelper;
};

TEST_F(LauncherRootTest, TheRunningProgramsRootHasTheFrameworkAndTheLaunchersComponents)
{
    EXPECT_EQ(HotfixFramework::Runtime::GameEntry::Messenger(), nullptr);
    auto root = LauncherRoot::Create();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "ZarnGF");
    auto names = LauncherRoot::ComponentNames(*root);
    for (const char* expected : {"Platform::Framework::EventComponent", "Platform::Framework::BaseComponent",
                                 "Platform::Framework::SettingComponent", "Platform::Framework::ResourceComponent",
                                 "Platform::Framework::FsmComponent", "Platform::Framework::UIComponent",
                                 "Platform::Framework::ProcedureComponent", "Platform::Framework::DebuggerComponent",
                                 "Platform::Framework::FileSystemComponent", "Main::Runtime::MessengerComponent",
                                 "Main::Runtime::CrossPlatformComponent", "Main::Runtime::LubanConfigComponent",
                                 "Main::Runtime::AssembliesComponent",
                                 "Main::Runtime::Procedure::ResourceUpdateComponent"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), expected), 1) << expected;
    }
    auto messenger = HotfixFramework::Runtime::GameEntry::Messenger();
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(Main::Runtime::GameEntryMain::Messenger(), messenger);
    EXPECT_NE(Main::Runtime::GameEntryMain::CrossPlatform(), nullptr);
    EXPECT_NE(Main::Runtime::GameEntryMain::LubanConfig(), nullptr);
    EXPECT_NE(Main::Runtime::GameEntryMain::Assemblies(), nullptr);

    // Building it again completes the same root and adds nothing twice.
    EXPECT_EQ(LauncherRoot::Create(), root);
    EXPECT_EQ(LauncherRoot::ComponentNames(*root), names);
    Engine::Run(2);
}

// The form registry sits below the launcher's logger; the root hands it the logger's error call.
TEST_F(LauncherRootTest, TheFormRegistryReportsThroughTheLaunchersLogger)
{
    HotfixCommon::ConstantUI::SetErrorLog(nullptr);
    LauncherRoot::Create();
    auto installed = HotfixCommon::ConstantUI::SetErrorLog(nullptr);
    EXPECT_TRUE(static_cast<bool>(installed));
    HotfixCommon::ConstantUI::SetErrorLog(installed);
}

TEST_F(LauncherRootTest, TheFrameworksLinesGoThroughTheLaunchersLogHelper)
{
    LauncherRoot::Create();
    ASSERT_NE(
        std::dynamic_pointer_cast<Main::Runtime::ZarnLogHelper>(Platform::Framework::GameFrameworkLog::LogHelper()),
        nullptr);
    Platform::Core::LogCapture log;
    Platform::Framework::GameFrameworkLog::Error("a framework line");
    auto errors = log.OfType(Platform::Core::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message.find("[ZARN]"), std::string::npos) << errors[0].Message;
    EXPECT_NE(errors[0].Message.find("a framework line"), std::string::npos);
}

TEST_F(LauncherRootTest, DevelopmentBuildsCarryTheDeveloperWindowAndTheOverlay)
{
    auto root = LauncherRoot::Create();
    auto debugger = HotfixFramework::Runtime::GameEntry::Debugger();
    ASSERT_NE(debugger, nullptr);
    auto overlay = root->transform()->Find(Platform::UI::DebuggerOverlay::kCanvasName);
#if QUORVALE_DEBUG_TOOLS
    EXPECT_EQ(debugger->WindowPaths(), (std::vector<std::string>{"Custom Settings"}));
    ASSERT_NE(overlay, nullptr);
    LauncherRoot::Create();
    EXPECT_EQ(debugger->WindowPaths().size(), 1u);
    int overlays = 0;
    for (const auto& child : root->children()) {
        overlays += child->name() == Platform::UI::DebuggerOverlay::kCanvasName;
    }
    EXPECT_EQ(overlays, 1);
    // Opened with its key, the window is drawn.
    debugger->SetActiveWindow(true);
    Engine::StepFrame();
    auto component = overlay->gameObject()->GetComponent<Platform::UI::DebuggerOverlay>();
    ASSERT_NE(component, nullptr);
    EXPECT_NE(component->Panel(), nullptr);
    EXPECT_GE(component->Layout().Flatten().size(), 40u);
    Engine::Run(3);
    EXPECT_EQ(component->Rebuilds(), 1) << "the window keeps its shape from draw to draw";
    // The custom window's scroll area holds the settings window's heading.
    EXPECT_NE(Platform::Engine::GameObject::Find("ZarnGF/[Debugger]/Panel/Content/Scroll/Heading"), nullptr);
#else
    EXPECT_TRUE(debugger->WindowPaths().empty());
    EXPECT_EQ(overlay, nullptr);
#endif
}

} // namespace
