// The registrations of the trading, inventory and item forms and their cards.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::UI {

void RegisterItemForms(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::UI
