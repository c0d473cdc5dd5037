#include "vehicle-framework/customization/VELK_VehicleUpgrade_Engine.h"

#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"

float* VELK_VehicleUpgrade_Engine::Figure() {
    VELK_CarController* car = CarController();
    auto* target = car ? car->Engine() : nullptr;
    return target ? &target->maximumTorqueAsNM : nullptr;
}
