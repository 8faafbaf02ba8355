// The registrations of the industry forms and their cards.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterIndustryForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
