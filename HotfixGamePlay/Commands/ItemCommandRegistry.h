// The item, shop, forge and break-down commands' entries in the module's registration list.
#pragma once

namespace Platform::Core {
class Assembly;
}

namespace HotfixGamePlay::Commands {

// Adds each command class with its command name, in declaration order.
void RegisterItemCommands(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::Commands
