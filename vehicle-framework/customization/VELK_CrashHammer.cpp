#include "vehicle-framework/customization/VELK_CrashHammer.h"

#include <cmath>

void VELK_CrashHammer::Push(engine::Rigidbody& body, float time) {
    body.AddRelativeForce(torque * length * std::sin(time * speed),
                          engine::ForceMode::Acceleration);
}
