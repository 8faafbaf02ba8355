// The hand-over: the assembly list, procedure collection in module then declaration order, the
// "Customs" template instantiated once, the form helper and groups, and a rebuild by name.
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Assembly.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace HotfixFramework::Runtime;
using Main::Runtime::Procedure::ProcedureBase;
namespace fs = std::filesystem;

namespace {

// Runs the hand-over against a freshly started engine: two made-up modules supply procedures, a
// temporary installation supplies the "Customs" template, and GameEntry is asked what came of it.
// Procedures report themselves by appending to g_Entered, which SetUp empties, so a test reads the
// order of entries from it. SetUp loads the modules into the type registry before anything is
// handed over, and the tests pass the same modules in an assembly list. After Entrance the engine
// has to run a couple of frames before the results are looked at.
std::vector<std::string> g_Entered;

// Each N is a type of its own, so the modules can register several procedures that differ only in
// the label they record and in their demangled type name.
template <int N> class TestProcedure : public ProcedureBase
{
public:
    void OnEnter(Platform::Framework::ProcedureOwner& owner) override
    {
        ProcedureBase::OnEnter(owner);
        g_Entered.push_back("P" + std::to_string(N));
    }
};

const Platform::Core::Assembly& firstModule()
{
    static Platform::Core::Assembly a("TestBusiness");
    // The static initializer registers the types once per process. SetUp asks for the module
    // before every test, and a plain call to Add here would register the same names again each
    // time.
    static bool once = [] {
        // Number 2 is registered ahead of the entrance procedure on purpose of the order checks: a
        // collection sorted by name or number, or a start that took the first entry, would give a
        // different result.
        a.Add<TestProcedure<2>, ProcedureBase, Platform::Framework::ProcedureBase>("TestBusiness.Procedure.ProcedureB");
        a.Add<TestProcedure<1>, ProcedureBase, Platform::Framework::ProcedureBase>(GameEntry::m_EntranceProcedureTypeName);
        return true;
    }();
    (void)once;
    return a;
}

const Platform::Core::Assembly& secondModule()
{
    static Platform::Core::Assembly a("TestGamePlay");
    static bool once = [] {
        a.Add<TestProcedure<3>, ProcedureBase, Platform::Framework::ProcedureBase>("TestGamePlay.Procedure.ProcedureC");
        return true;
    }();
    (void)once;
    return a;
}

class GameEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Entered.clear();
        // The random suffix keeps runs that share the temporary directory apart.
        m_Dir = fs::temp_directory_path() / ("quorvale-entry-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_Dir / "share/BaseAssets/GF");
        std::ofstream(m_Dir / "share/BaseAssets/GF/Customs.prefab.json") << R"({"name": "CustomsTemplate"})";
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_Dir / "share");
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
        auto& registry = Platform::Core::TypeRegistry::Instance();
        registry.Load(Main::Runtime::GetAssembly());
        registry.Load(firstModule());
        registry.Load(secondModule());
        // State left by an earlier test goes first: GameEntry's own, then the engine, then the
        // component registry. Only then is a new engine started and the framework root built on
        // it.
        GameEntry::ResetForTests();
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Platform::Framework::FrameworkRoot::Create();
    }
    void TearDown() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        GameEntry::ResetForTests();
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, so
        // leftovers on disk cannot fail a test.
        fs::remove_all(m_Dir, ec);
    }
    // Packs the arguments the way Entrance receives them: an object list whose single element is
    // the assembly list, with the first module ahead of the second.
    static Platform::Core::ObjectList handOver()
    {
        auto list = std::make_shared<Main::Runtime::HotfixAssemblyList>();
        list->Assemblies = {&firstModule(), &secondModule()};
        return {Platform::Core::Object(list)};
    }
    fs::path m_Dir;
};

TEST_F(GameEntryTest, TheAssemblyListIsNeverEmpty)
{
    EXPECT_EQ(GameEntry::GetHotfixAssemblys(), nullptr);
    EXPECT_FALSE(GameEntry::GetProcedures().has_value());
    GameEntry::AddHotfixAssemblys(&firstModule());
    // Adding the same module again leaves the list as it was, hence the size of 1 below.
    GameEntry::AddHotfixAssemblys(&firstModule());
    ASSERT_NE(GameEntry::GetHotfixAssemblys(), nullptr);
    EXPECT_EQ(GameEntry::GetHotfixAssemblys()->Assemblies.size(), 1u);
    // An empty hand-over array is no list, not a read past its end.
    AppMain::Entrance({});
    EXPECT_EQ(GameEntry::GetHotfixAssemblys(), nullptr);
}

