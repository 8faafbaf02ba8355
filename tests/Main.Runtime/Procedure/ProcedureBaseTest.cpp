// The system's procedure base: the owner kept on enter and the last-procedure record.
#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Platform/Framework/Fsm/ProcedureManager.h"

#include <gtest/gtest.h>

using namespace Main::Runtime::Procedure;

namespace {

class Splash : public ProcedureBase
{
};

class Launcher : public ProcedureBase
{
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(Platform::Framework::ProcedureOwner& owner) override
    {
        ProcedureBase::OnEnter(owner);
        ChangeStateByType(owner, typeid(Splash));
    }
};

TEST(ProcedureBase, RecordsTheLastProcedureLeftAcrossMachines)
{
    ProcedureComponentExtension::Reset();
    EXPECT_FALSE(ProcedureComponentExtension::GetLastProcedure().has_value());
    EXPECT_EQ(ProcedureComponentExtension::GetLastProcedureFsm(), nullptr);

    Platform::Framework::ProcedureManager manager;
    auto launcher = std::make_shared<Launcher>();
    auto splash = std::make_shared<Splash>();
    manager.Initialize({launcher, splash});
    auto launcherFsm = manager.Fsm();
    manager.StartProcedure<Launcher>();
    // The launcher is left inside its own enter: Splash runs and the record holds the launcher.
    EXPECT_EQ(manager.CurrentProcedure(), splash);
    EXPECT_EQ(ProcedureComponentExtension::GetLastProcedure(), std::type_index(typeid(Launcher)));
    EXPECT_EQ(ProcedureComponentExtension::GetLastProcedureFsm(), launcherFsm);
    EXPECT_EQ(splash->ProcedureOwner(), launcherFsm);
    EXPECT_TRUE(launcher->UseNativeDialog());
    EXPECT_FALSE(splash->UseNativeDialog());

    // Rebuilding the machine leaves Splash by shutdown, and the record follows.
    manager.Initialize({std::make_shared<Splash>()});
    EXPECT_EQ(ProcedureComponentExtension::GetLastProcedure(), std::type_index(typeid(Splash)));
    EXPECT_EQ(ProcedureComponentExtension::GetLastProcedureFsm(), launcherFsm);
    ProcedureComponentExtension::Reset();
}

} // namespace
