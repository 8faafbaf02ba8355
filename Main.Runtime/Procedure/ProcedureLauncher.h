// The launcher's first procedures: the entrance, which activates the launcher's root form; the
// splash, which picks the road by resource mode; and the packaged installation's start, which
// reads the packaged lists without the network.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"

namespace Main::Runtime::Procedure {

class ProcedureLauncher : public ProcedureBase
{
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
};

class ProcedureSplash : public ProcedureBase
{
public:
    bool UseNativeDialog() const override { return true; }
    // Editor resource mode: straight to the assembly loading; package mode: the packaged start;
    // any updatable mode: the version check.
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
};

class ProcedureInitResources : public ProcedureBase
{
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

    void OnInitAssembliesComplete() { m_InitAssembliesComplete = true; }
    void OnInitConfigComplete() { m_InitConfigComplete = true; }
    void OnInitResourcesComplete() { m_InitResourcesComplete = true; }

private:
    bool m_InitResourcesComplete = false;
    bool m_InitAssembliesComplete = false;
    bool m_InitConfigComplete = false;
};

} // namespace Main::Runtime::Procedure
