// Test support for what lives on the world map: a world fixture with the trees' shared clock on
// the engine and seeded random sources, and builders for a character (a body, an animation, an
// NPCController) and for template files of the pooled objects.
#pragma once

#include "HotfixGamePlay/World/Character/AnimationController.h"
#include "HotfixGamePlay/World/Character/CharacterAnimator.h"
#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/Character/NPCMovementController.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Time.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Physics2D/Rigidbody2D.h"
#include "Platform/Tween/Tween.h"
#include "WorldTestSupport.h"

namespace WorldTests {

class ActorTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Platform::BehaviourTree::SharedClock::AttachToEngine();
        Platform::BehaviourTree::SharedClock::Instance().SetRandom(std::make_shared<Platform::Core::Random>(7));
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(11));
        Platform::Physics2D::Physics2D::SetGravity({0.0f, 0.0f});
        Platform::Engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override
    {
        Platform::Tween::Tween::KillAll();
        WorldTest::TearDown();
        Platform::BehaviourTree::SharedClock::DetachFromEngine();
        Platform::BehaviourTree::SharedClock::Instance().SetRandom(nullptr);
        Platform::Core::Random::SetDefault(nullptr);
        Platform::Engine::Time::SetTimeScale(1.0f);
    }

    // A character at (x, y) with a frictionless body, an animator and an animation controller.
    // Its id registers it for the NPC operations (0: none).
    static std::shared_ptr<NPCController> MakeCharacter(const std::string& name, int64_t id, Vector3 position = {})
    {
        auto object = GameObject::Create(name);
        object->SetActive(false);
        object->transform()->SetPosition(position);
        auto body = object->AddComponent<Platform::Physics2D::Rigidbody2D>();
        body->SetFreezeRotation(true);
        object->AddComponent<Platform::Physics2D::CircleCollider2D>()->SetRadius(0.3f);
        object->AddComponent<CharacterAnimator>();
        object->AddComponent<AnimationController>();
        auto character = object->AddComponent<NPCController>();
        character->SetCharacterID(id);
        object->SetActive(true);
        return character;
    }

    static void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Engine::StepFrame();
        }
    }
};

} // namespace WorldTests
