// WorldRenderer: draws the world scene as its cameras see it, under the UI. Every enabled camera
// draws in depth order inside its part of the screen; each draws the enabled tile map renderers
// by sorting order, every tile as its sprite stretched over its cell (or the cell filled with the
// tile's colour when it has no sprite), tinted by the tile's and the map's colours. Tile maps are
// drawn upright (their rotation is not used) and only the cells the camera shows are visited.
// The same code serves the window's renderer and the software renderer (headless screenshots).
#pragma once

#include "Platform/Engine/Render/IRenderer.h"

namespace Platform::Engine {

class Camera;

class WorldRenderer
{
public:
    // Every camera, in depth order (what the UI's frame draws first).
    static void DrawCameras(IRenderer& renderer);
    static void Draw(IRenderer& renderer, const Camera& camera);
};

} // namespace Platform::Engine
