// The trading, inventory and item forms' registrations.
#include "HotfixGamePlay/UI/UIShopRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/UIInventoryPanel.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UIItemCards.h"
#include "HotfixGamePlay/UI/UIItemDetail.h"
#include "HotfixGamePlay/UI/UIReceiveItem.h"
#include "HotfixGamePlay/UI/UISellPanel.h"
#include "HotfixGamePlay/UI/UIShopPanel.h"
#include "HotfixGamePlay/UI/UITeamInventory.h"
#include "HotfixGamePlay/UI/UITextInput.h"
#include "HotfixGamePlay/UI/UIUsageDetail.h"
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
    addForm<UIInventoryPanel>(assembly);
    addForm<UITeamInventory>(assembly);
    addView<Card_Item_2>(assembly);
    addView<Card_Item_3>(assembly);
    addForm<UIItemDetail>(assembly);
    addForm<UIUsageDetail>(assembly);
    addForm<UIReceiveItem>(assembly);
    addForm<UITextInput>(assembly);
}

} // namespace HotfixGamePlay::UI
