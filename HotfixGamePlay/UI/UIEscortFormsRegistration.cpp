// The escort commission and exploration forms' registrations.
#include "HotfixGamePlay/UI/UIEscortFormsRegistration.h"

#include "HotfixGamePlay/UI/Dart_Item.h"
#include "HotfixGamePlay/UI/Explore_Item.h"
#include "HotfixGamePlay/UI/UIDartStore.h"
#include "HotfixGamePlay/UI/UIExplorePanel.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::UI {

// Adds the escort commission and exploration types to the given assembly, forms through
// AddFormType and the cards of their lists through AddViewType, so a new type here needs the call
// that fits its kind.
void RegisterEscortForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIDartStore>(assembly);
    AddViewType<Dart_Item>(assembly);
    AddFormType<UIExplorePanel>(assembly);
    AddViewType<Explore_Item>(assembly);
}

} // namespace HotfixGamePlay::UI
