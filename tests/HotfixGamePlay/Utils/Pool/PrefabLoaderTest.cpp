// Template loading: packaged templates found by the class's own path, instantiated under a parent,
// the log lines of the failures, the argument form, and the asynchronous loads.
#include "HotfixGamePlay/Utils/Pool/PrefabLoader.h"
#include "HotfixGamePlay/Utils/Pool/PackagedResources.h"
#include "PrefabTestSupport.h"

#include <gtest/gtest.h>

using namespace HotfixGamePlay::Utils;
using namespace PrefabTests;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Core::Object;
using Platform::Engine::GameObject;

using PrefabLoaderTest = PrefabTest;

// A resource path maps to an asset name and to a file on disk. The file mapping works from the
// text alone: no such folder needs checking by the caller, and a refused path gives an empty file
// path and a null template.
TEST_F(PrefabLoaderTest, PackagedPathsMapToTemplateFilesUnderTheReadOnlyFolder)
{
    // The asset name carries only ".prefab", while the file read from disk has ".prefab.json"
    // after the same path.
    EXPECT_EQ(PackagedResources::AssetName("Prefabs/Projectile/Arrow"),
              "Assets/Resources/Prefabs/Projectile/Arrow.prefab");
    EXPECT_EQ(PackagedResources::FileOf("Prefabs/Projectile/Arrow"),
              Dir() / "ro" / "Resources" / "Prefabs" / "Projectile" / "Arrow.prefab.json");
    // One path for each refused shape: a step to the parent folder, an empty segment, and an
    // absolute path.
    for (const char* bad : {"../secret", "a//b", "/etc/passwd"}) {
        EXPECT_TRUE(PackagedResources::FileOf(bad).empty()) << bad;
        EXPECT_EQ(PackagedResources::LoadTemplate(bad), nullptr) << bad;
    }
    // Downloads do not replace packaged resources.
    std::filesystem::create_directories(Dir() / "rw" / "Resources");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the load below looks for it.
    std::ofstream(Dir() / "rw" / "Resources" / "Only.prefab.json") << R"({"name": "Only"})";
    EXPECT_EQ(PackagedResources::LoadTemplate("Only"), nullptr);
}

// Arrow takes no argument, so the class alone selects the template that the fixture wrote for it.
TEST_F(PrefabLoaderTest, CreateInstantiatesTheClassTemplateUnderTheParent)
{
    auto parent = GameObject::Create("Holder");
    auto arrow = PrefabLoader<Arrow>::Create(parent);
    ASSERT_NE(arrow, nullptr);
    // The 7 comes from the template's "damage" property. The field starts at 0 in the class, so
    // this value shows that the properties were applied to the new component.
    EXPECT_EQ(arrow->Damage, 7);
    EXPECT_EQ(arrow->gameObject()->parent(), parent);
    EXPECT_EQ(arrow->name(), "Arrow");
    EXPECT_NE(arrow->gameObject()->FindChild("Tip"), nullptr);
    EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());

    // Nothing is reused at this level: every call builds a new instance, so two calls leave two
    // children under the same parent. Reuse is the work of the pools.
    auto second = PrefabLoader<Arrow>::Create(parent);
    EXPECT_NE(second, arrow);
    EXPECT_EQ(parent->childCount(), 2u);

    // No parent: a root of the active scene.
    auto loose = PrefabLoader<Arrow>::Create(nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->gameObject()->parent(), nullptr);
}

