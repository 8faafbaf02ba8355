// Test support for the event, place, talk and quest commands: a running game over the shipped
// tables with test events, places, characters and talk rules added, commands run by name, and a
// listener that counts a messenger event.
#pragma once

#include "../Life/LifeEngineTestSupport.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeNode.h"
#include "Main.Runtime/Messenger/RegistFunction.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace EventCommandsTests {

using LifeEngineTests::DialogueLinePtr;
using Platform::Core::Object;
using Platform::Tasks::Task;

// Ids of the test rows.
namespace Ids {
// "Confirm@{$description}" with the branch "Confirmed@[0, 1]" onto Accepted / Refused.
constexpr int32_t Offer = 90001;
constexpr int32_t Accepted = 90002;
constexpr int32_t Refused = 90003;
// Plain events that may always happen, and one that never may ("TimeYear>100" included).
constexpr int32_t Plain = 90010;
constexpr int32_t Plain2 = 90011;
constexpr int32_t Never = 90012;
// Unique events (seen once, never again).
constexpr int32_t Unique1 = 90013;
constexpr int32_t Unique2 = 90014;
// A notice with a "$name" placeholder.
constexpr int32_t Notice = 90020;
// Places: a building in 长安 (10001), a room in it, a room under a missing parent, a cycle.
constexpr int32_t Building = 90101;
constexpr int32_t Room = 90102;
constexpr int32_t Orphan = 90103;
constexpr int32_t CycleA = 90104;
constexpr int32_t CycleB = 90105;
// Characters with talk rules: one event, three events of which two unique, two events, a false
// condition; and one without a rule.
constexpr int32_t TalkOne = 90201;
constexpr int32_t TalkThree = 90202;
constexpr int32_t TalkTwo = 90203;
constexpr int32_t TalkNever = 90204;
constexpr int32_t Silent = 90205;
} // namespace Ids

inline nlohmann::json EventRow(int32_t id, const std::string& description, const std::string& effect = "",
                               const std::string& branchExpression = "", std::vector<int32_t> branch = {},
                               int32_t unique = 0, const std::string& include = "")
{
    return {{"Id", id},
            {"EventType", 0},
            {"Name", "测试" + std::to_string(id)},
            {"Unique", unique},
            {"Description", description},
            {"Effect", effect},
            {"BranchExpression", branchExpression},
            {"Branch", branch},
            {"Exclude", ""},
            {"Include", include}};
}

inline nlohmann::json PlaceRow(int32_t id, int32_t type, int32_t parent)
{
    return {{"Id", id},
            {"PlaceType", type},
            {"Name", "地" + std::to_string(id)},
            {"Commands", nlohmann::json::array()},
            {"Description", ""},
            {"Parent", parent}};
}

inline nlohmann::json CharacterRow(int32_t id, const std::string& name)
{
    return {{"Id", id},
            {"Name", name},
            {"InitialPlace", 10104},
            {"InitSkills", nlohmann::json::array()},
            {"InitSpecialProps", nlohmann::json::array()},
            {"InitProperties", nlohmann::json::array()}};
}

inline nlohmann::json TalkRow(int32_t id, std::vector<int32_t> events, const std::string& condition = "")
{
    return {{"Id", id}, {"Event", events}, {"Condition", condition}};
}

inline nlohmann::json WithRows(nlohmann::json rows, std::initializer_list<nlohmann::json> more)
{
    for (const auto& row : more) {
        rows.push_back(row);
    }
    return rows;
}

// Counts one messenger event while it lives.
class EventCounter
{
public:
    EventCounter(Main::Runtime::MessengerComponent& messenger, uint32_t id) : m_Messenger(messenger), m_Id(id)
    {
        m_Handler = Main::Runtime::RegistFunction::Bind(this, &EventCounter::heard);
        m_Messenger.RegisterEvent(m_Id, m_Handler);
    }
    ~EventCounter() { m_Messenger.UnRegisterEvent(m_Id, m_Handler); }
    int Count = 0;

private:
    Object heard(const Object&)
    {
        ++Count;
        return Object();
    }
    Main::Runtime::MessengerComponent& m_Messenger;
    uint32_t m_Id;
    Main::Runtime::RegistFunction m_Handler;
};

