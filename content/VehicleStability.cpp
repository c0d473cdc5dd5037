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
    aids->engageESPThreshold = 0.7f;
    // The front tyres let go while the driver steers into a slide, so the tail stops coming
    // round.
    aids->tractionHelperStrength = 0.5f;
    return aids;
}

}  // namespace content
