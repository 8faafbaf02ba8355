// The industry forms' registrations.
#include "HotfixGamePlay/UI/UIIndustryFormsRegistration.h"

#include "HotfixGamePlay/UI/Industry_Item.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "HotfixGamePlay/UI/UIIndustryPanel.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::UI {

// Adds each industry form to the given assembly, followed by the card type its list rows are made
// of: Industry_Item for the owned industries, Industry_PurchaseItem for those on sale.
void RegisterIndustryForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIIndustryPanel>(assembly);
    AddViewType<Industry_Item>(assembly);
    AddFormType<UIIndustryPurchase>(assembly);
    AddViewType<Industry_PurchaseItem>(assembly);
}

} // namespace HotfixGamePlay::UI
