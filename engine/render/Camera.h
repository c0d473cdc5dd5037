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

    // The first enabled camera on an active object tagged "MainCamera"; none when there is none.
    static Camera* Main();

    // Pixels from the bottom-left corner; z is the distance in front of the camera in world
    // units (negative behind it). The camera's scale plays no part.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
};

}  // namespace engine
