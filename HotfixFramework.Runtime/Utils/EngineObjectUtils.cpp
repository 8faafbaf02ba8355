// The camera-relative ground direction.
#include "HotfixFramework.Runtime/Utils/EngineObjectUtils.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"

#include <cmath>

namespace HotfixFramework::Runtime {

namespace {

using Platform::Engine::Vector3;

float lengthOf(Vector3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Unit length, or zero for a vector of length 1e-5 or less.
Vector3 normalized(Vector3 v)
{
    float length = lengthOf(v);
    return length > 1e-5f ? v * (1.0f / length) : Vector3{0.0f, 0.0f, 0.0f};
}

// A 2D camera looks along the depth axis onto the map: straight down in ground terms.
constexpr Vector3 kStraightDown{0.0f, -1.0f, 0.0f};

} // namespace

Vector3 EngineObjectUtils::GetFrezzeModeDirection(float dirX, float dirZ)
{
    auto camera = GameEntry::Camera();
    Vector3 forward = camera && camera->MainCamera() ? kStraightDown : Vector3{0.0f, 0.0f, 0.0f};
    return GetFrezzeModeDirection(dirX, dirZ, forward);
}

Vector3 EngineObjectUtils::GetFrezzeModeDirection(float dirX, float dirZ, Vector3 cameraForward)
{
    Vector3 f = normalized({cameraForward.x, 0.0f, cameraForward.z});
    Vector3 right{f.z, 0.0f, -f.x};
    Vector3 d = f * dirZ + right * dirX;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        return d;
    }
    return normalized(d);
}

} // namespace HotfixFramework::Runtime
