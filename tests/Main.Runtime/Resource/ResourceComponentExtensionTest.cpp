// The launcher's look-up of the resource manager: found while the base component exists, kept
// after it is gone, never handed out once its own component has been destroyed.
#include "Main.Runtime/Resource/ResourceComponentExtension.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

using Main::Runtime::ResourceComponentExtension;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using namespace Platform::Framework;

class ResourceComponentExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        FrameworkComponents::Clear();
        Engine::Start();
        ResourceComponentExtension::ResetForTests();
    }
    void TearDown() override
    {
        Engine::Shutdown();
        FrameworkComponents::Clear();
        ResourceComponentExtension::ResetForTests();
    }
};

TEST_F(ResourceComponentExtensionTest, FoundWithTheBaseComponentAndKeptWithoutIt)
{
    auto resourceObject = GameObject::Create("Resources");
    auto resource = resourceObject->AddComponent<ResourceComponent>();
    // No base component and nothing kept yet.
    EXPECT_EQ(ResourceComponentExtension::GetResourceManager(*resource), nullptr);

    auto baseObject = GameObject::Create("Base");
    auto base = baseObject->AddComponent<BaseComponent>();
    EXPECT_EQ(ResourceComponentExtension::BaseComponent(), base);
    EXPECT_EQ(ResourceComponentExtension::GetResourceManager(*resource), &resource->Manager());
    base->SetEditorResourceMode(true);
    EXPECT_EQ(ResourceComponentExtension::GetResourceManager(*resource), &resource->Manager());

    GameObject::DestroyImmediate(baseObject);
    EXPECT_EQ(ResourceComponentExtension::BaseComponent(), nullptr);
    EXPECT_EQ(ResourceComponentExtension::GetResourceManager(*resource), &resource->Manager());

    // A base component again: looked up anew.
    auto again = GameObject::Create("Base2")->AddComponent<BaseComponent>();
    EXPECT_EQ(ResourceComponentExtension::BaseComponent(), again);

    GameObject::DestroyImmediate(resourceObject);
    auto other = GameObject::Create("Other")->AddComponent<ResourceComponent>();
    GameObject::DestroyImmediate(again->gameObject());
    // The kept manager's component is gone: nothing, rather than a dangling manager.
    EXPECT_EQ(ResourceComponentExtension::GetResourceManager(*other), nullptr);
}

} // namespace
