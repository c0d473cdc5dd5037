#include "arcade-vehicle/GearSystem.h"

#include <glm/geometric.hpp>

#include "arcade-vehicle/AudioSystem.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"

namespace Tevrin {

void GearSystem::OnEnable() {
    ResetShiftCut();
}

void GearSystem::OnDisable() {
    // A cut whose routine dies with the object (a car switched off within the cut) would leave
    // the throttle off for good.
    ResetShiftCut();
}

void GearSystem::ResetShiftCut() {
    if (!cutting_) return;
    cutting_ = false;
    StopRoutine(cut_);
    cut_ = {};
    if (MarvekVehicleController* controller = vehicleController.Get())
        controller->CanAccelerate = true;
}

void GearSystem::OnStart() {
    vehicleController = GetComponent<MarvekVehicleController>();
    currentGear = 1;
}

void GearSystem::OnFrame() {
    const MarvekVehicleController* controller = vehicleController.Get();
    if (!controller) return;

    engine::Vector3 velocity = controller->localVehicleVelocity;
    // In the air the vertical part goes, taken along this object's up in world axes.
    if (!controller->vehicleIsGrounded) velocity -= engine::Project(velocity, transform().Up());
    VehicleSpeed = engine::RoundHalfEven(glm::length(velocity) * 3.6f);

    for (int i = 0; i < 5 && VehicleSpeed > static_cast<float>(gearSpeeds[i]); ++i)
        currentGear = i + 1;

    if (currentGearTemp != currentGear) SetCurrentGearProperty(currentGear);
}

void GearSystem::SetCurrentGearProperty(int gear) {
    currentGearTemp = gear;
    MarvekVehicleController* controller = vehicleController.Get();
    Tevrin::AudioSystem* audio = AudioSystem.Get();
    engine::AudioSource* gearSound = audio ? audio->GearSound.Get() : nullptr;
    if (controller && controller->accelerationInput > 0.0f &&
        controller->localVehicleVelocity.z > 0.0f && !(gearSound && gearSound->isPlaying()) &&
        controller->vehicleIsGrounded) {
        controller->VehicleEvents.OnGearChange.Invoke();
        if (gearSound) gearSound->Play();
        StopRoutine(cut_);
        cut_ = StartRoutine(ShiftCut());
    }
    if (engine::AudioSource* engineSound = audio ? audio->engineSound.Get() : nullptr)
        engineSound->volume = 0.5f;
}

engine::Routine GearSystem::ShiftCut() {
    cutting_ = true;
    if (MarvekVehicleController* controller = vehicleController.Get())
        controller->CanAccelerate = false;
    co_await engine::Seconds(0.3);
    cutting_ = false;
    if (MarvekVehicleController* controller = vehicleController.Get())
        controller->CanAccelerate = true;
}

void GearSystem::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(vehicleController);
    map.Remap(AudioSystem);
}

}  // namespace Tevrin
