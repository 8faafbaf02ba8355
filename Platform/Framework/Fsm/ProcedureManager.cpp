// Building, starting and destroying the application's procedure machine.
#include "Platform/Framework/Fsm/ProcedureManager.h"

#include <utility>

namespace Platform::Framework {

// Holds at most one machine: Initialize tears down the old one before building, StartProcedure
// needs a built one, and Update does nothing without one.
void ProcedureManager::Initialize(std::vector<std::shared_ptr<ProcedureBase>> procedures)
{
    DestroyFsm();
    m_Fsm = std::make_shared<ProcedureOwner>("Procedure", std::move(procedures));
}

void ProcedureManager::DestroyFsm()
{
    if (!m_Fsm) {
        return;
    }
    // The slot is emptied first, so a procedure that asks the manager during its OnLeave or
    // OnDestroy already finds no machine.
    auto fsm = std::exchange(m_Fsm, nullptr);
    fsm->Shutdown();
}

void ProcedureManager::StartProcedure(std::type_index type)
{
    if (!m_Fsm) {
        throw FsmError("StartProcedure before the procedure machine was initialized");
    }
    m_Fsm->Start(type);
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds)
{
    // The local copy keeps the machine alive if an OnUpdate destroys or replaces it.
    if (auto fsm = m_Fsm) {
        fsm->Update(elapseSeconds, realElapseSeconds);
    }
}

} // namespace Platform::Framework
