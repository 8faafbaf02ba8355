// Keyboard shortcut bindings: marked handler classes bound at the component's creation, called in
// the frame their key goes down, silent while disabled, and bindable again.
#include "HotfixGamePlay/Expression/InputCommandResolver.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/HeadlessKeyInput.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using HotfixGamePlay::Expression::HeadlessKeyInput;
using HotfixGamePlay::Expression::IInputCommandResolver;
using HotfixGamePlay::Expression::InputCommandResolver;
using HotfixGamePlay::Expression::InputCommandResolverHandler;
using Platform::Engine::Engine;

// Handlers append here as they run. It is a global because the handlers are created from the type
// registry, where a test can't hand them a target.
std::vector<std::string> g_Handled;

// The tag makes each instantiation a type of its own, so each can be added to the assembly under
// its own name and mark. Its entries read tag, colon, key code: Handler<2> called for key 107 adds
// "2:107".
template <int Tag> class Handler : public IInputCommandResolver
{
public:
    void Resolve(int code) override { g_Handled.push_back(std::to_string(Tag) + ":" + std::to_string(code)); }
};

// Marked with a code but no handler: skipped.
class NotAHandler
{
};

const Platform::Core::Assembly& testAssembly()
{
    static Platform::Core::Assembly assembly("InputBindingTests");
    // Each test's SetUp calls this function, but the types must be added only once. The
    // initialiser of a static local runs a single time, which guards the Add calls.
    static const bool registered = [] {
        // The order of the Add calls matters: the tests expect handlers to run as 27, 107, 106,
        // which is the order here and not the numeric order of the codes.
        assembly.Add<Handler<1>, IInputCommandResolver>("InputBindingTests.MainMenu")
            .Mark(InputCommandResolverHandler::MarkName, "27");
        assembly.Add<Handler<2>, IInputCommandResolver>("InputBindingTests.Knapsack")
            .Mark(InputCommandResolverHandler::MarkName, "107");
        // Added without the handler interface, so its mark on key 5 must give no binding. That is
        // why the tests count three resolvers and find key 5 free.
        assembly.Add<NotAHandler>("InputBindingTests.NotAHandler").Mark(InputCommandResolverHandler::MarkName, "5");
        assembly.Add<Handler<3>, IInputCommandResolver>("InputBindingTests.QuestMenu")
            .Mark(InputCommandResolverHandler::MarkName, "106");
        return true;
    }();
    (void)registered;
    return assembly;
}

class InputBindings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Engine::Start();
        InputCommandResolver::Reset();
        // The marked classes and the key source have to be in place before the component is added
        // below, because adding it is what creates the bindings.
        Platform::Core::TypeRegistry::Instance().Load(testAssembly());
        g_Handled.clear();
        Keys = std::make_shared<HeadlessKeyInput>();
        InputCommandResolver::SetKeyInput(Keys);
        Platform::Engine::GameObject::Create("Input")->AddComponent<InputCommandResolver>();
    }
    void TearDown() override
    {
        InputCommandResolver::Reset();
        Keys.reset();
        Engine::Shutdown();
    }

    // Presses the keys, runs one engine frame and returns what that frame called. The list is
    // cleared first, so results don't add up over frames, and it is returned by value, so a later
    // frame can't change an earlier result.
    std::vector<std::string> Frame(std::vector<int> keys)
    {
        g_Handled.clear();
        for (int k : keys) {
            Keys->Press(k);
        }
        Engine::StepFrame();
        return g_Handled;
    }

    std::shared_ptr<HeadlessKeyInput> Keys;
};

TEST_F(InputBindings, ThreeKeysInOneFrameCallThreeHandlersOnce)
{
    ASSERT_EQ(InputCommandResolver::Resolvers().size(), 3u);
    EXPECT_NE(InputCommandResolver::Instance(), nullptr);
    // Handlers run in binding order, whatever order the keys were pressed in.
    EXPECT_EQ(Frame({106, 27, 107}), (std::vector<std::string>{"1:27", "2:107", "3:106"}));
    // The next frame without new presses calls nothing; an unbound key calls nothing.
    EXPECT_TRUE(Frame({}).empty());
    // Key 5 is marked only on the class that is no handler, and 1000 is marked nowhere.
    EXPECT_TRUE(Frame({5, 1000}).empty());
}

