// The message manager: duplicates, first-occurrence removal, and changes during a delivery.
#include "HotfixCommon/Constant/MessageManager.h"

#include <gtest/gtest.h>

using HotfixCommon::Message;
using HotfixCommon::MessageHandler;
using HotfixCommon::MessageManager;

TEST(MessageManagerTest, DuplicateSubscriptionsRunTwiceAndOneUnsubscribeLeavesOne)
{
    MessageManager m;
    int calls = 0;
    // Adds 1 for message 3 and 100 for any other, so a delivery under the wrong id would stand out
    // in the count.
    MessageHandler h([&](const Message& msg) { calls += msg.ID == 3 ? 1 : 100; });
    m.Subscribe(3, h);
    m.Subscribe(3, h);
    Message msg;
    msg.ID = 3;
    m.SendMessage(msg);
    EXPECT_EQ(calls, 2);
    // Removes one of the two equal entries. The next two calls match nothing, by id or by handler,
    // and must leave the other entry alone.
    m.Unsubscribe(3, h);
    m.Unsubscribe(4, h);
    m.Unsubscribe(3, MessageHandler([](const Message&) {}));
    calls = 0;
    m.SendMessage(msg);
    EXPECT_EQ(calls, 1);
    m.Clear();
    msg.ID = 9;
    // Message 9 has no subscriber; sending it must simply do nothing.
    m.SendMessage(msg);
    calls = 0;
    msg.ID = 3;
    m.SendMessage(msg);
    EXPECT_EQ(calls, 1) << "Clear keeps the subscriptions";
}

TEST(MessageManagerTest, ChangingTheListDuringDeliveryFailsTheDelivery)
{
    MessageManager m;
    std::vector<std::string> calls;
    MessageHandler late([&](const Message&) { calls.push_back("late"); });
    MessageHandler first([&](const Message&) {
        calls.push_back("first");
        // Adds to the list that is being delivered at this moment.
        m.Subscribe(1, late);
    });
    MessageHandler second([&](const Message&) { calls.push_back("second"); });
    m.Subscribe(1, first);
    m.Subscribe(1, second);
    Message msg;
    msg.ID = 1;
    // The change is noticed once first returns: the send throws, and neither second nor late runs.
    EXPECT_THROW(m.SendMessage(msg), std::logic_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});

    // A failing handler ends the delivery and reaches the sender.
    MessageManager failing;
    // The handler second writes to the same vector, so it is emptied to show that second isn't
    // reached after the throw.
    calls.clear();
    failing.Subscribe(2, MessageHandler([](const Message&) { throw std::runtime_error("x"); }));
    failing.Subscribe(2, second);
    msg.ID = 2;
    EXPECT_THROW(failing.SendMessage(msg), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}
