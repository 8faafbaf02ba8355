// Every component accessor of both access points: none before its component exists, the
// component once it registered (and the same one again), none once it is destroyed; the root's
// framework part; the developer window put into the debugger; the loading view asked for at the
// hand-over when the launcher's root form is open.
#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Asset/SpriteCollectionComponent.h"
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"
#include "HotfixFramework.Runtime/Debugger/CustomSettingsWindow.h"
#include "HotfixFramework.Runtime/Debugger/ZarnDebuggerWindows.h"
#include "HotfixFramework.Runtime/Download/FileDownloadComponent.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Assembly.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/FileSystem/FileSystemComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/Fsm/FsmComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace HotfixFramework::Runtime;
using Main::Runtime::GameEntryMain;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Framework::FrameworkComponent;

// Builds the engine without a framework root, so a test starts with no components registered and
// adds exactly those it wants to see found. The accessors are static and look into shared state,
// which is why both ends of a test clear it.
class GameEntryAccessorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test in the same process may have left. A leftover component
        // would make the checks for nullptr fail.
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Engine::Start();
        // The random suffix gives each test its own folder, so stored preferences are not shared
        // with another run.
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-access-" + std::to_string(std::random_device{}()));
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
    }
    void TearDown() override
    {
        // The engine goes down before the folder is deleted, so its components are finished with
        // their files by then.
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, so leftover files
        // do not fail the test.
        std::filesystem::remove_all(m_Dir, ec);
    }
    std::filesystem::path m_Dir;
};

// One row of the accessor table. Both functions work in terms of the base class, so accessors and
// components of different types can go through the same loop.
struct AccessorCase
{
    const char* Name;
    std::function<std::shared_ptr<FrameworkComponent>()> Get;
    std::function<std::shared_ptr<FrameworkComponent>(GameObject&)> Add;
};

// Fixes the component type T inside a function with a common signature; the returned pointer
// converts to the base class and still refers to the same object.
template <typename T> std::function<std::shared_ptr<FrameworkComponent>(GameObject&)> adder()
{
    return [](GameObject& go) -> std::shared_ptr<FrameworkComponent> { return go.AddComponent<T>(); };
}

// The accessors return pointers to different component types. The wrapper converts them to the
// base, so the loop can compare them with what the matching adder returned.
template <typename F> std::function<std::shared_ptr<FrameworkComponent>()> getter(F f)
{
    return [f]() -> std::shared_ptr<FrameworkComponent> { return f(); };
}

