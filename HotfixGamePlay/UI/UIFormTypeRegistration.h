// Registering the game's forms and list views by their type names: with the assembly, so that a
// form registry row or a template can name them, and with the component factory, so that a
// template can make them.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Component.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/UI/UIFormLogic.h"

namespace HotfixGamePlay::UI {

// A form: a UIFixBaseForm with the bases the form manager looks it up by.
template <typename Form> void AddFormType(Platform::Core::Assembly& assembly)
{
    assembly.Add<Form, HotfixFramework::Runtime::UIFixBaseForm, Main::Runtime::UIBaseForm,
                 Platform::Framework::UIFormLogic, Platform::Engine::Component>(Form::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<Form>(Form::TypeName);
}

// A plain view component: a list row, a card, a member view.
template <typename View> void AddViewType(Platform::Core::Assembly& assembly)
{
    assembly.Add<View, Platform::Engine::Component>(View::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<View>(View::TypeName);
}

} // namespace HotfixGamePlay::UI
