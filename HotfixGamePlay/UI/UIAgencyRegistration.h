// Registers the agency's own forms (the base, the recruit market and its offers) with the module's type list and with
// the object templates' component factory.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterAgencyForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
