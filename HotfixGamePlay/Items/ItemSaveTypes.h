// The item records a save may name by kind: the stack kinds stored in an inventory's list and the
// inventories stored under their base.
#pragma once

namespace HotfixGamePlay::Items {

// Enters them into the save's closed type registry; later calls do nothing.
void RegisterItemSaveTypes();

} // namespace HotfixGamePlay::Items