TEST_F(GameEntryAccessorsTest, EachAccessorFindsNoneBeforeItsComponentAndTheComponentAfter)
{
    namespace F = Platform::Framework;
    // Debugger, FileSystem and Fsm appear once for each access point, as each has its own
    // accessor. An accessor missing from this table is not covered by the loop.
    const std::vector<AccessorCase> cases = {
        {"GameEntry::Camera", getter(&GameEntry::Camera), adder<CameraComponent>()},
        {"GameEntry::DeviceInfo", getter(&GameEntry::DeviceInfo), adder<DeviceInfoComponent>()},
        {"GameEntry::Debugger", getter(&GameEntry::Debugger), adder<F::DebuggerComponent>()},
        {"GameEntry::FileSystem", getter(&GameEntry::FileSystem), adder<F::FileSystemComponent>()},
        {"GameEntry::Fsm", getter(&GameEntry::Fsm), adder<F::FsmComponent>()},
        {"GameEntry::TextureSet", getter(&GameEntry::TextureSet), adder<TextureSetComponent>()},
        {"GameEntry::SpriteCollection", getter(&GameEntry::SpriteCollection), adder<SpriteCollectionComponent>()},
        {"GameEntry::AssetObject", getter(&GameEntry::AssetObject), adder<AssetObjectComponent>()},
        {"GameEntry::FileDownload", getter(&GameEntry::FileDownload), adder<FileDownloadComponent>()},
        {"GameEntry::LumoLumo", getter(&GameEntry::LumoLumo), adder<LumoLumoService>()},
        {"GameEntry::LumoAd", getter(&GameEntry::LumoAd), adder<LumoAdService>()},
        {"GameEntryMain::Debugger", getter(&GameEntryMain::Debugger), adder<F::DebuggerComponent>()},
        {"GameEntryMain::FileSystem", getter(&GameEntryMain::FileSystem), adder<F::FileSystemComponent>()},
        {"GameEntryMain::Fsm", getter(&GameEntryMain::Fsm), adder<F::FsmComponent>()},
        {"GameEntryMain::Assemblies", getter(&GameEntryMain::Assemblies), adder<Main::Runtime::AssembliesComponent>()},
    };
    for (const auto& c : cases) {
        // Also shows that the previous row left nothing behind, since several rows use the same
        // component type.
        EXPECT_EQ(c.Get(), nullptr) << c.Name << " before its component exists";
        auto holder = GameObject::Create(std::string("Holder of ") + c.Name);
        auto component = c.Add(*holder);
        EXPECT_EQ(c.Get(), component) << c.Name << " after it registered";
        // The second call covers an accessor that remembers its first answer: it must give the
        // same component again.
        EXPECT_EQ(c.Get(), component) << c.Name << " a second time";
        // Destroyed at once, as no frame runs in this loop.
        GameObject::DestroyImmediate(holder);
        // The local pointer still keeps the component object alive here, so the accessor must go
        // by registration and not by whether the object still exists.
        EXPECT_EQ(c.Get(), nullptr) << c.Name << " after it was destroyed";
    }
}

TEST_F(GameEntryAccessorsTest, TheFrameworkRootGivesTheFrameworkPartOnly)
{
    Platform::Framework::FrameworkRoot::Create();
    EXPECT_NE(GameEntry::Fsm(), nullptr);
    // Both access points must lead to the same object, not to one instance each.
    EXPECT_EQ(GameEntry::Fsm(), GameEntryMain::Fsm());
    EXPECT_NE(GameEntry::Debugger(), nullptr);
    EXPECT_EQ(GameEntry::Debugger(), GameEntryMain::Debugger());
    EXPECT_NE(GameEntry::FileSystem(), nullptr);
    EXPECT_EQ(GameEntry::FileSystem(), GameEntryMain::FileSystem());
    // The game side's own components come with its template, not with the root.
    EXPECT_EQ(GameEntry::TextureSet(), nullptr);
    EXPECT_EQ(GameEntry::LumoLumo(), nullptr);
    EXPECT_EQ(GameEntryMain::Assemblies(), nullptr);
}

TEST_F(GameEntryAccessorsTest, InitCustomDebuggersPutsTheSettingsWindowIntoTheDebugger)
{
    // Without a debugger there is nowhere to put the window; the call answers false and does not
    // throw.
    EXPECT_FALSE(GameEntry::InitCustomDebuggers()) << "no debugger component";
    Platform::Framework::FrameworkRoot::Create();
#if QUORVALE_DEBUG_TOOLS
    ASSERT_TRUE(GameEntry::InitCustomDebuggers());
    auto debugger = GameEntry::Debugger();
    auto window =
        std::dynamic_pointer_cast<ZarnCustomSettingWindow>(debugger->GetDebuggerWindow(ZarnCustomSettingWindow::kPath));
    // Finding the window under its path is not enough: the cast checks its type, and the next
    // check that the helper it draws with is the game's own.
    ASSERT_NE(window, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<CustomSettingsWindow>(window->m_CustomWindowHelper), nullptr);
    // Drawn through the debugger, it keeps its fields in the engine's preference store.
    ASSERT_TRUE(debugger->SelectDebuggerWindow(ZarnCustomSettingWindow::kPath));
    Platform::Framework::DebuggerLayout gui;
    // Drawing has to happen between Begin and End. The window writes its fields while it is drawn,
    // so the preference keys are looked for only afterwards.
    gui.Begin();
    debugger->DrawSelectedWindow(gui);
    gui.End();
    auto* prefs = GameEntry::Setting()->Prefs();
    for (const auto& key : CustomSettingsWindow::PersistedKeys()) {
        EXPECT_TRUE(prefs->HasKey(key)) << key;
    }
    // A second call replaces the helper, not the window.
    ASSERT_TRUE(GameEntry::InitCustomDebuggers());
    // The same pointer and a single path show that the repeated call did not register a second
    // window.
    EXPECT_EQ(debugger->GetDebuggerWindow(ZarnCustomSettingWindow::kPath), window);
    EXPECT_EQ(debugger->WindowPaths().size(), 1u);
#else
    // With the debug tools compiled out the answer is false even though the root has a debugger.
    EXPECT_FALSE(GameEntry::InitCustomDebuggers());
#endif
}

