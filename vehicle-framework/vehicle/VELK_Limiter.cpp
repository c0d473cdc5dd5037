#include "vehicle-framework/vehicle/VELK_Limiter.h"

#include <cmath>
#include <cstddef>

#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

void VELK_Limiter::Reload() {
    limitingNow = false;
}

void VELK_Limiter::OnFrame() {
    VELK_CarController* car = CarController();
    if (!car) return;
    VELK_Gearbox* gearbox = car->Gearbox();
    VELK_Engine* enginePart = car->Engine();
    if (!gearbox || !enginePart) return;

    const int gear = gearbox->currentGear;
    limitingNow = gear >= 0 && static_cast<std::size_t>(gear) < limitSpeedAtGear.size() &&
                  std::abs(car->speed) > limitSpeedAtGear[static_cast<std::size_t>(gear)];
    if (!enginePart->engineRevLimiter) {
        enginePart->cutFuel = limitingNow;
        ownCut_ = false;
        return;
    }
    if (limitingNow) {
        if (!ownCut_) engineCut_ = enginePart->cutFuel;
        ownCut_ = true;
        enginePart->cutFuel = true;
    } else if (ownCut_) {
        enginePart->cutFuel = engineCut_;
        ownCut_ = false;
    }
}

void VELK_Limiter::OnPhysicsStep() {
    // The engine's step that follows sets the flag from its speed.
    ownCut_ = false;
}

void VELK_Limiter::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_limiter = this;
}

void VELK_Limiter::ResetPart() {
    Reload();
}
