#include "vehicle-framework/customization/VELK_CrashPress.h"

#include <cmath>

void VELK_CrashPress::Push(engine::Rigidbody& body, float time) {
    body.AddRelativeForce(engine::Vector3(0.0f, 1.0f, 0.0f) * length * std::sin(time * speed),
                          engine::ForceMode::Acceleration);
}
