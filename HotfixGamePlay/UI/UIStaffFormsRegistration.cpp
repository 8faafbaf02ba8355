// The staff and team lists' registrations.
#include "HotfixGamePlay/UI/UIStaffFormsRegistration.h"

#include "HotfixGamePlay/UI/Recruited_Role.h"
#include "HotfixGamePlay/UI/Recruited_npc.h"
#include "HotfixGamePlay/UI/Recruited_team.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "HotfixGamePlay/UI/UIRecruitedNPC.h"
#include "HotfixGamePlay/UI/UIRecruitedTeam.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::UI {

// Enters the two staff and team list forms into the assembly, together with the views they are
// built from.
void RegisterStaffForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIRecruitedNPC>(assembly);
    // Rows, cards and member views sit inside a form and are not opened themselves, so they take
    // AddViewType.
    AddViewType<Recruited_npc>(assembly);
    AddFormType<UIRecruitedTeam>(assembly);
    AddViewType<Recruited_team>(assembly);
    AddViewType<Recruited_Role>(assembly);
}

} // namespace HotfixGamePlay::UI
