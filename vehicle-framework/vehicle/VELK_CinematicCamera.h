#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_Singleton.h"

// A camera that swings round to face the player vehicle from ten metres ahead of it. The player
// camera's rig hangs from its pivot in the cinematic mode.
class VELK_CinematicCamera : public VELK_Singleton<VELK_CinematicCamera> {
public:
    // Made when the camera is created, so the player camera always has something to hang from.
    engine::Ref<engine::SceneObject> pivot;
    engine::Vector3 targetPosition{0.0f};
    // The field of view the player camera takes in the cinematic mode.
    float targetFOV = 60.0f;

    void OnCreate() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
