#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "tests/support/InputFixture.h"

namespace engine {
class Rigidbody;
}
namespace Quillon::Utility {
class NitroBoost;
}
namespace Tevrin {
class AudioSystem;
class GearSystem;
class InputManager_MVX;
class MarvekVehicleController;
}  // namespace Tevrin

namespace arcade_testing {

// The parts of one spawned content arcade car.
struct ArcadeCar {
    engine::SceneObject* root = nullptr;
    Tevrin::MarvekVehicleController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    Tevrin::InputManager_MVX* input = nullptr;
    Tevrin::GearSystem* gears = nullptr;
    Tevrin::AudioSystem* audio = nullptr;
    Quillon::Utility::NitroBoost* nitro = nullptr;

    // The driver's inputs as the input manager would hand them over; the manager stops reading
    // the keys.
    void SetInputs(float steer, float throttle, float handbrake = 0.0f) const;
    float ForwardSpeed() const;
    float SidewaysSpeed() const;
};

// Counts the calls an event list makes to it.
class CallCounter : public engine::Component {
public:
    int calls = 0;
    void Hit() { ++calls; }
    static void DeclareMethods(engine::MethodTable& table) { table.Add("Hit", &CallCounter::Hit); }
};

// A fresh engine with the content registered and scripted keys, stepped at 0.02 s with one frame
// per physics step.
class ArcadeFixture : public testing_support::InputFixture {
protected:
    static constexpr float kStep = 0.02f;
    // A little above where the car rests on a flat ground.
    static constexpr engine::Vector3 kStart{0.0f, 0.75f, 0.0f};

    void SetUp() override;

    // A flat ground of boxes (top at y = 0), optionally tilted about x so that +z runs uphill.
    static engine::SceneObject* Ground(float slopeDegrees = 0.0f);
    // The content's arcade car with its origin at `position`. `tune` changes it after it is
    // built and before it wakes, as authoring would.
    ArcadeCar SpawnCar(engine::Vector3 position = kStart,
                       engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0),
                       const std::function<void(ArcadeCar&)>& tune = {});
    void Step(int steps = 1) { Tick(steps, kStep); }
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
};

}  // namespace arcade_testing
