#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Rigidbody;
}

// Takes away a share of a body's spin about one axis.
class AngularVelocityReducer : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;

    // percentage is clamped to 0..1, so the spin about the axis is never reversed.
    void CancelLocalAxisAngularSpeed(float percentage, const engine::Vector3& axis);
    // The same about the body's own right, up or forward axis.
    void cancelAngularSpeed_local_X(float amount);
    void cancelAngularSpeed_local_Y(float amount);
    void cancelAngularSpeed_local_Z(float amount);

    static void DeclareMethods(engine::MethodTable& table);

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    bool HasBody() const;
};
