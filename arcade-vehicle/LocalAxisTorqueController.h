#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Rigidbody;
}

// Spins a body about its own up axis from two keys, mass and inertia aside.
class LocalAxisTorqueController : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::KeyCode rotateLeftKey = engine::KeyCode::Q;
    engine::KeyCode rotateRightKey = engine::KeyCode::E;
    float torqueAmount = 10.0f;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
