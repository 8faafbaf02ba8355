// A camera-relative direction on the ground, for moving by stick or keys relative to the view.
#pragma once

#include "Platform/Engine/Geometry.h"

namespace HotfixFramework::Runtime {

class EngineObjectUtils
{
public:
    // The input (dirX to the camera's right, dirZ along its view) as a unit direction on the
    // ground, from the main camera's orientation (GameEntry::Camera). Directions here are
    // (x, height, z); the world's cameras are 2D cameras that look straight down onto the map, so
    // with them (or without a main camera) the ground part of the view is nothing and the result
    // is the zero vector.
    static Platform::Engine::Vector3 GetFrezzeModeDirection(float dirX, float dirZ);
    // The same for a camera whose world forward direction is `cameraForward`.
    static Platform::Engine::Vector3 GetFrezzeModeDirection(float dirX, float dirZ,
                                                            Platform::Engine::Vector3 cameraForward);
};

} // namespace HotfixFramework::Runtime
