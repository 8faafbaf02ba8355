// The launcher's entrance, splash and packaged start.
#include "Main.Runtime/Procedure/ProcedureLauncher.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Procedure/ProcedureCheckVersion.h"
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"

#include <memory>

namespace Main::Runtime::Procedure {

// The root form is opened before the change of state, because later procedures show their progress
// and dialogs through the launcher's UI. The base call comes first so that the machine is stored
// before this procedure is left again.
void ProcedureLauncher::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    UIExtension::OpenUIInitRootForm();
    ChangeState<ProcedureSplash>(procedureOwner);
}

void ProcedureSplash::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    // Tested before the resource mode, so editor mode skips both the packaged start and the
    // version check, whatever mode the resource manager reports.
    if (auto base = GameEntryMain::Base(); base && base->EditorResourceMode()) {
        ChangeState<ProcedureLoadAssembly>(procedureOwner);
        return;
    }
    auto resources = GameEntryMain::Resource();
    // Without a resource component the mode counts as Package, which leads to the start that needs
    // no network.
    const auto mode = resources ? resources->Manager().GetResourceMode() : Platform::Framework::ResourceMode::Package;
    if (mode == Platform::Framework::ResourceMode::Package) {
        ChangeState<ProcedureInitResources>(procedureOwner);
        return;
    }
    ChangeState<ProcedureCheckVersion>(procedureOwner);
}

// Starts three independent reads and returns; each sets its own flag, in any order, and OnUpdate
// waits for all of them.
void ProcedureInitResources::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    // The flags are cleared before any read starts: a component may report within the call itself,
    // and a later reset would wipe out that report and leave OnUpdate waiting forever.
    m_InitResourcesComplete = false;
    m_InitAssembliesComplete = false;
    m_InitConfigComplete = false;
    // The procedure waits for the three reports; a missing component reports nothing, so it is
    // logged and counted as done (the built-in modules and the packaged tables still serve).
    std::weak_ptr<ProcedureInitResources> self =
        std::static_pointer_cast<ProcedureInitResources>(procedureOwner.GetProcedure(typeid(ProcedureInitResources)));
    // Turns a member function into a callback without arguments that holds the procedure weakly,
    // so a report arriving after its destruction does nothing.
    auto call = [self](void (ProcedureInitResources::*done)()) {
        return [self, done] {
            if (auto p = self.lock()) {
                ((*p).*done)();
            }
        };
    };
    if (auto assemblies = GameEntryMain::Assemblies()) {
        assemblies->InitAssembliesVersion(call(&ProcedureInitResources::OnInitAssembliesComplete));
    } else {
        Logger::Error("No assembly component: the packaged assembly list is not read", true);
        m_InitAssembliesComplete = true;
    }
    if (auto config = GameEntryMain::LubanConfig()) {
        config->InitConfigVersion(call(&ProcedureInitResources::OnInitConfigComplete));
    } else {
        Logger::Error("No configuration component: the packaged configuration list is not read", true);
        m_InitConfigComplete = true;
    }
    if (auto resources = Platform::Framework::FrameworkComponents::Get<ResourceUpdateComponent>()) {
        resources->InitResources(call(&ProcedureInitResources::OnInitResourcesComplete));
    } else {
        m_InitResourcesComplete = true;
    }
}

void ProcedureInitResources::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                      float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // The callbacks only set flags; the change is made here, where the machine is at hand. With
    // two of the three flags set, the procedure simply waits for the next update.
    if (m_InitResourcesComplete && m_InitAssembliesComplete && m_InitConfigComplete) {
        ChangeState<ProcedureLoadAssembly>(procedureOwner);
    }
}

} // namespace Main::Runtime::Procedure
