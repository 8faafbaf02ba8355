// Registers the staff and team lists (with their rows, team cards and member views) with the
// module's type list and with the object templates' component factory.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterStaffForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
