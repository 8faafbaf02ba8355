// Test support for template loading and template pools: a fresh engine, a temporary read-only data
// folder holding packaged templates, a resource component for the asynchronous loads, and the
// component classes the templates name.
#pragma once

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Template/ComponentFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace PrefabTests {

// The template for this class sets "damage" to 7, which no default produces.
class Arrow : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPath = "Prefabs/Projectile/Arrow";
    int Damage = 0;
};

// Its template is never shipped.
class Ghost : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPath = "Prefabs/Nowhere/Ghost";
};

// A packaged template whose root carries another component.
class Stray : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPath = "Prefabs/Stray";
};

// Stands for classes whose template depends on a number; its field records which template the
// instance came from.
class MapView : public Platform::Engine::Component
{
public:
    // At least two digits: 3 gives "Maps/03/Map" and 12 would give "Maps/12/Map".
    static constexpr const char* PrefabPathWithArgs = "Maps/{0:00}/Map";
    int Number = 0;
};

class PlaceView : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPathWithArgs = "Places/{0}";
};

// No template path at all.
class Plain : public Platform::Engine::Component
{
};

// Every test gets a restarted engine and its own data folders, so templates it overwrites and
// objects it leaves do not reach the next test.
class PrefabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever a previous test left is taken down first: the engine stops, then the registered
        // framework components are cleared, and only then does a new engine start.
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        // Read before it is replaced below, so that TearDown can put it back.
        m_PreviousReadOnly = Platform::Core::AppPaths::ReadOnlyDataDir();
        // The random number keeps test processes that run at the same time in separate folders.
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-prefab-" + std::to_string(std::random_device{}()));
        // Only the read-write folder is made here. The read-only one appears with the first
        // packaged template.
        std::filesystem::create_directories(m_Dir / "rw");
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_Dir / "ro");
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "rw");

        // Templates name their components by text, so each class a template uses must be
        // registered under that exact name before it is loaded. Ghost and Stray are named by no
        // template and are left out.
        auto& factory = Platform::Framework::ComponentFactory::Instance();
        factory.Register<Arrow>("PrefabTests.Arrow", [](Arrow& a, const nlohmann::json& p) {
            a.Damage = Platform::Framework::TemplateProperties::ReadInt(p, "damage", a.Damage);
        });
        factory.Register<Plain>("PrefabTests.Plain");
        factory.Register<MapView>("PrefabTests.MapView", [](MapView& m, const nlohmann::json& p) {
            m.Number = Platform::Framework::TemplateProperties::ReadInt(p, "number", m.Number);
        });
        factory.Register<PlaceView>("PrefabTests.PlaceView");

        WritePackaged("Prefabs/Projectile/Arrow",
                      R"({"name": "Arrow", "components": [{"type": "PrefabTests.Arrow", "properties": {"damage": 7}}],
                          "children": [{"name": "Tip"}]})");
        // The root deliberately names Plain, so a search for Stray on the instance finds nothing.
        WritePackaged("Prefabs/Stray", R"({"name": "Stray", "components": [{"type": "PrefabTests.Plain"}]})");
        for (int n : {3, 4}) {
            // The fixed "0" matches the "{0:00}" format for single digits only; for 12 it would
            // write "Maps/012/Map", which the loader would not ask for.
            WritePackaged("Maps/0" + std::to_string(n) + "/Map",
                          R"({"name": "Map)" + std::to_string(n) +
                              R"(", "components": [{"type": "PrefabTests.MapView", "properties": {"number": )" +
                              std::to_string(n) + "}}]}");
        }
        WritePackaged("Places/Town", R"({"name": "Town", "components": [{"type": "PrefabTests.PlaceView"}]})");
    }

    void TearDown() override
    {
        // The engine stops before the folder is deleted, so nothing is still loading from it.
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_PreviousReadOnly);
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not fail the test.
        std::filesystem::remove_all(m_Dir, ec);
    }

    // A packaged template at `path` (no extension), where the loaders look for it.
    void WritePackaged(const std::string& path, const std::string& json) const
    {
        auto file = m_Dir / "ro" / "Resources" / (path + ".prefab.json");
        std::filesystem::create_directories(file.parent_path());
        // An existing file is replaced, which tests use to break a template. The temporary stream
        // closes at the end of the statement, so a load may follow directly.
        std::ofstream(file, std::ios::binary) << json;
    }

    // The resource component the asynchronous loads go through.
    void AddResourceComponent()
    {
        // Tests find this object again by its name when they remove it, so the two texts must stay
        // the same.
        auto gf = Platform::Engine::GameObject::Create("ZarnGF");
        gf->AddComponent<Platform::Framework::ResourceComponent>();
    }

    // Frames until `done` or `limit` frames have run.
    template <typename Pred> static void StepUntil(Pred done, int limit = 10)
    {
        // The condition is tested before each frame, so nothing is stepped if it already holds.
        // Reaching the limit is not reported here; callers assert the outcome themselves.
        for (int i = 0; i < limit && !done(); ++i) {
            Platform::Engine::Engine::StepFrame();
        }
    }

    const std::filesystem::path& Dir() const { return m_Dir; }

private:
    std::filesystem::path m_Dir;
    std::filesystem::path m_PreviousReadOnly;
};

} // namespace PrefabTests
