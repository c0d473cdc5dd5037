#include "tests/arcade-vehicle/ArcadeFixture.h"

#include <glm/geometric.hpp>

#include "arcade-vehicle/AudioSystem.h"
#include "arcade-vehicle/GearSystem.h"
#include "arcade-vehicle/InputManager_MVX.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "arcade-vehicle/NitroBoost.h"
#include "content/ArcadeDemo.h"
#include "content/Assets.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace arcade_testing {

void ArcadeCar::SetInputs(float steer, float throttle, float handbrake) const {
    input->SetEnabled(false);
    input->SteerInput = steer;
    input->AccelerationInput = throttle;
    input->HandbrakeInput = handbrake;
}

float ArcadeCar::ForwardSpeed() const {
    return glm::dot(body->velocity(), root->transform().Forward());
}

float ArcadeCar::SidewaysSpeed() const {
    return glm::dot(body->velocity(), root->transform().Right());
}

void ArcadeFixture::SetUp() {
    InputFixture::SetUp();
    content::RegisterAssets();
    engine::Time::SetFixedDeltaTime(kStep);
}

engine::SceneObject* ArcadeFixture::Ground(float slopeDegrees) {
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(100.0f, 1.0f, 100.0f));
    const engine::Quaternion tilt = engine::Euler(engine::Vector3(-slopeDegrees, 0.0f, 0.0f));
    ground->transform().SetPositionAndRotation(tilt * engine::Vector3(0.0f, -0.5f, 0.0f), tilt);
    return ground;
}

ArcadeCar ArcadeFixture::SpawnCar(engine::Vector3 position, engine::Quaternion rotation,
                                  const std::function<void(ArcadeCar&)>& tune) {
    const auto source = engine::Resources::Load<engine::Template>(content::kArcadeCarPath);
    rt().BeginBatch();
    engine::SceneObject* root = engine::Instantiate(*source, position, rotation);
    ArcadeCar car;
    car.root = root;
    car.controller = root->GetComponent<Tevrin::MarvekVehicleController>();
    car.body = root->GetComponent<engine::Rigidbody>();
    car.input = root->GetComponent<Tevrin::InputManager_MVX>();
    car.gears = root->GetComponent<Tevrin::GearSystem>();
    car.audio = root->GetComponent<Tevrin::AudioSystem>();
    car.nitro = root->GetComponent<Quillon::Utility::NitroBoost>();
    if (tune) tune(car);
    rt().EndBatch();
    return car;
}

}  // namespace arcade_testing