class EventCommandsTest : public LifeEngineTests::LifeEngineTest
{
protected:
    void SetUp() override
    {
        LifeEngineTest::SetUp();
        using namespace Ids;
        using ItemsTests::MakeTable;
        using LifeEngineTests::ShippedRows;
        Tables->TbEvent = MakeTable<cfg::TbEvent>(WithRows(
            ShippedRows("tbevent"),
            {EventRow(Offer, "是否接下这趟镖？", "Confirm@{$description}", "Confirmed@[0, 1]", {Accepted, Refused}),
             EventRow(Accepted, "接镖"), EventRow(Refused, "拒镖"), EventRow(Plain, "闲谈"), EventRow(Plain2, "问路"),
             EventRow(Never, "不会发生", "", "", {}, 0, "TimeYear>100"), EventRow(Unique1, "旧事一", "", "", {}, 1),
             EventRow(Unique2, "旧事二", "", "", {}, 1), EventRow(Notice, "{$name}到了")}));
        Tables->TbPlace = MakeTable<cfg::TbPlace>(
            WithRows(ShippedRows("tbplace"),
                     {PlaceRow(Building, 1, 10001), PlaceRow(Room, 5, Building), PlaceRow(Orphan, 5, 99999),
                      PlaceRow(CycleA, 5, CycleB), PlaceRow(CycleB, 1, CycleA)}));
        Tables->TbCharacter = MakeTable<cfg::TbCharacter>(
            WithRows(ShippedRows("tbcharacter"),
                     {CharacterRow(TalkOne, "甲"), CharacterRow(TalkThree, "乙"), CharacterRow(TalkTwo, "丙"),
                      CharacterRow(TalkNever, "丁"), CharacterRow(Silent, "戊")}));
        Tables->TbTalkRule = MakeTable<cfg::TbTalkRule>(
            WithRows(ShippedRows("tbtalkrule"),
                     {TalkRow(TalkOne, {Plain}), TalkRow(TalkThree, {Unique1, Unique2, Plain2}),
                      TalkRow(TalkTwo, {Plain, Plain2}), TalkRow(TalkNever, {Plain}, "TimeYear>100")}));
        Tables->ResolveRef();
    }

    // Runs a command by name, as an expression leaf does.
    static Task<Object> Run(const std::string& command, const std::string& data = "",
                            Platform::Core::ObjectListPtr args = nullptr, Platform::Core::EnvPtr env = nullptr)
    {
        return HotfixGamePlay::Expression::ExpressionExecutor::Execute(command, data, std::move(args), std::move(env));
    }

    // The result of a command that finished, or a failure naming it.
    static Object Done(const Task<Object>& task, const char* what = "")
    {
        EXPECT_TRUE(task.IsCompleted()) << what << " is still waiting";
        EXPECT_FALSE(task.IsFaulted()) << what << " failed";
        return task.IsSucceeded() ? task.Result() : Object("<not done>");
    }

    static std::shared_ptr<cfg::GamePlace> Place(int32_t id) { return Tables_()->TbPlace->Get(id); }
    static std::shared_ptr<cfg::GameEvent> Event(int32_t id) { return Tables_()->TbEvent->Get(id); }

    // Puts the player's life at a fresh chain of nodes at these places, the last one current.
    void Chain(std::initializer_list<int32_t> places)
    {
        auto life = Engine()->lifeData();
        DropChain();
        HotfixGamePlay::Life::LifeNodePtr previous;
        for (const int32_t id : places) {
            auto node = HotfixGamePlay::Life::LifeNode::CreateEmptyNode();
            node->Place = Place(id);
            node->Prev = previous;
            if (previous) {
                previous->Next = node;
            }
            previous = node;
        }
        life->current = previous;
    }

    // Leaves the player's life without a current node. The old chain's nodes hold each other both
    // ways: they are unlinked so they are freed.
    void DropChain()
    {
        auto life = Engine()->lifeData();
        auto first = life->current;
        while (first && first->Prev) {
            first = first->Prev;
        }
        while (first) {
            auto next = first->Next;
            first->Next = nullptr;
            first->Prev = nullptr;
            first = next;
        }
        life->current = nullptr;
    }

    // The place ids from the chain's first node to its last (following Prev from the current node
    // back, then Next links forward).
    std::vector<int32_t> ChainIds() const
    {
        auto node = Engine()->lifeData()->current;
        while (node && node->Prev) {
            node = node->Prev;
        }
        std::vector<int32_t> ids;
        for (; node; node = node->Next) {
            ids.push_back(node->Place ? node->Place->Id : 0);
        }
        return ids;
    }

    void Select(int32_t characterId)
    {
        Engine()->onSelectedCharacterChange(Object(Tables_()->TbCharacter->Get(characterId)));
    }

private:
    static std::shared_ptr<cfg::Tables> Tables_() { return HotfixGamePlay::Items::ItemConfig::Tables(); }
};

} // namespace EventCommandsTests
