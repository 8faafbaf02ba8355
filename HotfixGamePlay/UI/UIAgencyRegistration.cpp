// The agency forms' registrations.
#include "HotfixGamePlay/UI/UIAgencyRegistration.h"

#include "HotfixGamePlay/UI/Recruit_Item.h"
#include "HotfixGamePlay/UI/UIDartBasePlace.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "HotfixGamePlay/UI/UIRecruitPanel.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::UI {

// Adds the agency's two forms through AddFormType and the offer row through AddViewType; a further
// agency type needs its own line here.
void RegisterAgencyForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIDartBasePlace>(assembly);
    AddFormType<UIRecruitPanel>(assembly);
    AddViewType<Recruit_Item>(assembly);
}

} // namespace HotfixGamePlay::UI
