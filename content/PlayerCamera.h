#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {
class SceneObject;
}

namespace content {

inline constexpr std::string_view kPlayerCameraPath = "Cameras/VELK_Camera";

// The player camera rig: "VELK_Camera" with its "Pivot" and, under that, the scene's main camera
// (tagged "MainCamera", with the render pipeline's camera data and the audio listener).
std::shared_ptr<engine::Template> PlayerCameraTemplate();
void RegisterPlayerCamera();

// A Global holding the registered palette, rims, catalogue and maps, as every game scene needs.
engine::SceneObject* CreateGlobal();

}  // namespace content
