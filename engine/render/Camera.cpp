#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

float Camera::aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight)
                           : 1.0f;
}

namespace {

// Cameras between their enable and disable hooks, in enable order; main thread only.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    std::vector<Camera*>& cameras = Enabled();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

}  // namespace

Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    Forget(this);
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::Main() {
    for (Camera* camera : Enabled()) {
        if (camera->object().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Transform& t = transform();
    const Vector3 local = glm::inverse(t.Rotation()) * (position - t.Position());
    float halfHeight = 0.0f;
    if (orthographic) {
        halfHeight = orthographicSize;
    } else {
        halfHeight = local.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    }
    const float halfWidth = halfHeight * aspect();
    const float nx = halfWidth != 0.0f ? local.x / halfWidth : 0.0f;
    const float ny = halfHeight != 0.0f ? local.y / halfHeight : 0.0f;
    return Vector3((nx + 1.0f) * 0.5f * static_cast<float>(pixelWidth),
                   (ny + 1.0f) * 0.5f * static_cast<float>(pixelHeight), local.z);
}

}  // namespace engine
