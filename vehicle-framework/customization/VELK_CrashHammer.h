#pragma once

#include "vehicle-framework/customization/VELK_CrashProp.h"

// A hammer swinging on its hinge: a push along `torque` that follows a sine of the time.
class VELK_CrashHammer : public VELK_CrashProp {
public:
    engine::Vector3 torque{0.0f};
    float length = 1.0f;
    float speed = 1.0f;

protected:
    void Push(engine::Rigidbody& body, float time) override;
};
