// The world scene's platform component types as object templates name them: the camera, the grid
// and the tile maps of the engine, the bodies and colliders of the 2D physics, and the pointer
// raycaster that lets the pointer reach colliders. Vectors are [x, y] or [x, y, z]; colours as the
// UI's ("#RRGGBB[AA]", a name, or [r, g, b, a]).
//
// A tile map's tiles are written as rows of characters with a palette, top row first:
//   "origin": [x, y]                      the cell of the first character of the bottom row
//   "rows": ["GGW", "G.W"]                one character a cell; '.' and ' ' are empty cells
//   "palette": { "G": "#4a7a3a", "W": { "color": "#3a6ab0" } }
// Every character used in a row must be in the palette.
#pragma once

#include "Platform/Framework/Template/ComponentFactory.h"

namespace Platform::UI {

class WorldComponentTypes
{
public:
    // Registers every world component type (again is harmless).
    static void
    Register(Platform::Framework::ComponentFactory& factory = Platform::Framework::ComponentFactory::Instance());
};

} // namespace Platform::UI
