#include "tests/support/ControllerHold.h"

#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace testing_support {

void ControllerHold::Apply() {
    VELK_CarController* car = GetComponent<VELK_CarController>();
    if (!car) return;
    for (const auto& hold : holds_) hold(*car);
}

}  // namespace testing_support
