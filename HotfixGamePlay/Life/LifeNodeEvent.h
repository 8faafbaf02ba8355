// The event type declared for life nodes: a notification without an argument. Nothing raises it
// yet; it is kept so views can listen to a node the same way they listen to a life's properties.
#pragma once

#include "Platform/Engine/CallbackList.h"

namespace HotfixGamePlay::Life {

using LifeNodeEvent = Platform::Engine::CallbackList<>;

} // namespace HotfixGamePlay::Life
