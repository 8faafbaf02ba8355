// The registrations of the forge forms and the item chooser.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterForgeForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
