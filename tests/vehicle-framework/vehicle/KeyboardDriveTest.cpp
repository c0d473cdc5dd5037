#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// The reference car driven by scripted keys alone: keyboard -> input manager -> the car's input
// part -> controller -> powertrain and axles -> wheel parts -> wheel colliders.
namespace {

using engine::KeyCode;
using testing_support::ReferenceCar;

class KeyboardDrive : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(keys);
    }

    ReferenceCar SpawnWithInputPart() {
        ReferenceCar car = SpawnReferenceCar();
        engine::SceneObject* part = engine::SceneObject::Create("Inputs");
        part->transform().SetParent(&car.car->transform(), false);
        inputPart = part->AddComponent<VELK_Input>();
        car.gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
        StepFor(0.5f);
        return car;
    }

    // Presses a key for one frame.
    void Tap(KeyCode key) {
        keys->Press(key);
        Step();
        keys->Release(key);
        Step();
    }

    std::shared_ptr<engine::ScriptedInput> keys;
    VELK_Input* inputPart = nullptr;
};

TEST_F(KeyboardDrive, ScriptedKeysDriveTheReferenceCarToItsWheels) {
    ReferenceCar car = SpawnWithInputPart();
    ASSERT_NE(VELK_InputManager::Instance(), nullptr);

    // Engine button: I kills a running engine and starts a stopped one (the starter cranks for
    // a second).
    ASSERT_TRUE(car.engine->engineRunning);
    Tap(KeyCode::I);
    EXPECT_FALSE(car.engine->engineRunning);
    Tap(KeyCode::I);
    EXPECT_TRUE(car.engine->engineStarting);
    StepFor(1.5f);
    EXPECT_TRUE(car.engine->engineRunning);

    // Gear buttons: left shift selects first gear from neutral.
    const int gearBefore = car.car->currentGear;
    Tap(KeyCode::LeftShift);
    StepFor(1.0f);
    EXPECT_EQ(car.car->currentGear, gearBefore + 1);

    // Throttle: W drives the wheels forward.
    keys->Press(KeyCode::W);
    float motorTorque = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Step();
        for (VELK_WheelCollider* w : car.wheels)
            motorTorque = std::max(motorTorque, w->WheelCollider()->motorTorque);
    }
    const float launched = car.SpeedKmh();
    std::printf(
        "[ keyboard ] 4 s on W in first gear: %.1f km/h, peak wheel motor torque %.0f N m\n",
        launched, motorTorque);
    EXPECT_GT(motorTorque, 100.0f);
    EXPECT_GT(launched, 15.0f);

    // Steering: D turns right (positive yaw) while driving.
    const float heading = car.Heading();
    keys->Press(KeyCode::D);
    StepFor(1.5f);
    // The front tyres slide sideways in the turn: the part counter-steers from their slip.
    EXPECT_NE(inputPart->steerInputCounter, 0.0f);
    keys->Release(KeyCode::D);
    const float turned = car.Heading() - heading;
    std::printf("[ keyboard ] 1.5 s on D: heading change %.1f deg\n", turned);
    EXPECT_GT(turned, 5.0f);

    // Brake: S brings the car to a stop and holds it there.
    keys->Release(KeyCode::W);
    keys->Press(KeyCode::S);
    StepFor(6.0f);
    EXPECT_LT(std::abs(car.SpeedKmh()), 1.0f);
    EXPECT_GT(car.car->brakeInput_P, 0.5f);
}

}  // namespace
