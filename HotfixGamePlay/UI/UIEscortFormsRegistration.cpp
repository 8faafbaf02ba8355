// The escort commission and exploration forms' registrations.
#include "HotfixGamePlay/UI/UIEscortFormsRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/Dart_Item.h"
#include "HotfixGamePlay/UI/Explore_Item.h"
#include "HotfixGamePlay/UI/UIDartStore.h"
#include "HotfixGamePlay/UI/UIExplorePanel.h"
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

void RegisterEscortForms(Platform::Core::Assembly& assembly)
{
    addForm<UIDartStore>(assembly);
    addView<Dart_Item>(assembly);
    addForm<UIExplorePanel>(assembly);
    addView<Explore_Item>(assembly);
}

} // namespace HotfixGamePlay::UI
