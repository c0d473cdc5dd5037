#pragma once

#include "vehicle-framework/customization/VELK_CrashProp.h"

// A shredder turning steadily on its hinge.
class VELK_CrashShredder : public VELK_CrashProp {
public:
    engine::Vector3 direction{0.0f};
    float force = 1.0f;

protected:
    void Push(engine::Rigidbody& body, float time) override;
};
