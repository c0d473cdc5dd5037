#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_WheelCollider;

// Keeps a brake calliper on its wheel: it follows the wheel's centre, steers and takes the
// wheel's camber and caster, but does not spin. It rides on a pivot made under the wheel.
class VELK_Caliper : public VELK_GenericComponent {
public:
    engine::Ref<VELK_WheelCollider> wheelCollider;
    engine::Ref<engine::SceneObject> newPivot;
    engine::Quaternion defLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void OnCreate() override;
    void OnAfterFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
