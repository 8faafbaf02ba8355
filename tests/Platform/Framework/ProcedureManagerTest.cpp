// The procedure machine: hook order, state changes (also from inside OnEnter), shared data,
// shutdown and rebuilding with another list.
#include "Platform/Framework/Fsm/ProcedureManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform::Framework;
using Platform::Core::Object;

namespace {

// Runs a ProcedureManager through start, change, shutdown and rebuild with small recording states,
// and compares the exact sequence of hooks they append to one global list. Step<N> turns a number
// into a state type of its own, since procedures are picked by type, and its two optional
// functions let a test trigger a change from inside a hook. The fixture empties the list before
// each test; a test interested only in later calls clears it again after Initialize.
std::vector<std::string> g_Calls;

template <int N> class Step : public ProcedureBase
{
public:
    std::string Name() const { return "P" + std::to_string(N); }
    void OnInit(ProcedureOwner&) override { g_Calls.push_back(Name() + ".init"); }
    void OnEnter(ProcedureOwner& owner) override
    {
        g_Calls.push_back(Name() + ".enter");
        // The enter call is recorded before chaining, so a nested change logs P1.enter ahead of
        // P1.leave. Calling an empty std::function would throw, hence the check.
        if (ChainTo) {
            ChainTo(owner);
        }
    }
    void OnUpdate(ProcedureOwner& owner, float, float) override
    {
        g_Calls.push_back(Name() + ".update");
        if (OnUpdateDo) {
            OnUpdateDo(owner);
        }
    }
    void OnLeave(ProcedureOwner&, bool isShutdown) override
    {
        g_Calls.push_back(Name() + (isShutdown ? ".leave(shutdown)" : ".leave"));
    }
    void OnDestroy(ProcedureOwner&) override { g_Calls.push_back(Name() + ".destroy"); }

    std::function<void(ProcedureOwner&)> ChainTo;
    std::function<void(ProcedureOwner&)> OnUpdateDo;
    using ProcedureBase::ChangeState;
};

using P1 = Step<1>;
using P2 = Step<2>;
using P3 = Step<3>;

class ProcedureManagerTest : public testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }
};

TEST_F(ProcedureManagerTest, InitAllThenEnterAndLeaveBeforeEnter)
{
    ProcedureManager manager;
    auto p1 = std::make_shared<P1>();
    auto p2 = std::make_shared<P2>();
    // The change happens inside this update: P1.leave and P2.enter follow P1.update at once, and
    // P2 gets no update of its own in that call.
    p1->OnUpdateDo = [](ProcedureOwner& owner) {
        owner.SetData("nextProcedure", Object("HotfixGamePlay.Procedure.ProcedureNewGame"));
        P1::ChangeState<P2>(owner);
    };
    manager.Initialize({p1, p2});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"P1.init", "P2.init"}));
    manager.StartProcedure<P1>();
    manager.Update(0.5f, 0.5f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"P1.init", "P2.init", "P1.enter", "P1.update", "P1.leave",
                                                 "P2.enter"}));
    EXPECT_EQ(manager.CurrentProcedure(), p2);
    // The 0.5 passed to the update that made the change is not credited to P2; its time starts at
    // 0 and the next update brings it to 0.25.
    EXPECT_EQ(manager.CurrentProcedureTime(), 0.0f);
    // Data survives a change.
    EXPECT_EQ(manager.Fsm()->GetData("nextProcedure"), Object("HotfixGamePlay.Procedure.ProcedureNewGame"));
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(manager.CurrentProcedureTime(), 0.25f);
}

TEST_F(ProcedureManagerTest, ChangeInsideEnterRunsAtOnce)
{
    ProcedureManager manager;
    auto p1 = std::make_shared<P1>();
    auto p2 = std::make_shared<P2>();
    auto p3 = std::make_shared<P3>();
    p1->ChainTo = [](ProcedureOwner& owner) { P1::ChangeState<P2>(owner); };
    p2->ChainTo = [](ProcedureOwner& owner) { P2::ChangeState<P3>(owner); };
    manager.Initialize({p1, p2, p3});
    g_Calls.clear();
    manager.StartProcedure<P1>();
    // P1's OnEnter is still on the stack while P2 and P3 are entered, yet each state is left
    // before the next one is entered.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"P1.enter", "P1.leave", "P2.enter", "P2.leave", "P3.enter"}));
    EXPECT_EQ(manager.CurrentProcedure(), p3);
}

TEST_F(ProcedureManagerTest, ShutdownAndRebuildWithAnotherList)
{
    ProcedureManager manager;
    manager.Initialize({std::make_shared<P1>(), std::make_shared<P2>()});
    manager.StartProcedure<P2>();
    manager.Fsm()->SetData("loadLast", Object(true));
    g_Calls.clear();
    // A second Initialize tears down the running machine first. Only the current P2 is left, with
    // the shutdown flag set, then both old states are destroyed in list order before P3.init.
    manager.Initialize({std::make_shared<P3>()});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"P2.leave(shutdown)", "P1.destroy", "P2.destroy", "P3.init"}));
    EXPECT_FALSE(manager.HasProcedure(typeid(P1)));
    EXPECT_FALSE(manager.Fsm()->HasData("loadLast"));
    EXPECT_EQ(manager.CurrentProcedure(), nullptr);
    manager.StartProcedure<P3>();
    EXPECT_TRUE(manager.Fsm()->IsRunning());
    manager.DestroyFsm();
    EXPECT_EQ(manager.Fsm(), nullptr);
    manager.Update(1.0f, 1.0f); // no machine: nothing happens
}

TEST_F(ProcedureManagerTest, MisuseIsRefusedWithAClearError)
{
    ProcedureManager manager;
    EXPECT_THROW(manager.StartProcedure<P1>(), FsmError);
    // Two instances of one type are refused, and the manager can still be initialized afterwards.
    EXPECT_THROW(manager.Initialize({std::make_shared<P1>(), std::make_shared<P1>()}), FsmError);
    manager.Initialize({std::make_shared<P1>()});
    EXPECT_THROW(manager.Fsm()->ChangeState<P1>(), FsmError); // not started
    try {
        manager.StartProcedure<P2>();
        FAIL();
    } catch (const FsmError& e) {
        // P2 is only an alias, so the type name to look for in the message is Step<2>.
        EXPECT_NE(std::string(e.what()).find("Step<2>"), std::string::npos) << e.what();
    }
    manager.StartProcedure<P1>();
    EXPECT_THROW(manager.StartProcedure<P1>(), FsmError);
    EXPECT_TRUE(manager.Fsm()->RemoveData("none") == false);
}

} // namespace
