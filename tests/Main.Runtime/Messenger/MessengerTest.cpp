// The messenger: results in registration order, copy-on-send, removal of the last equal handler,
// null without handlers, the invalid-operation rule, handler identities and owners that are gone.
#include "Main.Runtime/Messenger/EventNameMain.h"
#include "Main.Runtime/Messenger/InvalidOperationException.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

using Main::Runtime::MessengerManager;
using Main::Runtime::RegistFunction;
using Platform::Core::Object;
using Platform::Core::ObjectList;

namespace {

constexpr uint32_t kEvent = 0x10007;

// Each answer carries the listener's name and the sender's text, as in "a:7", so a list of results
// shows which owner ran, in which order and with what sender.
class Listener
{
public:
    explicit Listener(std::string name) : m_Name(std::move(name)) {}
    Object OnEvent(const Object& sender)
    {
        ++Calls;
        return Object(m_Name + ":" + Platform::Core::Convert::ToText(sender));
    }
    Object OnOther(const Object&) { return Object("other"); }
    int Calls = 0;

private:
    std::string m_Name;
};

std::vector<std::string> texts(const Object& result)
{
    std::vector<std::string> out;
    // A null result becomes "<null>" instead of being dropped, so that a handler that returned
    // nothing still shows at its place. The result has to be a list: the null of an id without
    // handlers is checked by the tests before they come here.
    for (const auto& o : result.Get<ObjectList>()) {
        out.push_back(o.IsNull() ? "<null>" : o.Get<std::string>());
    }
    return out;
}

} // namespace

TEST(MessengerTest, SendReturnsEachResultInRegistrationOrderOrNullWithoutHandlers)
{
    MessengerManager m;
    // An id without handlers gives null and not an empty list, so a sender can tell that nobody
    // was registered.
    EXPECT_TRUE(m.SendEvent(kEvent, Object()).IsNull());

    Listener a("a"), b("b");
    m.RegisterEvent(kEvent, RegistFunction::Bind(&a, &Listener::OnEvent));
    m.RegisterEvent(kEvent, RegistFunction::FromCallable([](const Object&) { return Object(); }));
    m.RegisterEvent(kEvent, RegistFunction::Bind(&b, &Listener::OnEvent));
    EXPECT_EQ(texts(m.SendEvent(kEvent, Object(7))), (std::vector<std::string>{"a:7", "<null>", "b:7"}));

    // Removing the only handler leaves the id with no handlers: null again.
    MessengerManager single;
    auto f = RegistFunction::Bind(&a, &Listener::OnEvent);
    single.RegisterEvent(1, f);
    single.UnRegisterEvent(1, f);
    EXPECT_TRUE(single.SendEvent(1, Object()).IsNull());
    EXPECT_FALSE(single.HasRegistered(1, f));
}

