#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_BodyTilt_Anchor;

// Rolls the visible body with the wheels' sideways slip: the angle is worked out each physics
// step and the anchor, kept at the centre of mass, turns towards it each frame.
class VELK_BodyTilt : public VELK_Component {
public:
    engine::Ref<VELK_BodyTilt_Anchor> _anchor;
    // x: roll, y: pitch (kept 0); degrees.
    engine::Vector2 currentAngle{0.0f};
    // The anchor's target local rotation.
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float maxTiltAngle = 2.0f;
    float tiltMultiplier = 1.0f;
    // Mean sideways slip of the wheels in the last physics step.
    float acceleration = 0.0f;

    // The anchor among this part's children, made when there is none; each read puts it at the
    // aerodynamics part's centre-of-mass marker when the vehicle has one.
    VELK_BodyTilt_Anchor* Anchor();
    // Straight at once.
    void Reload();
    // Makes every target of the anchor follow it: a target part gets a constraint on its own
    // object, a target transform a constraint holder between it and its parent. True when
    // anything was added.
    bool CheckParentConsts();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
