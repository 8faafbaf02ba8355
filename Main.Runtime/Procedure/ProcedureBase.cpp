// The system's procedure base and the last-procedure record.
#include "Main.Runtime/Procedure/ProcedureBase.h"

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Scene/SceneComponent.h"

#include <algorithm>

namespace Main::Runtime::Procedure {

namespace {
// Both globals are written together by SetLastProcedure and cleared together by Reset, so they
// describe one and the same leave. They are empty until a first procedure has been left.
std::optional<std::type_index> g_LastProcedure;
// A strong reference: the machine recorded here stays alive until another leave overwrites it or
// Reset is called.
std::shared_ptr<Platform::Framework::ProcedureOwner> g_LastProcedureOwner;
} // namespace

void ProcedureBase::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    Platform::Framework::ProcedureBase::OnEnter(procedureOwner);
    // The machine must be held by a shared_ptr, otherwise shared_from_this throws. Derived
    // procedures call this OnEnter before they change state, because OnLeave reads the pointer
    // stored here.
    m_ProcedureOwner = std::static_pointer_cast<Platform::Framework::ProcedureOwner>(procedureOwner.shared_from_this());
}

void ProcedureBase::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    // Recorded first, so a leave caused by shutdown updates the record too.
    ProcedureComponentExtension::SetLastProcedure(ProcedureOwner(), *this);
    Platform::Framework::ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureBase::ChangeStateByType(Platform::Framework::ProcedureOwner& fsm, std::type_index stateType)
{
    fsm.ChangeState(stateType);
}

// The names already being unloaded are fetched once and filtered out: with A and B loaded and B
// unloading, only A is unloaded.
void ProcedureBase::UnloadAllScene()
{
    auto scenes = Platform::Framework::FrameworkComponents::Get<Platform::Framework::SceneComponent>();
    if (!scenes) {
        return;
    }
    auto unloading = scenes->GetUnloadingSceneAssetNames();
    for (const auto& name : scenes->GetLoadedSceneAssetNames()) {
        if (std::find(unloading.begin(), unloading.end(), name) == unloading.end()) {
            scenes->UnloadScene(name);
        }
    }
}

// Runs from holders to held: scenes, then pooled objects, then assets, so that what the first two
// steps let go can be found unused by the last. A missing component skips its own step only.
void ProcedureBase::UnloadAllResources()
{
    UnloadAllScene();
    if (auto pools = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ObjectPoolComponent>()) {
        pools->ReleaseAllUnused();
    }
    if (auto resources = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
        resources->Manager().UnloadUnusedAssets();
    }
}

void ProcedureComponentExtension::SetLastProcedure(
    const std::shared_ptr<Platform::Framework::ProcedureOwner>& procedureOwner,
    const Platform::Framework::ProcedureBase& procedureBase)
{
    // typeid on a reference to a polymorphic class gives the dynamic type, so leaving the splash
    // records ProcedureSplash and not the base class.
    g_LastProcedure = std::type_index(typeid(procedureBase));
    g_LastProcedureOwner = procedureOwner;
}

std::optional<std::type_index> ProcedureComponentExtension::GetLastProcedure()
{
    return g_LastProcedure;
}

std::shared_ptr<Platform::Framework::ProcedureOwner> ProcedureComponentExtension::GetLastProcedureFsm()
{
    return g_LastProcedureOwner;
}

void ProcedureComponentExtension::Reset()
{
    g_LastProcedure.reset();
    g_LastProcedureOwner.reset();
}

} // namespace Main::Runtime::Procedure
