#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// A view into the scene. Headless: no image is drawn, but the projection is exact so that UI
// placed over world points and distance checks agree with what a screen would show.
class Camera : public Component {
public:
    // Vertical, degrees.
    float fieldOfView = 60.0f;
    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The size of the target the camera renders to, in pixels.
    int pixelWidth = 1920;
    int pixelHeight = 1080;

    float aspect() const;

    Camera() = default;
    // A copy is a new camera: it joins the enabled list when its own enable hook runs.
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera" (first in the order the
    // cameras were enabled); none when there is none. Parts ask every frame, so the enabled cameras
    // are kept in a list rather than searched for in the scene.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    // Pixels from the bottom-left corner; z is the distance in front of the camera in world
    // units (negative behind it). The camera's scale plays no part.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
};

}  // namespace engine