TEST(MessengerTest, EqualHandlersAreFoundByOwnerAndMethodAndTheLastOccurrenceGoes)
{
    MessengerManager m;
    Listener a("a"), b("b");
    m.RegisterEvent(kEvent, RegistFunction::Bind(&a, &Listener::OnEvent));
    m.RegisterEvent(kEvent, RegistFunction::Bind(&b, &Listener::OnEvent));
    // Registering an equal handler twice keeps both entries, and one send calls it twice.
    m.RegisterEvent(kEvent, RegistFunction::Bind(&a, &Listener::OnEvent));
    EXPECT_EQ(texts(m.SendEvent(kEvent, Object(1))), (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    // Another owner, another method, or a handler never registered change nothing.
    Listener c("c");
    // None of the three removals finds an equal entry: the first differs in the owner, the second
    // in the method, the third in the event id. Each must pass without an error and leave the
    // three handlers.
    m.UnRegisterEvent(kEvent, RegistFunction::Bind(&c, &Listener::OnEvent));
    m.UnRegisterEvent(kEvent, RegistFunction::Bind(&a, &Listener::OnOther));
    m.UnRegisterEvent(999, RegistFunction::Bind(&a, &Listener::OnEvent));
    EXPECT_EQ(m.HandlerCount(kEvent), 3u);

    // A fresh binding of the same owner and method is equal: the last occurrence is removed.
    m.UnRegisterEvent(kEvent, RegistFunction::Bind(&a, &Listener::OnEvent));
    // The order shows which of the two equal entries went. Had the first been removed, the result
    // would be "b:2", "a:2".
    EXPECT_EQ(texts(m.SendEvent(kEvent, Object(2))), (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_TRUE(m.HasRegistered(kEvent, RegistFunction::Bind(&a, &Listener::OnEvent)));

    // Callables are equal only to copies of themselves.
    auto callable = RegistFunction::FromCallable([](const Object&) { return Object(5); });
    // The same body written twice still makes two different handlers. Whoever wants to remove a
    // callable later has to keep the RegistFunction or a copy of it.
    auto lookAlike = RegistFunction::FromCallable([](const Object&) { return Object(5); });
    m.RegisterEvent(kEvent, callable);
    EXPECT_FALSE(m.HasRegistered(kEvent, lookAlike));
    RegistFunction copy = callable;
    m.UnRegisterEvent(kEvent, copy);
    EXPECT_FALSE(m.HasRegistered(kEvent, callable));
}

TEST(MessengerTest, ASendWorksOnTheHandlersTakenAtItsStart)
{
    MessengerManager m;
    std::vector<std::string> calls;
    // Declared empty and filled below, because the handler captures it by reference and needs its
    // own identity to remove itself.
    RegistFunction self;
    RegistFunction late = RegistFunction::FromCallable([&](const Object&) {
        calls.push_back("late");
        return Object();
    });
    self = RegistFunction::FromCallable([&](const Object&) {
        calls.push_back("self");
        // The handler changes the list in the middle of a send: [self, after] becomes [after,
        // late]. The running send keeps to the two it took at its start, so self's removal must
        // not make it pass over "after", and "late" has to wait for the next send.
        m.UnRegisterEvent(kEvent, self);
        m.RegisterEvent(kEvent, late);
        return Object();
    });
    RegistFunction after = RegistFunction::FromCallable([&](const Object&) {
        calls.push_back("after");
        return Object();
    });
    m.RegisterEvent(kEvent, self);
    m.RegisterEvent(kEvent, after);

    EXPECT_EQ(m.SendEvent(kEvent, Object()).Get<ObjectList>().size(), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "after"}));
    calls.clear();
    m.SendEvent(kEvent, Object());
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

TEST(MessengerTest, InvalidOperationSkipsOneHandlerAndOtherFailuresEndTheSend)
{
    struct Case
    {
        bool invalidOperation;
        std::vector<std::string> expectedCalls;
    };
    // In both rounds B is the one that fails. With the invalid-operation exception C still runs;
    // with another exception the send ends at B.
    for (const Case& c : {Case{true, {"A", "B", "C"}}, Case{false, {"A", "B"}}}) {
        MessengerManager m;
        std::vector<std::string> calls;
        auto handler = [&calls](std::string name, int fail) {
            // The name and the failure code are copied into the handler, since the outer lambda's
            // parameters are gone when the event is sent. The call list is shared by reference.
            return RegistFunction::FromCallable([&calls, name, fail](const Object&) -> Object {
                calls.push_back(name);
                if (fail == 1) {
                    throw Main::Runtime::InvalidOperationException("not now");
                }
                if (fail == 2) {
                    throw std::runtime_error("broken");
                }
                return Object(name);
            });
        };
        m.RegisterEvent(kEvent, handler("A", 0));
        m.RegisterEvent(kEvent, handler("B", c.invalidOperation ? 1 : 2));
        m.RegisterEvent(kEvent, handler("C", 0));
        if (c.invalidOperation) {
            // The skipped handler leaves no entry at all, unlike a handler that returns null,
            // which keeps its place in the list.
            EXPECT_EQ(texts(m.SendEvent(kEvent, Object())), (std::vector<std::string>{"A", "C"}));
        } else {
            EXPECT_THROW(m.SendEvent(kEvent, Object()), std::runtime_error);
        }
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST(MessengerTest, HandlersOfASharedOwnerThatIsGoneAreSkipped)
{
    MessengerManager m;
    auto owner = std::make_shared<Listener>("shared");
    m.RegisterEvent(kEvent, RegistFunction::Bind(owner, &Listener::OnEvent));
    EXPECT_EQ(texts(m.SendEvent(kEvent, Object(3))), (std::vector<std::string>{"shared:3"}));
    EXPECT_TRUE(m.HasRegistered(kEvent, RegistFunction::Bind(owner, &Listener::OnEvent)));
    // The registered binding must not keep its owner alive. After this reset the send passes over
    // the entry and returns an empty list, which differs from the null of an id that has no
    // handlers.
    owner.reset();
    EXPECT_TRUE(m.SendEvent(kEvent, Object(3)).Get<ObjectList>().empty());
}

TEST(MessengerTest, NativeCallIdIsNotTheGameEndId)
{
    // Handlers are looked up by the id alone, so two events with one number would run each other's
    // handlers.
    EXPECT_NE(Main::Runtime::EventNameMain::EVENT_NATIVE_CALL_PLEXO, 0x10000u);
}

TEST(MessengerInfoTest, ClearEmptiesEveryField)
{
    auto info = Main::Runtime::MessengerInfo::Create();
    info->param1 = Object(1);
    info->param10 = Object("x");
    info->action2 = [] {};
    info->actionOneParam3 = [](const Object&) {};
    info->actionTwoParam1 = [](const Object&, const Object&) {};
    Platform::Framework::ReferencePool::Release(info);
    // The bag can still be read after its release, because the pool keeps it for reuse. It has to
    // be emptied on release, or the next taker would find old parameters and callbacks in it.
    EXPECT_TRUE(info->param1.IsNull());
    EXPECT_TRUE(info->param10.IsNull());
    EXPECT_FALSE(info->action2);
    EXPECT_FALSE(info->actionOneParam3);
    EXPECT_FALSE(info->actionTwoParam1);
    EXPECT_EQ(Main::Runtime::MessengerInfo::Create(), info) << "the pool hands the cleared bag out again";
}
