#include "vehicle-framework/customization/VELK_VehicleUpgrade_Brake.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

// The axle the default is read from: the front one, or on a vehicle that has none (a single
// axle) the first in the list.
VELK_Axle* SourceAxle(VELK_CarController& car) {
    if (VELK_Axle* front = car.FrontAxle()) return front;
    VELK_Axles* axles = car.AxleManager();
    if (!axles) return nullptr;
    for (const engine::Ref<VELK_Axle>& axle : axles->Axles())
        if (axle) return axle.Get();
    return nullptr;
}

}  // namespace

float* VELK_VehicleUpgrade_Brake::Figure() {
    VELK_CarController* car = CarController();
    VELK_Axles* axles = car ? car->AxleManager() : nullptr;
    VELK_Axle* source = car ? SourceAxle(*car) : nullptr;
    if (!axles || axles->Axles().empty() || !source) return nullptr;
    return &source->maxBrakeTorque;
}

void VELK_VehicleUpgrade_Brake::Write(float value) {
    for (const engine::Ref<VELK_Axle>& axle : CarController()->AxleManager()->Axles())
        if (axle) axle->maxBrakeTorque = value;
}

void VELK_VehicleUpgrade_Brake::Restore() {
    _brakeLevel = 0;
    VELK_CarController* car = CarController();
    VELK_Axle* front = car ? car->FrontAxle() : nullptr;
    if (!front) {
        // A single-axle vehicle has no front and rear axle to put back.
        engine::LogError(*this, kMissingMessage);
        return;
    }
    if (defBrake <= 0.0f) defBrake = front->maxBrakeTorque;
    front->maxBrakeTorque = defBrake;
    if (VELK_Axle* rear = car->RearAxle()) rear->maxBrakeTorque = defBrake;
}