// Two kinds of failure give null, and their log levels differ. A class without a path mark is
// reported as a plain log entry, a path without a template as a warning.
TEST_F(PrefabLoaderTest, FailuresGiveNothingWithTheirLogLines)
{
    auto parent = GameObject::Create("Holder");
    {
        // Each block has its own capture, so the two counts of 2 do not mix.
        LogCapture log;
        EXPECT_EQ(PrefabLoader<Plain>::Create(parent), nullptr);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((PrefabLoader<Plain, int64_t>::Create(1, parent)), nullptr);
        auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 2u);
        for (const auto& e : entries) {
            EXPECT_EQ(e.Type, LogType::Log);
            EXPECT_EQ(e.Message, "Type Plain is not supported.");
        }
    }
    {
        LogCapture log;
        EXPECT_EQ(PrefabLoader<Ghost>::Create(parent), nullptr);
        // 9 formats to "Maps/09/Map", and the fixture writes maps only for 3 and 4.
        EXPECT_EQ((PrefabLoader<MapView, int64_t>::Create(9, parent)), nullptr);
        auto warnings = log.OfType(LogType::Warning);
        ASSERT_EQ(warnings.size(), 2u);
        // The text names the class, not the path that was tried. For MapView the argument 9 does
        // not appear either.
        EXPECT_EQ(warnings[0].Message, "Cant Find Prefab Ghost");
        EXPECT_EQ(warnings[1].Message, "Cant Find Prefab MapView");
    }
    EXPECT_EQ(parent->childCount(), 0u);
}

// The Stray template is found and valid, but its root carries a Plain component. The loader
// therefore has to give up after the template was read, and must leave no half-wanted instance
// under the parent.
TEST_F(PrefabLoaderTest, ATemplateWithoutTheComponentLeavesNothingBehind)
{
    auto parent = GameObject::Create("Holder");
    LogCapture log;
    EXPECT_EQ(PrefabLoader<Stray>::Create(parent), nullptr);
    auto warnings = log.OfType(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning must hold both the file and the missing component, since either alone would not
    // tell which template to mend.
    EXPECT_NE(warnings[0].Message.find("Stray.prefab.json"), std::string::npos) << warnings[0].Message;
    EXPECT_NE(warnings[0].Message.find("no Stray component"), std::string::npos) << warnings[0].Message;
    // The count is read after a frame, so an instance whose destruction is deferred has had time
    // to go.
    Platform::Engine::Engine::StepFrame();
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(PrefabLoaderTest, ABrokenTemplateFailsNamingItsFile)
{
    // This replaces the fixture's good template with JSON that stops inside the component list. It
    // must be written before the first load in this test.
    WritePackaged("Prefabs/Projectile/Arrow", R"({"name": "Arrow", "components": [)");
    try {
        (void)PrefabLoader<Arrow>::Create(nullptr);
        // Reached only if no exception came. Unlike a missing template, a broken one throws and
        // does not give null.
        ADD_FAILURE() << "a broken template was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Arrow.prefab.json"), std::string::npos) << e.what();
    }
}

// The argument picks the file: 3 becomes "Maps/03/Map" and 4 becomes "Maps/04/Map". Each file
// holds its own "number", so the field shows which template was read.
TEST_F(PrefabLoaderTest, TheArgumentFillsThePathFormat)
{
    auto parent = GameObject::Create("Holder");
    auto three = PrefabLoader<MapView, int64_t>::Create(3, parent);
    auto four = PrefabLoader<MapView, int64_t>::Create(4, parent);
    ASSERT_TRUE(three && four);
    EXPECT_EQ(three->Number, 3);
    EXPECT_EQ(four->Number, 4);
    // The argument type is Object here, so the text is wrapped explicitly. "Places/{0}" then gives
    // "Places/Town".
    auto town = PrefabLoader<PlaceView, Object>::Create(Object("Town"), parent);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->name(), "Town");
}

TEST_F(PrefabLoaderTest, CreateAsyncCompletesOnALaterFrame)
{
    AddResourceComponent();
    auto parent = GameObject::Create("Holder");
    auto task = PrefabLoader<Arrow>::CreateAsync(parent);
    auto mapTask = PrefabLoader<MapView, int64_t>::CreateAsync(4, parent);
    // Checked before any frame has run: the call only starts the load, and nothing appears under
    // the parent yet.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(parent->childCount(), 0u);
    // The wait is bounded by the helper's frame limit, so a load that never ends shows up as a
    // failed assertion below and not as a hang.
    StepUntil([&] { return task.IsCompleted() && mapTask.IsCompleted(); });
    ASSERT_TRUE(task.IsSucceeded());
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(task.Result()->Damage, 7);
    EXPECT_EQ(task.Result()->gameObject()->parent(), parent);
    ASSERT_TRUE(mapTask.IsSucceeded());
    ASSERT_NE(mapTask.Result(), nullptr);
    EXPECT_EQ(mapTask.Result()->Number, 4);
}

