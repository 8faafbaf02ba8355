// Loot (a looted object stops answering; a drop with an empty stack is shown and looted like any
// other), trails (after-images one at a time for the whole game, their fading and limits), fading
// scenery (the first of two colliders leaving turns it opaque; tints are lost) and the world
// messages with their handler registry.
#include "AnimalTestSupport.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolManager.h"
#include "HotfixGamePlay/World/Effect/CharacterTrail.h"
#include "HotfixGamePlay/World/Effect/FadingObject.h"
#include "HotfixGamePlay/World/Effect/FadingSpriteSystem.h"
#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "HotfixGamePlay/World/Loot/WorldCollectObject.h"
#include "HotfixGamePlay/World/Loot/WorldLootObject.h"
#include "HotfixGamePlay/World/Message/MessageHandlerManager.h"
#include "HotfixGamePlay/World/WorldMath.h"

namespace WorldTests {

namespace {

using Platform::Physics2D::BoxCollider2D;
using Platform::Physics2D::Collider2D;

class LootEffectTest : public PooledTest
{
};

} // namespace

TEST_F(LootEffectTest, ALootedCollectObjectStopsAnsweringWhileItsObjectStays)
{
    auto object = GameObject::Create("Herb");
    auto collider = object->AddComponent<BoxCollider2D>();
    collider->SetIsTrigger(true);
    auto collect = object->AddComponent<WorldCollectObject>();
    ASSERT_NE(collect->GetLootItemStack(), nullptr);
    EXPECT_TRUE(collect->GetLootItemStack()->Empty());
    EXPECT_EQ(FindTargetInterface<ILootItem>(*object), collect.get());
    collect->OnLoot(GameObject::Create("Hero"));
    EXPECT_EQ(FindTargetInterface<ILootItem>(*object), nullptr);
    RunFrames(1);
    EXPECT_TRUE(IsAlive(object));
    EXPECT_TRUE(IsAlive(collider));
    EXPECT_EQ(object->GetComponent<WorldCollectObject>(), nullptr);
}

TEST_F(LootEffectTest, ADropWithAnEmptyStackIsShownJumpsAndFliesToItsLooter)
{
    auto empty = std::make_shared<HotfixGamePlay::Items::ItemStack>();
    auto loot = Await(WorldLootObject::CreateAsync(empty));
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->gameObject()->activeInHierarchy());
    EXPECT_EQ(loot->GetLootItemStack(), empty);
    EXPECT_FALSE(loot->IsAutoLoot());
    auto sprite = loot->spriteRenderer();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->alpha(), 0.0f); // the template's, faded in by the jump
    loot->JumpOut({1, 1, 0}, {0.5f, 0, 0}, 1.0f);
    RunSeconds(0.6);
    EXPECT_NEAR(sprite->alpha(), 1.0f, 1e-4f);
    RunSeconds(0.5);
    ExpectNear(loot->transform()->position(), {1.5f, 1, 0}, 1e-3f);

    auto looter = GameObject::Create("Looter");
    looter->transform()->SetPosition({4, 1, 0});
    loot->OnLoot(looter);
    RunSeconds(0.25);
    EXPECT_TRUE(WorldLootObject::Pool().IsUsed(loot));
    EXPECT_GT(loot->transform()->position().x, 1.5f);
    RunSeconds(0.35);
    EXPECT_TRUE(WorldLootObject::Pool().IsUnused(loot));
    EXPECT_FALSE(loot->gameObject()->activeSelf());
}

namespace {

std::shared_ptr<CharacterTrail> MakeTrailer(const std::string& name)
{
    auto object = GameObject::Create(name);
    object->SetActive(false);
    object->transform()->SetLocalScale({2, 2, 1});
    object->AddComponent<WorldSpriteRenderer>()->SetSortingOrder(10);
    auto trail = object->AddComponent<CharacterTrail>();
    object->SetActive(true);
    return trail;
}

} // namespace