TEST_F(GameEntryTest, HandOverInstantiatesCustomsOnceAndStartsTheEntranceProcedure)
{
    AppMain::Entrance(handOver());
    AppMain::Entrance(handOver()); // the launcher calls again until the machine is replaced
    // Gives the engine two frames to carry out what the hand-over set going before the scene is
    // examined.
    Platform::Engine::Engine::Run(2);
    auto customs = Platform::Engine::GameObject::Find("ZarnGF/Customs");
    ASSERT_NE(customs, nullptr);
    EXPECT_EQ(Platform::Engine::GameObject::Find("ZarnGF")->childCount(),
              Platform::Engine::GameObject::Find("ZarnGF")->children().size());
    int customsCount = 0;
    for (const auto& child : Platform::Engine::GameObject::Find("ZarnGF")->children()) {
        // The comparison adds 1 for a match and 0 otherwise. Find alone would not reveal a second
        // copy.
        customsCount += child->name() == "Customs";
    }
    EXPECT_EQ(customsCount, 1);
    // One entry proves two things: the second Entrance did not enter the procedure again, and
    // "P2", though registered first, was never started.
    EXPECT_EQ(g_Entered, (std::vector<std::string>{"P1"}));

    // Procedures: the launcher's module first, then the list in order, each in declaration order.
    auto procedures = GameEntry::GetProcedures();
    ASSERT_TRUE(procedures.has_value());
    std::vector<std::string> kinds;
    for (const auto& p : *procedures) {
        // typeid on the dereferenced pointer gives the dynamic type, so the template argument
        // shows up in the name.
        kinds.push_back(Platform::Core::DemangledName(typeid(*p).name()));
    }
    // The launcher's module may put any number of procedures in front, so the checks count back
    // from the end. This guard has to be fatal: with 2 entries, size() - 3 would wrap around to a
    // huge index.
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_NE(kinds[kinds.size() - 3].find("TestProcedure<2>"), std::string::npos);
    EXPECT_NE(kinds[kinds.size() - 2].find("TestProcedure<1>"), std::string::npos);
    EXPECT_NE(kinds[kinds.size() - 1].find("TestProcedure<3>"), std::string::npos);

    // The form helper and the groups in the registry's order.
    auto ui = GameEntry::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(Platform::Engine::GameObject::Find("UI Form Helper Custom"), nullptr);
    for (const auto& [group, depth] : HotfixCommon::ConstantUI::UIGroups()) {
        EXPECT_TRUE(ui->HasUIGroup(HotfixCommon::ConstantUI::GroupName(group)));
    }
}

TEST_F(GameEntryTest, RebuildByExactNameOrKeepTheMachine)
{
    AppMain::Entrance(handOver());
    Platform::Engine::Engine::Run(2);
    // The look-up is case-sensitive; the lower-case spelling of a registered name finds nothing.
    EXPECT_EQ(GameEntry::GetProcedureByName("testgameplay.procedure.procedurec"), nullptr);
    ASSERT_NE(GameEntry::GetProcedureByName("TestGamePlay.Procedure.ProcedureC"), nullptr);
    // The machine's identity tells a rebuild from a refusal: an unknown name must leave this one
    // in place, a known name must put another there.
    auto fsm = GameEntry::Procedure()->Manager().Fsm();
    Platform::Core::LogCapture log;
    EXPECT_FALSE(GameEntry::ResetProcedure("TestGamePlay.Procedure.Missing"));
    EXPECT_EQ(GameEntry::Procedure()->Manager().Fsm(), fsm); // kept
    EXPECT_TRUE(GameEntry::ResetProcedure("TestGamePlay.Procedure.ProcedureC"));
    EXPECT_NE(GameEntry::Procedure()->Manager().Fsm(), fsm);
    // No frame is run after the reset, so ResetProcedure itself has entered the new start
    // procedure by the time it returns.
    EXPECT_EQ(g_Entered.back(), "P3");
}

TEST_F(GameEntryTest, AccessorsFindRegisteredComponentsAndNeverADestroyedOne)
{
    // Nothing in SetUp adds these two components, and their accessors answer null instead of
    // failing.
    EXPECT_EQ(GameEntry::Config(), nullptr);
    EXPECT_EQ(GameEntry::MainThreadDispatcher(), nullptr);
    auto resource = GameEntry::Resource();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(GameEntry::Resource(), resource);
    // Resource was already fetched twice, so a pointer remembered by the accessor would be stale
    // from here on. The null below shows that the destroyed component is not handed out.
    Platform::Engine::GameObject::DestroyImmediate(Platform::Engine::GameObject::Find("ZarnGF"));
    EXPECT_EQ(GameEntry::Resource(), nullptr);
}

} // namespace
