// The trading, inventory and item forms' registrations.
#include "HotfixGamePlay/UI/UIShopRegistration.h"

#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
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

namespace HotfixGamePlay::UI {

// Enters the item-related UI types into the given assembly, one call per type: AddFormType for the
// forms, AddViewType for the three cards shown inside them. A new form or card of this group needs
// its own line here.
void RegisterItemForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIItemAmountSlider>(assembly);
    AddFormType<UIShopPanel>(assembly);
    AddFormType<UISellPanel>(assembly);
    // Card_Item is a component on a list row and not a form, hence the view call; one registration
    // serves the different lists that show it.
    AddViewType<Card_Item>(assembly);
    AddFormType<UIInventoryPanel>(assembly);
    AddFormType<UITeamInventory>(assembly);
    AddViewType<Card_Item_2>(assembly);
    AddViewType<Card_Item_3>(assembly);
    AddFormType<UIItemDetail>(assembly);
    AddFormType<UIUsageDetail>(assembly);
    AddFormType<UIReceiveItem>(assembly);
    AddFormType<UITextInput>(assembly);
}

} // namespace HotfixGamePlay::UI
