// Camera: the orthographic view's point conversions and the list of cameras.
#include "Platform/Engine/World/Camera.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Engine {

namespace {

// Keeps the list of enabled cameras and converts points between world, viewport (0 to 1 across the
// view) and screen pixels. Conversions between screen and world go through the viewport. Sizes are
// read from Screen on each call, so nothing has to be refreshed after a change. The list holds
// plain pointers that it does not own, so OnDisable must run before a camera is destroyed.
std::vector<Camera*>& cameras()
{
    static std::vector<Camera*> list;
    return list;
}

} // namespace

Camera* Camera::main()
{
    // With several matches the one enabled first wins, since OnEnable appends.
    for (Camera* camera : cameras()) {
        if (camera->isActiveAndEnabled() && camera->CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras()
{
    // This is the live list: enabling or disabling a camera while looping over it invalidates the
    // iterators.
    return cameras();
}

void Camera::OnEnable()
{
    // Keeps a repeated OnEnable from listing the camera twice.
    if (std::find(cameras().begin(), cameras().end(), this) == cameras().end()) {
        cameras().push_back(this);
    }
}

void Camera::OnDisable()
{
    std::erase(cameras(), this);
}

void Camera::SetOrthographicSize(float size)
{
    // Written as a negation so that NaN is refused too. The conversions divide by this size.
    if (!(size > 0.0f)) {
        throw std::invalid_argument("Camera: the orthographic size must be above 0 world units");
    }
    m_OrthographicSize = size;
}

Rect Camera::pixelRect() const
{
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return Rect{m_Rect.x * w, m_Rect.y * h, m_Rect.width * w, m_Rect.height * h};
}

float Camera::aspect() const
{
    const Rect pixels = pixelRect();
    // An empty area gives 1, which avoids a division by zero here and a zero half width in
    // WorldToViewportPoint.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::worldRect() const
{
    const Vector3 lo = ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vector3 hi = ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Vector3 eye = transform()->position();
    const float halfHeight = m_OrthographicSize;
    const float halfWidth = m_OrthographicSize * aspect();
    // Viewport 0.5 is the eye itself. With size 5, aspect 2 and eye.x 3, viewport x 1 gives 3 +
    // 0.5 * 2 * 10 = 13.
    return {eye.x + (viewport.x - 0.5f) * 2.0f * halfWidth, eye.y + (viewport.y - 0.5f) * 2.0f * halfHeight,
            eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 eye = transform()->position();
    const float halfHeight = m_OrthographicSize;
    const float halfWidth = m_OrthographicSize * aspect();
    // Exact inverse of the mapping above: 13 gives 10 / 20 + 0.5 = 1.
    return {(world.x - eye.x) / (2.0f * halfWidth) + 0.5f, (world.y - eye.y) / (2.0f * halfHeight) + 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const Rect pixels = pixelRect();
    // An empty area maps to the corner instead of dividing by zero; z is kept.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return {0.0f, 0.0f, screen.z};
    }
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

} // namespace Platform::Engine
