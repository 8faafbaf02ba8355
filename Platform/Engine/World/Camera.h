// Camera: the world scene's orthographic view. It looks along +z from its object's position (the
// transform's rotation and scale are not used: the world is seen upright), showing a box
// 2 * orthographicSize world units high and as wide as its part of the screen's aspect asks.
// Points come in three spaces: world (world units), viewport (0..1 across the camera's part of
// the screen, z = distance along the view in world units) and screen (logical pixels, origin at
// the bottom left, y up, as the pointer events give them; z as in the viewport).
// `main` is the first enabled camera on an active object tagged "MainCamera".
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

#include <vector>

namespace Platform::Engine {

class Camera : public Component
{
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other) = default;

    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Half the view's height, world units; throws std::invalid_argument when not above 0.
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    // The camera's part of the screen, in 0..1 of the screen (origin at the bottom left).
    Rect rect() const { return m_Rect; }
    void SetRect(Rect viewport) { m_Rect = viewport; }
    float nearClipPlane() const { return m_NearClip; }
    void SetNearClipPlane(float distance) { m_NearClip = distance; }
    float farClipPlane() const { return m_FarClip; }
    void SetFarClipPlane(float distance) { m_FarClip = distance; }
    // Draw order among cameras, lower first.
    float depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }

    // The camera's part of the screen in logical pixels (y up).
    Rect pixelRect() const;
    // Width over height of pixelRect (1 for an empty rectangle).
    float aspect() const;
    // The world box the camera shows, at the camera's z (x, y: its minimum corner).
    Rect worldRect() const;

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_OrthographicSize = 5.0f;
    Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_Depth = 0.0f;
};

} // namespace Platform::Engine
