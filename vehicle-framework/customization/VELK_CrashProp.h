#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// What the moving crash props share: a body hung by its configurable joint from a kinematic
// hinge made at the hinge point when the prop starts. A prop without the joint says so and
// switches itself off.
class VELK_CrashProp : public VELK_GenericComponent {
public:
    engine::Ref<engine::Transform> hingePoint;
    engine::Ref<engine::Rigidbody> rigid;

    void OnStart() override;
    void OnPhysicsStep() override;

    // The authoring tool's reset: a child "Hinge Point" at the prop's origin when none is set.
    void Reset();

protected:
    // The push of one physics step, in the body's own frame.
    virtual void Push(engine::Rigidbody& body, float time) = 0;

private:
    void AttachHinge(engine::Rigidbody& hinge);
};
