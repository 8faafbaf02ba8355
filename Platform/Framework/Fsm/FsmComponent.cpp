// The state-machine component over the procedure component's machine.
#include "Platform/Framework/Fsm/FsmComponent.h"

#include "Platform/Framework/Component/ProcedureComponent.h"

namespace Platform::Framework {

// Looks the machine up through the procedure component's manager on each call and caches nothing,
// so the answers follow a machine that is replaced or destroyed elsewhere.
size_t FsmComponent::Count() const
{
    return HasProcedureFsm() ? 1 : 0;
}

bool FsmComponent::HasProcedureFsm() const
{
    auto procedures = FrameworkComponents::Get<ProcedureComponent>();
    return procedures && procedures->Manager().Fsm() != nullptr;
}

bool FsmComponent::DestroyProcedureFsm()
{
    auto procedures = FrameworkComponents::Get<ProcedureComponent>();
    // The component is tested first because the manager is reached through it.
    if (!procedures || !procedures->Manager().Fsm()) {
        return false;
    }
    procedures->Manager().DestroyFsm();
    return true;
}

} // namespace Platform::Framework
