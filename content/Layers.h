#pragma once

#include <cstdint>

namespace content {

// The project's physics layers. The framework's four come first; the run adds its traffic, the
// traffic cars' gap volumes and the road.
inline constexpr int kVehicleLayer = 8;
inline constexpr int kWheelColliderLayer = 9;
inline constexpr int kDetachablePartLayer = 10;
inline constexpr int kPropLayer = 11;
inline constexpr int kTrafficLayer = 12;
inline constexpr int kTrafficCarVolumeLayer = 13;
inline constexpr int kRoadLayer = 14;

inline constexpr std::uint32_t LayerMask(int layer) {
    return 1u << layer;
}

// Names the layers and sets the collision matrix. A new Runtime resets both, so this runs with
// the asset registration.
void DefineLayers();

}  // namespace content
