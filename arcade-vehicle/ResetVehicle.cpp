/*
 * Puts the car back on its wheels when R is pressed, and offers that reset, a scene reload and
 * quitting as methods that can be looked up by name.
 */
#include "arcade-vehicle/ResetVehicle.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Conventions.h"

namespace Tevrin {

void ResetVehicle::DeclareMethods(engine::MethodTable& table) {
    table.Add("resetVehicle", &ResetVehicle::resetVehicle);
    table.Add("Quit", &ResetVehicle::Quit);
    table.Add("ResetScene", &ResetVehicle::ResetScene);
}

void ResetVehicle::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) resetVehicle();
}

void ResetVehicle::resetVehicle() {
    // The velocity is left as it is.
    engine::Transform& t = transform();
    // The identity rotation also discards the heading, so the car ends up facing the world's
    // forward axis.
    t.SetPositionAndRotation(t.Position() + engine::Vector3(0.0f, 1.0f, 0.0f),
                             engine::IdentityRotation());
}

void ResetVehicle::Quit() {
    engine::Runtime::Get().Quit();
}

void ResetVehicle::ResetScene() {
    engine::Runtime& runtime = engine::Runtime::Get();
    const std::string name = runtime.ActiveScene().Name();
    runtime.LoadScene(name);
}

}  // namespace Tevrin
