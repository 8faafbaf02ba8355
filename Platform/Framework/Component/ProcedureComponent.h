// The procedure component: the application's procedure machine on the framework root, stepped
// every frame with scaled and real frame time.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Fsm/ProcedureManager.h"

namespace Platform::Framework {

class ProcedureComponent : public FrameworkComponent
{
public:
    ProcedureManager& Manager() { return m_Manager; }
    std::shared_ptr<ProcedureBase> CurrentProcedure() const { return m_Manager.CurrentProcedure(); }
    float CurrentProcedureTime() const { return m_Manager.CurrentProcedureTime(); }
    void Update() override;
    void OnDestroy() override;

private:
    ProcedureManager m_Manager;
};

} // namespace Platform::Framework
