// The forge forms' and the item chooser's registrations.
#include "HotfixGamePlay/UI/UIForgeRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/UIForge.h"
#include "HotfixGamePlay/UI/UIForgeItemSelector.h"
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

void RegisterForgeForms(Platform::Core::Assembly& assembly)
{
    addForm<UIForge>(assembly);
    addForm<UIForgeItemSelector>(assembly);
}

} // namespace HotfixGamePlay::UI