// Escape's handler fails today (the main menu is not built yet); K and J must still work.
class Failing : public IInputCommandResolver
{
public:
    void Resolve(int code) override
    {
        // Noted before the throw, so the test can tell a handler that ran and failed from one that
        // was not called.
        g_Handled.push_back("fail:" + std::to_string(code));
        throw std::runtime_error("not implemented");
    }
};

class FailingOddly : public IInputCommandResolver
{
public:
    // Throws an int, which a catch of std::exception alone would let through. The resolver has to
    // contain this as well.
    void Resolve(int) override { throw 42; }
};

TEST_F(InputBindings, AFailingHandlerIsLoggedAndTheOtherKeysStillRun)
{
    // Key 27 is already bound by its mark, so this replaces that handler: the frame below yields
    // "fail:27" and no "1:27". Key 5 was free and gets a new binding.
    InputCommandResolver::Register(27, std::make_shared<Failing>());
    InputCommandResolver::Register(5, std::make_shared<FailingOddly>());
    Platform::Core::LogCapture log;
    // Four keys give three entries, because FailingOddly records nothing before it throws. Its run
    // shows only in the log.
    EXPECT_EQ(Frame({27, 107, 106, 5}), (std::vector<std::string>{"fail:27", "2:107", "3:106"}));
    auto errors = log.OfType(Platform::Core::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].Message.find("Key 27"), std::string::npos);
    EXPECT_NE(errors[0].Message.find("not implemented"), std::string::npos);
    // The thrown int carries no message, so only the key code is checked for the second error.
    EXPECT_NE(errors[1].Message.find("Key 5"), std::string::npos);
    // The next frame works as before.
    EXPECT_EQ(Frame({107}), (std::vector<std::string>{"2:107"}));
}

TEST_F(InputBindings, ADisabledKeyIsSilentUntilEnabledAgain)
{
    // Disabling silences one key and keeps its binding: key 27 still answers in the same frame,
    // and enabling brings back the same handler without a new Register.
    InputCommandResolver::DisableKeyCode(107);
    EXPECT_EQ(Frame({107, 27}), std::vector<std::string>{"1:27"});
    InputCommandResolver::EnableKeyCode(107);
    EXPECT_EQ(Frame({107}), std::vector<std::string>{"2:107"});

    InputCommandResolver::DisableKeyCode(107);
    InputCommandResolver::UnRegister(107);
    EXPECT_TRUE(Frame({107}).empty());
    // Key 107 was disabled when it was unregistered, yet the new handler answers without a call to
    // EnableKeyCode. The disabled state must not outlive the old binding.
    InputCommandResolver::Register(107, std::make_shared<Handler<9>>());
    EXPECT_EQ(Frame({107}), std::vector<std::string>{"9:107"});
}

TEST_F(InputBindings, ANewComponentRenewsTheBindings)
{
    // A binding made by hand lasts only until the next component is created. Creation binds the
    // marked classes again, so key 107 goes back from Handler<9> to Handler<2> and the count stays
    // at three.
    InputCommandResolver::Register(107, std::make_shared<Handler<9>>());
    Platform::Engine::GameObject::Create("Input2")->AddComponent<InputCommandResolver>();
    EXPECT_EQ(InputCommandResolver::Resolvers().size(), 3u);
    // Two components check the same bindings; each calls the handler.
    EXPECT_EQ(Frame({107}), (std::vector<std::string>{"2:107", "2:107"}));
}

TEST_F(InputBindings, WithoutAKeyboardOfItsOwnTheEngineKeysDriveTheBindings)
{
    using Platform::Engine::Input;
    using Platform::Engine::InputEvent;
    using Platform::Engine::InputEventType;
    // With no key source set, the resolver falls back to the engine's own input, so the presses
    // below go through the engine's event queue instead of HeadlessKeyInput.
    InputCommandResolver::SetKeyInput(nullptr);
    g_Handled.clear();
    auto key = [](InputEventType type) {
        InputEvent e;
        e.Type = type;
        e.Key = 107;
        return e;
    };
    // The event is only queued here; the handler runs during the StepFrame that follows.
    Input::QueueEvent(key(InputEventType::KeyDown));
    Engine::StepFrame();
    EXPECT_EQ(g_Handled, std::vector<std::string>{"2:107"});
    // Held, not pressed again: nothing more.
    Engine::StepFrame();
    // The list is not cleared between the two frames, so a size of 1 means that the second frame,
    // with the key still down, added nothing.
    EXPECT_EQ(g_Handled.size(), 1u);
    Input::QueueEvent(key(InputEventType::KeyUp));
    Engine::StepFrame();
}

} // namespace
