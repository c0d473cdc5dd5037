#pragma once

#include "vehicle-framework/customization/VELK_CrashProp.h"

// A press going up and down on its hinge with a sine of the time.
class VELK_CrashPress : public VELK_CrashProp {
public:
    float length = 1.0f;
    float speed = 1.0f;

protected:
    void Push(engine::Rigidbody& body, float time) override;
};
