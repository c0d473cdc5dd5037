#include "content/Layers.h"

#include "engine/physics/Physics.h"

namespace content {

void DefineLayers() {
    using engine::Physics;
    Physics::SetLayerName(kVehicleLayer, "VELK_Vehicle");
    Physics::SetLayerName(kWheelColliderLayer, "VELK_WheelCollider");
    Physics::SetLayerName(kDetachablePartLayer, "VELK_DetachablePart");
    Physics::SetLayerName(kPropLayer, "VELK_Prop");
    Physics::SetLayerName(kTrafficLayer, "Traffic");
    Physics::SetLayerName(kTrafficCarVolumeLayer, "TrafficCarVolume");
    Physics::SetLayerName(kRoadLayer, "Road");

    // Traffic cars are held at their height and steered by their velocity: touching the road
    // or a barrier would count as a hit and stop them for good.
    Physics::IgnoreLayerCollision(kTrafficLayer, kRoadLayer);
    // A gap volume senses other traffic cars only.
    for (int layer = 0; layer < Physics::kLayerCount; ++layer)
        if (layer != kTrafficLayer) Physics::IgnoreLayerCollision(kTrafficCarVolumeLayer, layer);
}

}  // namespace content
