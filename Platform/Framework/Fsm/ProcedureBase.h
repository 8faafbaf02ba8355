// The framework's procedure: one phase of the application (launcher steps, main menu, a game).
// The procedure machine calls these hooks; a procedure moves the machine on with ChangeState.
#pragma once

#include <typeindex>

namespace Platform::Framework {

class ProcedureOwner;

class ProcedureBase
{
public:
    virtual ~ProcedureBase() = default;

    // Once, when the machine is built; every procedure's OnInit runs before the first OnEnter.
    virtual void OnInit(ProcedureOwner& procedureOwner) { (void)procedureOwner; }
    virtual void OnEnter(ProcedureOwner& procedureOwner) { (void)procedureOwner; }
    // Once per frame while current. Seconds of scaled and of real (unscaled) frame time.
    virtual void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds)
    {
        (void)procedureOwner;
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    // isShutdown: the machine is being destroyed rather than changing state.
    virtual void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown)
    {
        (void)procedureOwner;
        (void)isShutdown;
    }
    // Once, when the machine is destroyed.
    virtual void OnDestroy(ProcedureOwner& procedureOwner) { (void)procedureOwner; }

protected:
    template <typename T> static void ChangeState(ProcedureOwner& procedureOwner);
    static void ChangeState(ProcedureOwner& procedureOwner, std::type_index procedureType);
};

} // namespace Platform::Framework

#include "Platform/Framework/Fsm/ProcedureOwner.h"

namespace Platform::Framework {

template <typename T> void ProcedureBase::ChangeState(ProcedureOwner& procedureOwner)
{
    procedureOwner.ChangeState(std::type_index(typeid(T)));
}

inline void ProcedureBase::ChangeState(ProcedureOwner& procedureOwner, std::type_index procedureType)
{
    procedureOwner.ChangeState(procedureType);
}

} // namespace Platform::Framework
