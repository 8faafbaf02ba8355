// The trading, inventory and item forms' registrations.
#include "HotfixGamePlay/UI/UIShopRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UISellPanel.h"
#include "HotfixGamePlay/UI/UIShopPanel.h"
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

void RegisterItemForms(Platform::Core::Assembly& assembly)
{
    addForm<UIItemAmountSlider>(assembly);
    addForm<UIShopPanel>(assembly);
    addForm<UISellPanel>(assembly);
    addView<Card_Item>(assembly);
}

} // namespace HotfixGamePlay::UI