TEST_F(LootEffectTest, AnAfterImageDueWhileAnotherTrailIsTakingOneIsSkipped)
{
    auto a = MakeTrailer("A");
    auto b = MakeTrailer("B");
    RunFrames(1);
    // Each trail switches itself off at start.
    EXPECT_FALSE(a->enabled());
    a->SetEnabled(true);
    b->SetEnabled(true);
    // Both trails pass 0.05 seconds in the same frame; A takes (a load that finishes in a later
    // frame), B finds the take under way and skips.
    int frames = 0;
    while (!CharacterTrail::spawning() && frames++ < 10) {
        RunFrames(1);
    }
    ASSERT_TRUE(CharacterTrail::spawning());
    while (CharacterTrail::spawning() && frames++ < 20) {
        RunFrames(1);
    }
    ASSERT_FALSE(CharacterTrail::spawning());
    EXPECT_EQ(a->trailList().size(), 1u);
    EXPECT_EQ(b->trailList().size(), 0u);

    auto image = a->trailList()[0];
    // Copied from the character: its scale times 0.6 (then shrinking with the opacity), drawn just
    // under it.
    EXPECT_LE(image->Alpha(), 0.6f);
    EXPECT_NEAR(image->transform()->localScale().x, 2.0f * image->Alpha() * image->originalScale().x, 1e-4f);
    EXPECT_EQ(image->GetComponent<WorldSpriteRenderer>()->sortingOrder(), 9);

    // Running on: never more than five, every one fading.
    b->SetEnabled(false);
    RunSeconds(2.0);
    EXPECT_LE(a->trailList().size(), 5u);
    EXPECT_GE(a->trailList().size(), 2u);
    for (const auto& each : a->trailList()) {
        EXPECT_GT(each->Alpha(), 0.0f);
        EXPECT_LE(each->Alpha(), 0.6f);
    }
    // Disabled: every after-image goes back.
    a->SetEnabled(false);
    RunFrames(3);
    EXPECT_TRUE(a->trailList().empty());
    EXPECT_EQ(CharacterTrail::Pool().UsedCount(), 0u);
}

TEST_F(LootEffectTest, TheFirstOfTwoCollidersLeavingTurnsAFadingObjectOpaque)
{
    auto tree = GameObject::Create("Tree");
    tree->SetActive(false);
    tree->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto crown = GameObject::Create("Crown", tree);
    auto picture = crown->AddComponent<WorldSpriteRenderer>();
    picture->SetColor({0.2f, 0.9f, 0.3f, 1.0f}); // a tint the fading drops
    auto fading = tree->AddComponent<FadingObject>();
    tree->SetActive(true);
    GameObject::Create("Systems")->AddComponent<FadingSpriteSystem>();
    EXPECT_EQ(fading->renderers().size(), 1u);

    // A walker moved into the trigger by the physics.
    auto walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0.1f, 0.1f, 0});
    walker->AddComponent<Platform::Physics2D::Rigidbody2D>();
    walker->AddComponent<Platform::Physics2D::CircleCollider2D>()->SetRadius(0.2f);
    RunFrames(2);
    EXPECT_EQ(fading->targetAlpha, FadingObject::kInsideAlpha);
    RunSeconds(1.0);
    EXPECT_NEAR(fading->alpha, 0.5f, 0.01f);
    const auto colour = picture->color();
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 1.0f);
    EXPECT_NEAR(colour.a, 0.5f, 0.01f);

    // A second collider inside; the first one leaving makes it opaque anyway.
    auto other = GameObject::Create("Other")->AddComponent<BoxCollider2D>();
    fading->OnTriggerEnter2D(other);
    fading->OnTriggerExit2D(walker->GetComponent<Collider2D>());
    EXPECT_EQ(fading->targetAlpha, 1.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(fading->alpha, 1.0f, 0.01f);

    // The ease never runs past its target and moves at most 1 per second.
    float velocity = 0.0f;
    const float step = FadingSpriteSystem::SmoothDamp(1.0f, 0.0f, velocity, 0.1f, 1.0f, 1.0f / 60.0f);
    EXPECT_LT(step, 1.0f);
    EXPECT_GE(step, 1.0f - 1.0f / 60.0f - 1e-4f);
}

