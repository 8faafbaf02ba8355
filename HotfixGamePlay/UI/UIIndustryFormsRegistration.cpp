// The industry forms' registrations.
#include "HotfixGamePlay/UI/UIIndustryFormsRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/Industry_Item.h"
#include "HotfixGamePlay/UI/UIIndustryPanel.h"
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

void RegisterIndustryForms(Platform::Core::Assembly& assembly)
{
    addForm<UIIndustryPanel>(assembly);
    addView<Industry_Item>(assembly);
    addForm<UIIndustryPurchase>(assembly);
    addView<Industry_PurchaseItem>(assembly);
}

} // namespace HotfixGamePlay::UI
