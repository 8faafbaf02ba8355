// The launcher's collection type tests over the value model and registered classes, the
// logger's collection dump that uses them, and the logger's debug lines.
#include "Main.Runtime/Utils/TypeUtils.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Render/DebugLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Main::Runtime::Logger;
using Main::Runtime::TypeUtils;
using Platform::Core::Object;

class Inventory : public Platform::Core::RefObject, public Main::Runtime::IList
{
};
class Table : public Platform::Core::RefObject, public Main::Runtime::IDictionary
{
};
class Stream : public Platform::Core::RefObject, public Main::Runtime::IEnumerable
{
};
class Plain : public Platform::Core::RefObject
{
};

const Platform::Core::Assembly& collections()
{
    static Platform::Core::Assembly assembly("TypeUtilsTests");
    static const bool registered = [] {
        assembly.Add<Inventory, Main::Runtime::IList, Main::Runtime::IEnumerable>("TypeUtilsTests.Inventory");
        assembly.Add<Table, Main::Runtime::IDictionary, Main::Runtime::IEnumerable>("TypeUtilsTests.Table");
        assembly.Add<Stream, Main::Runtime::IEnumerable>("TypeUtilsTests.Stream");
        assembly.Add<Plain>("TypeUtilsTests.Plain");
        return true;
    }();
    (void)registered;
    return assembly;
}

TEST(LauncherTypeUtilsTest, ArraysListsDictionariesAndEnumerables)
{
    Platform::Core::TypeRegistry::Instance().Load(collections());
    struct Case
    {
        const char* Name;
        Object Value;
        bool Array, List, Dictionary, Enumerable;
    };
    const std::vector<Case> cases = {
        {"list", Object(Platform::Core::ObjectList{Object(1)}), true, true, false, true},
        {"environment", Object(std::make_shared<Platform::Core::Env>()), false, false, true, true},
        {"registered list", Object(std::make_shared<Inventory>()), false, true, false, true},
        {"registered dictionary", Object(std::make_shared<Table>()), false, false, true, true},
        {"registered sequence", Object(std::make_shared<Stream>()), false, false, false, true},
        {"registered plain class", Object(std::make_shared<Plain>()), false, false, false, false},
        {"text", Object("abc"), false, false, false, false},
        {"number", Object(3), false, false, false, false},
        {"null", Object(), false, false, false, false},
    };
    for (const auto& c : cases) {
        auto type = TypeUtils::TypeOf(c.Value);
        EXPECT_EQ(TypeUtils::IsArray(type), c.Array) << c.Name;
        EXPECT_EQ(TypeUtils::IsList(type), c.List) << c.Name;
        EXPECT_EQ(TypeUtils::IsDictionary(type), c.Dictionary) << c.Name;
        EXPECT_EQ(TypeUtils::IsEnumerable(type), c.Enumerable) << c.Name;
    }
    EXPECT_EQ(TypeUtils::TypeOf(Object(std::make_shared<Inventory>())), std::type_index(typeid(Inventory)));
    EXPECT_EQ(TypeUtils::TypeOf(Object(int64_t{1})), std::type_index(typeid(int64_t)));
}

TEST(LauncherTypeUtilsTest, TheCollectionDumpShowsDictionariesWhole)
{
    auto env = std::make_shared<Platform::Core::Env>();
    Object dict(env);
    Platform::Core::LogCapture capture;
    Logger::DebugArray(dict);
    Logger::DebugArray(Object("not a collection"));
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Message, Logger::FormatEntry(Logger::LogLevel::DEBUG, dict.DebugString()));
    EXPECT_EQ(entries[1].Message, Logger::FormatEntry(Logger::LogLevel::DEBUG, ""));
}

TEST(LoggerDebugLinesTest, LinesAndRaysLastTheFrameTheyWereAskedIn)
{
    using Platform::Engine::DebugLines;
    Platform::Engine::Engine::Shutdown();
    Platform::Engine::Engine::Start();
    Platform::Engine::Engine::StepFrame();
    const Platform::Engine::Color red{1, 0, 0, 1};
    Logger::DrawLine(0, 0, 0, 1, 2, 3, red);
    Logger::DrawRay(1, 1, 1, 0, 2, 0, red);
    auto lines = DebugLines::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].End, (Platform::Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(lines[1].Start, (Platform::Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(lines[1].End, (Platform::Engine::Vector3{1, 3, 1}));
    EXPECT_EQ(lines[1].LineColor.r, 1.0f);
    Platform::Engine::Engine::StepFrame();
    EXPECT_TRUE(DebugLines::Lines().empty());
    Platform::Engine::Engine::Shutdown();
}

} // namespace
