// The launcher's procedure machine: the six launcher procedures, started at ProcedureLauncher.
#pragma once

#include "Platform/Framework/Fsm/ProcedureBase.h"

#include <memory>
#include <vector>

namespace Platform::Framework {
class ProcedureComponent;
}

namespace Main::Runtime::Procedure {

class LauncherProcedures
{
public:
    // ProcedureLauncher, ProcedureSplash, ProcedureInitResources, ProcedureCheckVersion,
    // ProcedureUpdateResources, ProcedureLoadAssembly.
    static std::vector<std::shared_ptr<Platform::Framework::ProcedureBase>> Create();
    // Builds the machine on the procedure component and enters ProcedureLauncher. False when
    // there is no procedure component.
    static bool Start(Platform::Framework::ProcedureComponent* procedureComponent = nullptr);
};

} // namespace Main::Runtime::Procedure
