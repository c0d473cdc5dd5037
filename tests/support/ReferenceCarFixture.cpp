#include "tests/support/ReferenceCarFixture.h"

#include <cmath>

#include "content/ReferenceCar.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/BoxCar.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace testing_support {

float ReferenceCar::SpeedKmh() const {
    return glm::dot(body->velocity(), car->transform().Forward()) * 3.6f;
}

engine::Vector3 ReferenceCar::Position() const {
    return car->transform().Position();
}

float ReferenceCar::Heading() const {
    const engine::Vector3 f = car->transform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

void ReferenceCar::SetInputs(float throttle, float brake, float steer, float handbrake) {
    car->throttleInput_P = throttle;
    car->brakeInput_P = brake;
    car->steerInput_P = steer;
    car->handbrakeInput_P = handbrake;
}

void ReferenceCarFixture::SetUp() {
    VehicleFixture::SetUp();
    engine::Time::SetFixedDeltaTime(kStep);
    BoxCar::CreateGround();
}

ReferenceCar ReferenceCarFixture::SpawnReferenceCar(engine::Vector3 position,
                                                    float headingDegrees) {
    const std::shared_ptr<engine::Template> source =
        engine::Resources::Load<engine::Template>(content::kReferenceCarPath);
    engine::SceneObject* root = engine::Instantiate(
        *source, position, engine::Euler(engine::Vector3(0.0f, headingDegrees, 0.0f)));
    ReferenceCar car;
    car.car = root->GetComponent<VELK_CarController>();
    car.body = car.car->Rigid();
    car.engine = car.car->Engine();
    car.gearbox = car.car->Gearbox();
    car.front = car.car->FrontAxle();
    car.rear = car.car->RearAxle();
    car.wheels = {car.front->leftWheelCollider.Get(), car.front->rightWheelCollider.Get(),
                  car.rear->leftWheelCollider.Get(), car.rear->rightWheelCollider.Get()};
    return car;
}

void ReferenceCarFixture::Step(int steps) {
    Tick(steps, kStep);
}

}  // namespace testing_support
