// The object layers the world scene's characters live on: "Player" (8) for the player's figure
// and "NPC" (9) for the other characters, which the animals' sight and the NPC detector look for.
#pragma once

namespace HotfixGamePlay::World {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kNpcLayer = 9;

// Names the two layers unless their names are taken already or the layers carry other names.
void EnsureWorldLayers();

} // namespace HotfixGamePlay::World
