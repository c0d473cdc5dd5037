#include "vehicle-framework/customization/VELK_VehicleUpgrade_Handling.h"

#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

float* VELK_VehicleUpgrade_Handling::Figure() {
    VELK_CarController* car = CarController();
    auto* target = car ? car->Stability() : nullptr;
    return target ? &target->tractionHelperStrength : nullptr;
}
