// Registers the world map form, the city card and the map's marker components with the module's
// type list and with the object templates' component factory.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterMapForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
