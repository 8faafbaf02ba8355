// Changing the procedure machine to a procedure known by its class name (the procedures of the
// other modules are not known by type here).
#pragma once

#include "Platform/Framework/Fsm/ProcedureBase.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"

#include <string>

namespace HotfixBusiness::Procedure {

// The procedure of the machine whose class is registered as `fullName`, or null.
std::shared_ptr<Platform::Framework::ProcedureBase> FindProcedureByName(const Platform::Framework::ProcedureOwner& owner,
                                                                        const std::string& fullName);
// Changes to it; false (logged) when the machine holds none of that name.
bool ChangeStateByName(Platform::Framework::ProcedureOwner& owner, const std::string& fullName);

} // namespace HotfixBusiness::Procedure
