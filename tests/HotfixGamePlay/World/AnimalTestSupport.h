// Test support for pooled world objects: the shipped object templates (animals, arrow, loot,
// trail, sword slash) copied into the test's data folder, the "PrefabPool" holder, the resource
// component the asynchronous loads use, and the "Player" and "NPC" layers.
#pragma once

#include "CharacterTestSupport.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Physics2D/LayerMask.h"

#include <filesystem>

namespace WorldTests {

class PooledTest : public ActorTest
{
protected:
    static constexpr int kPlayerLayer = 8;
    static constexpr int kNpcLayer = 9;

    void SetUp() override
    {
        ActorTest::SetUp();
        std::filesystem::create_directories(m_Dir / "Resources");
        std::filesystem::copy(std::filesystem::path(QUORVALE_CONTENT_DIR) / "Resources" / "Prefabs",
                              m_Dir / "Resources" / "Prefabs", std::filesystem::copy_options::recursive);
        GameObject::Create("PrefabPool");
        GameObject::Create("ZarnGF")->AddComponent<Platform::Framework::ResourceComponent>();
        Platform::Physics2D::LayerMask::SetName(kPlayerLayer, "Player");
        Platform::Physics2D::LayerMask::SetName(kNpcLayer, "NPC");
    }
    void TearDown() override
    {
        ActorTest::TearDown();
        Platform::Physics2D::LayerMask::SetName(kPlayerLayer, "");
        Platform::Physics2D::LayerMask::SetName(kNpcLayer, "");
    }

    // A map of one 40 x 40 place around the origin, 1 x 1 cells.
    std::shared_ptr<WorldMapController> MakeOpenMap()
    {
        auto map = MakeMap(1);
        auto place = MakePlace(map->placeRoot(), 101, {0, 0, 0}, 40, 40);
        map->SetPlaces({place});
        map->ActivatePlace(place);
        map->updateWorldBounds();
        return map;
    }

    // Seconds of frames (60 a second).
    static void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    template <typename T> static std::shared_ptr<T> Await(const Platform::Tasks::Task<std::shared_ptr<T>>& task)
    {
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) {
            Engine::StepFrame();
        }
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : nullptr;
    }
};

} // namespace WorldTests
