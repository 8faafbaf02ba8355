// The registrations of the escort commission and exploration forms and their cards.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterEscortForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
