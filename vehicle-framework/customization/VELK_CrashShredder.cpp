#include "vehicle-framework/customization/VELK_CrashShredder.h"

void VELK_CrashShredder::Push(engine::Rigidbody& body, float) {
    body.AddRelativeTorque(direction * force, engine::ForceMode::Acceleration);
}
