// The staff and team lists' registrations.
#include "HotfixGamePlay/UI/UIStaffFormsRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/Recruited_Role.h"
#include "HotfixGamePlay/UI/Recruited_npc.h"
#include "HotfixGamePlay/UI/Recruited_team.h"
#include "HotfixGamePlay/UI/UIRecruitedNPC.h"
#include "HotfixGamePlay/UI/UIRecruitedTeam.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/UI/UIFormLogic.h"

namespace HotfixGamePlay::UI {

namespace {

template <typename T> void addForm(Platform::Core::Assembly& assembly)
{
    assembly.Add<T, HotfixFramework::Runtime::UIFixBaseForm, Main::Runtime::UIBaseForm,
                 Platform::Framework::UIFormLogic, Platform::Engine::Component>(T::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(T::TypeName);
}

template <typename T> void addView(Platform::Core::Assembly& assembly)
{
    assembly.Add<T, Platform::Engine::Component>(T::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(T::TypeName);
}

} // namespace

void RegisterStaffForms(Platform::Core::Assembly& assembly)
{
    addForm<UIRecruitedNPC>(assembly);
    addView<Recruited_npc>(assembly);
    addForm<UIRecruitedTeam>(assembly);
    addView<Recruited_team>(assembly);
    addView<Recruited_Role>(assembly);
}

} // namespace HotfixGamePlay::UI