TEST_F(GameEntryAccessorsTest, TheHandOverLeavesTheRootFormsLoadingViewHidden)
{
    using Platform::Engine::GameObject;
    using Platform::Engine::TransformKind;
    (void)Main::Runtime::GetAssembly(); // the bind kinds
    // With no root form there is nothing to return, and the hand-over below has to get past that
    // absence to reach its own failure.
    EXPECT_EQ(Main::Runtime::UIExtension::ZarnUIInitRootForm(), nullptr);
    // No resource component here, so the hand-over's template load fails after the call.
    EXPECT_THROW(AppMain::Entrance({}), GameFrameworkException);

    auto root = GameObject::Create("UIInitRootForm", nullptr, TransformKind::Rect);
    // Kept inactive while it is put together, because activation initialises the form and the
    // views and bindings must be in place by then.
    root->SetActive(false);
    for (const char* view : {"LaunchView", "LoadingForm", "UIDialogForm"}) {
        GameObject::Create(view, root, TransformKind::Rect);
    }
    // Each entry gives a binding name, the child to find and the component type. The children are
    // created with a Rect transform so that the RectTransform binding can be met.
    root->AddComponent<Main::Runtime::ComponentAutoBindTool>()->SetEntries(
        {{"m_Trans_LaunchView", "LaunchView", "Platform.Engine.RectTransform"},
         {"m_Trans_LoadingForm", "LoadingForm", "Platform.Engine.RectTransform"},
         {"m_Trans_UIDialogForm", "UIDialogForm", "Platform.Engine.RectTransform"}});
    root->AddComponent<Main::Runtime::UIInitRootForm>();
    EXPECT_EQ(Main::Runtime::UIExtension::ZarnUIInitRootForm(), nullptr) << "not initialised before activation";
    root->SetActive(true);
    auto form = Main::Runtime::UIExtension::ZarnUIInitRootForm();
    ASSERT_TRUE(form);
    auto loading = root->FindChild("LoadingForm");
    // The loading view starts out hidden, so the hand-over would prove nothing if it were called
    // now.
    EXPECT_FALSE(loading->activeSelf());
    // Despite its name this leaves the loading view active, which gives the hand-over something to
    // hide.
    form->CloseAllView();
    EXPECT_TRUE(loading->activeSelf());
    // The hand-over still throws as there is no resource component, but the form is dealt with
    // earlier in the call, so its effect can be checked after the exception.
    EXPECT_THROW(AppMain::Entrance({}), GameFrameworkException);
    EXPECT_FALSE(loading->activeSelf()) << "the hand-over's call leaves the loading view hidden";
    GameObject::DestroyImmediate(root);
    EXPECT_EQ(Main::Runtime::UIExtension::ZarnUIInitRootForm(), nullptr);
    // Clears the static state of GameEntry that the hand-over calls may have set, so it does not
    // reach the next test.
    GameEntry::ResetForTests();
}

} // namespace
