// The base of every procedure of the launcher and the game: keeps the machine that entered it
// and, when it is left, records itself as the last procedure left.
#pragma once

#include "Platform/Framework/Fsm/ProcedureBase.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"

#include <memory>
#include <optional>
#include <typeindex>

namespace Main::Runtime::Procedure {

class ProcedureBase : public Platform::Framework::ProcedureBase
{
public:
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    // True for the launcher's own procedures; nothing reads it.
    virtual bool UseNativeDialog() const { return false; }
    // The machine that entered this procedure last (null before the first enter).
    std::shared_ptr<Platform::Framework::ProcedureOwner> ProcedureOwner() const { return m_ProcedureOwner.lock(); }

    static void ChangeStateByType(Platform::Framework::ProcedureOwner& fsm, std::type_index stateType);

    // Unloads every loaded scene, releases the unused objects of every object pool and unloads
    // the assets nobody holds.
    static void UnloadAllResources();
    // Unloads every loaded scene that is not already being unloaded.
    static void UnloadAllScene();

protected:
    // Weak: the machine owns its procedures.
    std::weak_ptr<Platform::Framework::ProcedureOwner> m_ProcedureOwner;
};

// The process-wide record of the procedure left last; it outlives machines (the game side
// destroys the launcher's machine and builds its own).
class ProcedureComponentExtension
{
public:
    static void SetLastProcedure(const std::shared_ptr<Platform::Framework::ProcedureOwner>& procedureOwner,
                                 const Platform::Framework::ProcedureBase& procedureBase);
    static std::optional<std::type_index> GetLastProcedure();
    static std::shared_ptr<Platform::Framework::ProcedureOwner> GetLastProcedureFsm();
    static void Reset();
};

} // namespace Main::Runtime::Procedure
