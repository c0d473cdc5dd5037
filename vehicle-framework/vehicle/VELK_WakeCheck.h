#pragma once

#include <string>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

class VELK_CarController;

// What would leave a vehicle standing still, told once when it wakes. A car put together in code
// that misses a piece mostly just stands there, so each line names the vehicle and the place of
// the piece under it.
class VELK_WakeCheck {
public:
    // The object's names from its root down, "Coupe/Axle_Front/Wheel_L".
    static std::string PathOf(const engine::SceneObject& object);
    // `Coupe/Engine (VELK_Engine)`: where a part sits and what it is.
    static std::string Describe(const engine::Component& part);

    // Run at the vehicle's first start, when the whole car is built whether or not it was woken
    // as one batch: a drivetrain stage whose output reaches no listener, a differential without
    // its connectedAxle, a vehicle without an input part.
    static void Check(VELK_CarController& vehicle);
};
