// Test support for the world scene: a fresh engine with the world's component types, a main
// camera, a temporary read-only data folder for templates, and builders for a map with its ground,
// wall and fog and for places with tile maps.
#pragma once

#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/World/MapEdgeFog.h"
#include "HotfixGamePlay/World/MapFogParticles.h"
#include "HotfixGamePlay/World/PlaceController.h"
#include "HotfixGamePlay/World/WorldCameraController.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "Platform/BehaviourTree/SharedClock.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/WorldComponentTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace WorldTests {

using namespace HotfixGamePlay::World;
using Platform::Engine::Bounds;
using Platform::Engine::Camera;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Grid;
using Platform::Engine::Tilemap;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Engine::Vector3Int;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Engine::Start();
        Platform::Engine::Screen::SetSize(Platform::Engine::Screen::kDefaultWidth,
                                          Platform::Engine::Screen::kDefaultHeight);
        HotfixGamePlay::GetAssembly();
        Platform::UI::WorldComponentTypes::Register();
        m_PreviousReadOnly = Platform::Core::AppPaths::ReadOnlyDataDir();
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-world-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_Dir);
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_Dir);
    }
    void TearDown() override
    {
        Engine::Shutdown();
        Platform::Core::AppPaths::SetReadOnlyDataDir(m_PreviousReadOnly);
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    // The main camera at (x, y), 10 units from the world plane; it shows 2 * 5 units of height
    // (17.78 x 10 on the default 1280 x 720 screen, 72 pixels a unit).
    std::shared_ptr<Camera> MakeCamera(float x = 0.0f, float y = 0.0f)
    {
        auto object = GameObject::Create("Main Camera");
        object->SetTag(Camera::kMainCameraTag);
        object->transform()->SetPosition({x, y, -10.0f});
        auto camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        return camera;
    }

    // A map with a place root holding a ground grid of `cell` units, and a wall with the fog's four
    // bands under it. Components are added before any wakes up, as a template builds them.
    std::shared_ptr<WorldMapController> MakeMap(int64_t mapID = 1, float cell = 1.0f)
    {
        auto object = GameObject::Create("Map");
        object->SetActive(false);
        auto placeRoot = GameObject::Create("PlaceRoot", object);
        placeRoot->AddComponent<Grid>()->SetCellSize({cell, cell, 0.0f});
        auto wall = GameObject::Create("Wall", object);
        wall->AddComponent<Platform::Physics2D::EdgeCollider2D>();
        wall->AddComponent<MapEdgeFog>();
        for (const char* band : {"FogTop", "FogBottom", "FogRight", "FogLeft"}) {
            auto fog = GameObject::Create(band, wall);
            fog->SetActive(false);
            fog->AddComponent<MapFogParticles>();
        }
        auto map = object->AddComponent<WorldMapController>();
        map->SetMapID(mapID);
        object->SetActive(true);
        return map;
    }

    // A place under `parent` at `position` with one tile map of `width` x `height` cells.
    static std::shared_ptr<PlaceController> MakePlace(const std::shared_ptr<GameObject>& parent, int64_t placeID,
                                                      Vector3 position, int width, int height)
    {
        auto object = GameObject::Create("Place" + std::to_string(placeID), parent);
        object->transform()->SetPosition(position);
        object->SetActive(false);
        auto tiles = GameObject::Create("Ground", object)->AddComponent<Tilemap>();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                tiles->SetTile({x - width / 2, y - height / 2, 0}, Platform::Engine::Tile{});
            }
        }
        auto place = object->AddComponent<PlaceController>();
        place->SetPlaceID(placeID);
        object->SetActive(true);
        place->updateBounds();
        return place;
    }

    void WriteFile(const std::filesystem::path& relative, const std::string& text)
    {
        const auto file = m_Dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Runs frames until the task is done (at most `frames`).
    template <typename T> static void RunUntilDone(const Platform::Tasks::Task<T>& task, int frames = 20)
    {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            Engine::StepFrame();
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    std::filesystem::path m_Dir;
    std::filesystem::path m_PreviousReadOnly;
};

} // namespace WorldTests
