// The launcher's procedure machine.
#include "Main.Runtime/Procedure/LauncherProcedures.h"

#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Procedure/ProcedureCheckVersion.h"
#include "Main.Runtime/Procedure/ProcedureLauncher.h"
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"
#include "Main.Runtime/Procedure/ProcedureUpdateResources.h"
#include "Platform/Framework/Component/ProcedureComponent.h"

namespace Main::Runtime::Procedure {

// Builds the launcher's procedures, hands them to the framework's procedure manager and enters the
// first one. Each start creates new instances, so no state carries over from procedures made
// earlier.
std::vector<std::shared_ptr<Platform::Framework::ProcedureBase>> LauncherProcedures::Create()
{
    return {std::make_shared<ProcedureLauncher>(),        std::make_shared<ProcedureSplash>(),
            std::make_shared<ProcedureInitResources>(),   std::make_shared<ProcedureCheckVersion>(),
            std::make_shared<ProcedureUpdateResources>(), std::make_shared<ProcedureLoadAssembly>()};
}

bool LauncherProcedures::Start(Platform::Framework::ProcedureComponent* procedureComponent)
{
    // Holds the looked-up component until the function ends, because procedureComponent is only a
    // raw pointer to it; stays null when the caller supplied one.
    std::shared_ptr<Platform::Framework::ProcedureComponent> found;
    if (!procedureComponent) {
        found = GameEntryMain::Procedure();
        procedureComponent = found.get();
    }
    if (!procedureComponent) {
        return false;
    }
    auto& manager = procedureComponent->Manager();
    // Must come before the start, which names its procedure by type: ProcedureLauncher has to be
    // in the list handed over here.
    manager.Initialize(Create());
    manager.StartProcedure<ProcedureLauncher>();
    return true;
}

} // namespace Main::Runtime::Procedure
