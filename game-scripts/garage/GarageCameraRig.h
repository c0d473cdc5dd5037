#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The garage's orbit camera: it circles its target at a fixed distance, turned by the horizontal
// value (degrees of world yaw) and raised by the vertical value (0 lowest, 1
// highest), always looking at the target.
class GarageCameraRig : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    // Degrees; at 0 the rig stands on the target's -z side looking along +z.
    float horizontalValue = 0.0f;
    // Kept within 0..1 by whoever writes it; read clamped.
    float verticalValue = 0.5f;
    // Metres from the target, in the ground plane.
    float distance = 6.0f;
    float lowHeight = 0.4f;
    float highHeight = 3.6f;
    // The point looked at, above the target's origin.
    float lookHeight = 0.7f;
    // Metres the view is turned past the target to its right, so the target sits left of the
    // picture's centre, clear of panels on the right.
    float sideOffset = 0.0f;

    // Places the rig for the current values.
    void Place();

    void OnStart() override { Place(); }
    void OnAfterFrame() override { Place(); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