TEST_F(PrefabLoaderTest, CreateAsyncFailures)
{
    AddResourceComponent();
    LogCapture log;
    auto unsupported = PrefabLoader<Plain>::CreateAsync(nullptr);
    auto missing = PrefabLoader<Ghost>::CreateAsync(nullptr);
    auto missingWithArg = PrefabLoader<MapView, int64_t>::CreateAsync(9, nullptr);
    // This is valid JSON with a number where the name's text belongs, so the failure comes from
    // the template's content and not from parsing. It is written before the Arrow load starts.
    WritePackaged("Prefabs/Projectile/Arrow", R"({"name": 5})");
    auto broken = PrefabLoader<Arrow>::CreateAsync(nullptr);
    // The load of Plain is not waited for by name, yet it must have succeeded by the time the
    // other three are done.
    StepUntil([&] { return missing.IsCompleted() && missingWithArg.IsCompleted() && broken.IsCompleted(); });

    ASSERT_TRUE(unsupported.IsSucceeded());
    EXPECT_EQ(unsupported.Result(), nullptr);
    // A missing template completes the task with a null result and does not fault it, so callers
    // must test the result as well as the state.
    ASSERT_TRUE(missing.IsSucceeded());
    EXPECT_EQ(missing.Result(), nullptr);
    ASSERT_TRUE(missingWithArg.IsSucceeded());
    EXPECT_EQ(missingWithArg.Result(), nullptr);
    // The argument form says nothing about a missing template.
    auto warnings = log.OfType(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The wording differs from the synchronous form, which logs "Cant Find Prefab Ghost" for the
    // same class.
    EXPECT_EQ(warnings[0].Message, "Load ui prefab Ghost failed.");
    EXPECT_TRUE(log.Contains(LogType::Log, "Type Plain is not supported."));

    // A failure inside the load reaches the caller.
    ASSERT_TRUE(broken.IsFaulted());
    try {
        (void)broken.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Arrow.prefab.json"), std::string::npos) << e.what();
    }
}

TEST_F(PrefabLoaderTest, BothFormsReadThePackagedCopyOnlyAndNeedNoResourceComponent)
{
    // A copy of the same asset in the read-write folder (where downloads land) must not give the
    // asynchronous form a different template than the synchronous one.
    AddResourceComponent();
    // The copy says 99 and the packaged template says 7, so the damage value tells which file was
    // read.
    auto downloaded = Dir() / "rw" / "Resources" / "Prefabs" / "Projectile" / "Arrow.prefab.json";
    std::filesystem::create_directories(downloaded.parent_path());
    std::ofstream(downloaded, std::ios::binary)
        << R"({"name": "Arrow", "components": [{"type": "PrefabTests.Arrow", "properties": {"damage": 99}}]})";
    auto parent = GameObject::Create("Holder");
    auto sync = PrefabLoader<Arrow>::Create(parent);
    auto async = PrefabLoader<Arrow>::CreateAsync(parent);
    StepUntil([&] { return async.IsCompleted(); });
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(async.IsSucceeded());
    ASSERT_NE(async.Result(), nullptr);
    EXPECT_EQ(sync->Damage, 7);
    EXPECT_EQ(async.Result()->Damage, 7);

    // Without any resource component the asynchronous form still loads.
    Platform::Engine::GameObject::Destroy(GameObject::Find("ZarnGF"));
    // The frame lets the destruction take effect before the next load starts.
    Platform::Engine::Engine::StepFrame();
    auto alone = PrefabLoader<Arrow>::CreateAsync(nullptr);
    StepUntil([&] { return alone.IsCompleted(); });
    ASSERT_TRUE(alone.IsSucceeded());
    ASSERT_NE(alone.Result(), nullptr);
    EXPECT_EQ(alone.Result()->Damage, 7);
}