namespace {

struct Recording final : HotfixGamePlay::World::IMessageHandler
{
    std::vector<std::string>* Log;
    std::string Name;
    Recording(std::vector<std::string>* log, std::string name) : Log(log), Name(std::move(name)) {}
    void Enable() override { Log->push_back("+" + Name); }
    void Disable() override { Log->push_back("-" + Name); }
};

struct Subscription final : IDisposable
{
    int Disposed = 0;
    void Dispose() override { ++Disposed; }
};

class MessageTest : public WorldTest
{
protected:
    void TearDown() override
    {
        MessageHandlerManager::Reset();
        MessageHandlerManager::Initialize();
        WorldTest::TearDown();
    }
};

} // namespace

TEST_F(MessageTest, TheRegistryKeysHandlersByTheirClassAndSwitchesThemOnWithAManager)
{
    MessageHandlerManager::Reset();
    MessageHandlerManager::Initialize();
    MessageHandlerManager::Initialize();
    ASSERT_EQ(MessageHandlerManager::handlers().size(), 2u);
    EXPECT_EQ(MessageHandlerManager::handlers()[0].first, std::type_index(typeid(MainCharacterDeathHandler)));
    EXPECT_EQ(MessageHandlerManager::handlers()[1].first, std::type_index(typeid(BattleCompleteHandler)));
    // Keyed by the handler's class, not by the message it serves.
    EXPECT_EQ(MessageHandlerManager::Find(typeid(CharacterDeath)), nullptr);
    static_assert(std::is_same_v<MainCharacterDeathHandler::MessageType, CharacterDeath>);
    static_assert(std::is_same_v<BattleCompleteHandler::MessageType, BattleComplete>);

    // Disabling disposes and forgets the subscription.
    auto death = std::dynamic_pointer_cast<MainCharacterDeathHandler>(
        MessageHandlerManager::Find(typeid(MainCharacterDeathHandler)));
    ASSERT_NE(death, nullptr);
    auto subscription = std::make_shared<Subscription>();
    death->_disposable = subscription;
    MessageHandlerManager::DisableHandler(typeid(MainCharacterDeathHandler));
    MessageHandlerManager::DisableHandler(typeid(MainCharacterDeathHandler));
    EXPECT_EQ(subscription->Disposed, 1);
    EXPECT_EQ(death->_disposable, nullptr);
    MessageHandlerManager::EnableHandler(typeid(int)); // unknown: nothing

    std::vector<std::string> log;
    MessageHandlerManager::Register(typeid(BattleCompleteHandler), std::make_shared<Recording>(&log, "battle"));
    MessageHandlerManager::Register(typeid(Recording), std::make_shared<Recording>(&log, "extra"));
    EXPECT_EQ(MessageHandlerManager::handlers().size(), 3u);
    GameObject::Create("Messages")->AddComponent<MessageHandlerManager>();
    EXPECT_EQ(log, (std::vector<std::string>{"+battle", "+extra"}));
    MessageHandlerManager::DisableHandler(typeid(Recording));
    EXPECT_EQ(log.back(), "-extra");
}

TEST_F(MessageTest, MessagesArePooledObjectsWithIdsOfTheirOwn)
{
    using HotfixGamePlay::Utils::SimplePoolManager;
    auto enter = SimplePoolManager::Get<EnterPlace>();
    auto leave = SimplePoolManager::Get<LeavePlace>();
    auto death = SimplePoolManager::Get<CharacterDeath>();
    EXPECT_NE(enter->ID(), leave->ID());
    EXPECT_NE(leave->ID(), death->ID());
    enter->mapID = 1;
    enter->placeID = 101;
    enter->Dispose();
    auto again = SimplePoolManager::Get<EnterPlace>();
    EXPECT_EQ(again, enter);
}

} // namespace WorldTests
