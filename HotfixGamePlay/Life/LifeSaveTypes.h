// Registration of the life's records in the save's type registry.
#pragma once

namespace HotfixGamePlay::Life {

// Once per process; later calls do nothing.
void RegisterLifeSaveTypes();

} // namespace HotfixGamePlay::Life
