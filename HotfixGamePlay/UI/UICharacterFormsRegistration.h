// Registers the battle view, the character sheet, the character selectors and the equipment forms,
// with their list rows, in the module's type list and the object templates' component factory.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterCharacterForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
