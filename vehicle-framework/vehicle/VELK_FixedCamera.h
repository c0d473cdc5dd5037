#pragma once

#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class VELK_CarController;

// A roadside camera: it waits ahead of the player vehicle, watches it pass, and jumps ahead
// again once the vehicle is maxDistance away. It works only while it carries the player camera.
class VELK_FixedCamera : public VELK_Singleton<VELK_FixedCamera> {
public:
    engine::Vector3 targetPosition{0.0f};
    float maxDistance = 50.0f;
    float distance = 0.0f;
    float minimumFOV = 20.0f;
    float maximumFOV = 60.0f;
    // Set only while the player camera is in its fixed mode.
    bool canTrackNow = false;

    // Moves ahead of the vehicle: onto the first solid thing within maxDistance along a heading up
    // to 15 degrees off the vehicle's, or into the air 90 % of that distance ahead.
    void ChangePosition();

    void OnAfterFrame() override;

private:
    // The player camera's vehicle while tracking is on; none otherwise.
    VELK_CarController* TrackedVehicle() const;
};
