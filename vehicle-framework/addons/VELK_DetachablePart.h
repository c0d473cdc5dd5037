#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/addons/VELK_Joint.h"
#include "vehicle-framework/core/VELK_Component.h"

// A body part (hood, trunk, door, bumper) hung on the vehicle by a configurable joint. Hits wear
// its strength down: at the loose point the joint gets its authored freedom back, at the detach
// point a detachable part tears off and is switched off a few seconds later. A repair puts it
// back at its authored place, locked.
class VELK_DetachablePart : public VELK_Component {
public:
    enum class DetachablePartType { Hood, Trunk, Door, Bumper_F, Bumper_R, Other };

    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Ref<engine::Rigidbody> rigid;
    VELK_Joint jointProperties;
    engine::Ref<engine::Transform> COM;
    std::vector<engine::Ref<engine::Collider>> partColliders;
    DetachablePartType partType = DetachablePartType::Hood;
    bool lockAtStart = true;
    float strength = 100.0f;
    float orgStrength = 100.0f;
    bool isDetachable = true;
    bool broken = false;
    int loosePoint = 50;
    int detachPoint = 0;
    float deactiveAfterSeconds = 5.0f;
    // Torque axis while loose, scaled by the part's forward speed.
    engine::Vector3 addTorqueAfterLoose{0.0f};

    // Looked up on the part's object on first read.
    engine::ConfigurableJoint* Joint();
    void SetJoint(engine::ConfigurableJoint* value);
    engine::Rigidbody* Rigid();

    // A hit, already scaled by the damage part.
    void OnImpact(float impulse);
    void OnRepair();
    void CheckJoint();
    void GetJointProperties();

    void OnCreate() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine DisablePart(float delay);
    engine::Routine Fix();
};
