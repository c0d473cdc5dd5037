#include "content/VehicleStability.h"

#include "engine/core/Transform.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

namespace content {

VELK_Stability* AddStability(engine::SceneObject& vehicle) {
    engine::SceneObject* object = engine::SceneObject::Create("Stability");
    object->transform().SetParent(&vehicle.transform(), false);
    auto* aids = object->AddComponent<VELK_Stability>();
    // Strong enough that the outer front wheel's brake turns a slide back within a second. The
    // rear axle's brake follows the front tyres' slip, and while the front slides it takes the
    // outer rear tyre's grip: about 1.25 and up, that starts the very slide it is meant to stop.
    aids->ESPIntensity = 0.8f;
    // The slip summed over an axle's two wheels: 0.35 a wheel, just short of the tyres' peak, so
    // steady cornering up to the limit goes unbraked.
    aids->engageESPThreshold = 0.7f;
    // The front tyres let go a little while the wheel is turned against the car's slide, as in
    // the reversal of a swerve, so the nose does not whip round into the new direction.
    aids->tractionHelperStrength = 0.5f;
    return aids;
}

}  // namespace content
