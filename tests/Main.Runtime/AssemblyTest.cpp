// The launcher module's registration list: every listed class is found by its full name and made
// through the base it is looked up by.
#include "Main.Runtime/Assembly.h"
#include "Main.Runtime/Log/ZarnLogHelper.h"
#include "Platform/Engine/Component.h"
#include "Platform/Framework/Localization/LocalizationManager.h"

#include <gtest/gtest.h>

TEST(MainRuntimeAssemblyTest, ListedClassesAreFoundAndMadeByTheirBases)
{
    const auto& assembly = Main::Runtime::GetAssembly();
    EXPECT_EQ(assembly.Name(), "Main.Runtime");
    const auto* log = assembly.Find("Main.Runtime.ZarnLogHelper");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->CreateAs<Main::Runtime::ZarnLogHelper>());
    const auto* localization = assembly.Find("Main.Runtime.ZarnLocalizationHelper");
    ASSERT_NE(localization, nullptr);
    EXPECT_TRUE(localization->CreateAs<Platform::Framework::ILocalizationHelper>());
    for (const char* name : {"Main.Runtime.MessengerComponent", "Main.Runtime.CrossPlatformComponent"}) {
        const auto* component = assembly.Find(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_TRUE(component->IsAssignableTo<Platform::Engine::Component>()) << name;
        EXPECT_TRUE(component->CreateAs<Platform::Engine::Component>()) << name;
    }
}
