// The agency forms' registrations.
#include "HotfixGamePlay/UI/UIAgencyRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/Recruit_Item.h"
#include "HotfixGamePlay/UI/UIDartBasePlace.h"
#include "HotfixGamePlay/UI/UIRecruitPanel.h"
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

} // namespace

void RegisterAgencyForms(Platform::Core::Assembly& assembly)
{
    addForm<UIDartBasePlace>(assembly);
    addForm<UIRecruitPanel>(assembly);
    assembly.Add<Recruit_Item, Platform::Engine::Component>(Recruit_Item::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<Recruit_Item>(Recruit_Item::TypeName);
}

} // namespace HotfixGamePlay::UI
