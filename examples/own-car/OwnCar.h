#pragma once

#include <memory>

namespace engine {
struct Template;
}

namespace own_car {

// A small rear-driven coupé put together from the framework's parts: a body of its own, an
// engine with its own torque curve, a clutch, a five-speed automatic gearbox, an open
// differential on the rear axle, two axles of two wheels, an input part, and an add-on holder
// with a fuel tank. Built from a template, so the whole car wakes as one batch.
std::shared_ptr<engine::Template> CoupeTemplate();

// The scene the car needs: the framework's scene manager first (it lists the vehicles that
// announce themselves, so it must be there before the car), a 2 km straight of ground boxes and
// the player camera rig.
void BuildScene();

}  // namespace own_car
