// Owns the one procedure machine of the application and rebuilds it on demand (the launcher's
// machine is replaced by the game's after the hand-over).
#pragma once

#include "Platform/Framework/Fsm/ProcedureBase.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Platform::Framework {

class ProcedureManager
{
public:
    // Builds a new machine over `procedures` (every OnInit runs, in list order). A machine that
    // still exists is destroyed first.
    void Initialize(std::vector<std::shared_ptr<ProcedureBase>> procedures);
    // Destroys the machine (leave with isShutdown, every OnDestroy); nothing when there is none.
    void DestroyFsm();

    void StartProcedure(std::type_index type);
    template <typename T> void StartProcedure() { StartProcedure(std::type_index(typeid(T))); }

    // Frame step: the current procedure's OnUpdate.
    void Update(float elapseSeconds, float realElapseSeconds);

    bool HasProcedure(std::type_index type) const { return m_Fsm && m_Fsm->HasProcedure(type); }
    std::shared_ptr<ProcedureBase> GetProcedure(std::type_index type) const
    {
        return m_Fsm ? m_Fsm->GetProcedure(type) : nullptr;
    }
    std::shared_ptr<ProcedureBase> CurrentProcedure() const { return m_Fsm ? m_Fsm->CurrentProcedure() : nullptr; }
    float CurrentProcedureTime() const { return m_Fsm ? m_Fsm->CurrentProcedureTime() : 0.0f; }

    // The machine, or null before Initialize / after DestroyFsm.
    const std::shared_ptr<ProcedureOwner>& Fsm() const { return m_Fsm; }

private:
    std::shared_ptr<ProcedureOwner> m_Fsm;
};

} // namespace Platform::Framework
