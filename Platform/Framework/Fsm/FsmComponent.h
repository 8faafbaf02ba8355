// The state-machine component: the framework's access to its state machines. The application has
// one machine, the procedure machine, owned by the procedure component's manager; this component
// finds it there, tells whether it exists and destroys it.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

#include <cstddef>

namespace Platform::Framework {

class FsmComponent : public FrameworkComponent
{
public:
    // How many machines exist (0 or 1).
    size_t Count() const;
    bool HasProcedureFsm() const;
    // Destroys the procedure machine (its procedures leave and are destroyed); false when there is
    // no procedure component or no machine.
    bool DestroyProcedureFsm();
};

} // namespace Platform::Framework
