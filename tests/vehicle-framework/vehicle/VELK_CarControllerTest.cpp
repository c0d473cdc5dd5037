#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

class CarController : public testing_support::VehicleFixture {
protected:
    // Who announced itself, in order: +vehicle for spawned, -vehicle for destroyed.
    struct Announcements {
        std::vector<std::pair<char, VELK_CarController*>> seen;
        engine::Subscription a =
            VELK_Events::OnVELKSpawned.Subscribe([this](VELK_CarController* v) {
                seen.push_back({'+', v});
            });
        engine::Subscription b =
            VELK_Events::OnVELKDestroyed.Subscribe([this](VELK_CarController* v) {
                seen.push_back({'-', v});
            });
    };
};

TEST_F(CarController, EnablingAnnouncesTheVehicleAndDisablingItsRemoval) {
    Announcements heard;
    VELK_CarController* car = MakeVehicle();
    car->SetEnabled(false);
    car->object().SetActive(false);  // already disabled: nothing more
    car->object().SetActive(true);
    car->SetEnabled(true);
    using Seen = std::vector<std::pair<char, VELK_CarController*>>;
    EXPECT_EQ(heard.seen, (Seen{{'+', car}, {'-', car}, {'+', car}}));
}

TEST_F(CarController, EnablingPutsTheRunTimeStateBackToRestButKeepsTheFlags) {
    VELK_CarController* car = MakeVehicle();
    car->engineRPM = 3000;
    car->currentGear = 3;
    car->currentGearRatio = 1.4f;
    car->speed = 80;
    car->direction = -1;
    car->engineRunning = true;
    car->throttleInput_P = 1;
    car->brakeInput_V = 1;
    car->indicatorsAllLights = true;
    car->minEngineRPM = 900;
    car->canControl = false;
    car->externalControl = true;
    car->ineffectiveBehavior = true;

    car->SetEnabled(false);
    car->SetEnabled(true);
    EXPECT_EQ(car->engineRPM, 0.0f);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(car->currentGearRatio, 1.0f);
    EXPECT_EQ(car->speed, 0.0f);
    EXPECT_EQ(car->direction, 1);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->throttleInput_P, 0.0f);
    EXPECT_EQ(car->brakeInput_V, 0.0f);
    EXPECT_FALSE(car->indicatorsAllLights);
    EXPECT_EQ(car->minEngineRPM, 900.0f);
    EXPECT_FALSE(car->canControl);
    EXPECT_TRUE(car->externalControl);
    EXPECT_TRUE(car->ineffectiveBehavior);
}

TEST_F(CarController, EngineSwitchesActAtOnceAndOvertakeAStartInProgress) {
    VELK_Engine* enginePart = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        enginePart = Child(root, "Engine")->AddComponent<VELK_Engine>();
    });
    car->KillEngine();
    EXPECT_FALSE(enginePart->engineRunning);
    car->StartEngine();
    EXPECT_TRUE(enginePart->engineRunning) << "no starter delay";
    EXPECT_FALSE(enginePart->engineStarting);
    car->SetEngine(false);
    EXPECT_FALSE(enginePart->engineRunning);
    car->SetEngine(true);
    EXPECT_TRUE(enginePart->engineRunning);

    // A start the driver began does not finish after a switch: killed stays stopped, started
    // runs from now on.
    for (bool state : {false, true}) {
        SCOPED_TRACE(state ? "started" : "killed");
        enginePart->StopEngine();
        enginePart->StartEngine();
        ASSERT_TRUE(enginePart->engineStarting);
        car->SetEngine(state);
        EXPECT_EQ(enginePart->engineRunning, state);
        EXPECT_FALSE(enginePart->engineStarting);
        RunFor(1.5f);
        EXPECT_EQ(enginePart->engineRunning, state);
        EXPECT_FALSE(enginePart->engineStarting);
    }

    // Without an engine part the switches do nothing.
    VELK_CarController* bare = MakeVehicle("Bare");
    bare->StartEngine();
    bare->KillEngine();
    bare->SetEngine(true);
    EXPECT_EQ(bare->Engine(), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CarController, FrameTakesTheVehicleInputsAgainAndMirrorsNothingWithoutParts) {
    VELK_CarController* car = MakeVehicle();
    car->gearInput_V = 1;
    car->throttleInput_V = 0.7f;
    car->engineRPM = 2000;
    Tick();
    EXPECT_EQ(car->gearInput_V, 0.0f) << "no gearbox gives no gear input";
    EXPECT_EQ(car->throttleInput_V, 0.0f);
    EXPECT_EQ(car->wheelRPM2Speed, 0.0f);
    EXPECT_EQ(car->tractionWheelRPM2EngineRPM, 0.0f);
    EXPECT_EQ(car->targetWheelSpeedForCurrentGear, 0.0f);
    EXPECT_EQ(car->maximumSpeed, 0.0f);
    EXPECT_EQ(car->engineRPM, 2000.0f) << "without an engine the value stays";
}

TEST_F(CarController, AbsoluteSpeedIgnoresTheDirection) {
    VELK_CarController* car = MakeVehicle();
    car->speed = -12.5f;
    EXPECT_FLOAT_EQ(car->absoluteSpeed(), 12.5f);
    EXPECT_FLOAT_EQ(car->physicalSpeed(), -12.5f);
    car->SetCanControl(false);
    EXPECT_FALSE(car->canControl);
}

TEST_F(CarController, ListensForPresetChangesOnlyWhileEnabled) {
    const int before = VELK_Events::OnBehaviorChanged.HandlerCount();
    VELK_CarController* car = MakeVehicle();
    EXPECT_EQ(VELK_Events::OnBehaviorChanged.HandlerCount(), before + 1);
    car->SetEnabled(false);
    EXPECT_EQ(VELK_Events::OnBehaviorChanged.HandlerCount(), before);

    // A copy listens on its own.
    car->SetEnabled(true);
    engine::Instantiate(car->object());
    EXPECT_EQ(VELK_Events::OnBehaviorChanged.HandlerCount(), before + 2);
}

TEST_F(CarController, ComesWithABodyAndReadsItsForwardSpeed) {
    VELK_CarController* car = MakeVehicle();
    Rigidbody* body = car->Rigid();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(car->object().GetComponents<Rigidbody>().size(), 1u);

    car->transform().SetRotation(engine::Euler(Vector3(0, 90, 0)));  // facing +x
    struct Case {
        Vector3 velocity;
        float speed;
    };
    for (const Case& c : {Case{{10, 0, 0}, 36}, Case{{-5, 0, 0}, -18}, Case{{0, 0, 7}, 0}}) {
        body->SetVelocity(c.velocity);
        Tick();
        EXPECT_NEAR(car->speed, c.speed, 1e-3f);
        EXPECT_NEAR(car->absoluteSpeed(), std::abs(c.speed), 1e-3f);
    }
}

TEST_F(CarController, PresetIsAppliedOnePhysicsStepAfterEnabling) {
    auto settings = VELK_Settings::Instance();
    const float preset = settings->behaviorTypes[0].angularDrag;
    VELK_CarController* car = MakeVehicle();
    Rigidbody* body = car->Rigid();
    const float own = body->angularDrag;
    ASSERT_NE(own, preset);
    // At the 0.02 s step a 1/60 s frame runs no physics step; the second one does.
    Tick(1, kFrame);
    EXPECT_EQ(body->angularDrag, own) << "no physics step yet";
    Tick(1, kFrame);
    EXPECT_FLOAT_EQ(body->angularDrag, preset);

    // A new selection reaches every enabled vehicle at its next step.
    VELK::SetBehavior(2);
    EXPECT_FLOAT_EQ(body->angularDrag, preset);
    Tick(2, kFrame);
    EXPECT_FLOAT_EQ(body->angularDrag, settings->behaviorTypes[2].angularDrag);
}

TEST_F(CarController, PresetTunesTheInputPartGearboxAndDifferential) {
    auto settings = VELK_Settings::Instance();
    VELK::SetBehavior(3);
    const VELK_Settings::BehaviorType& preset = settings->behaviorTypes[3];
    VELK_CarController* car = MakeVehicle("Car", [](SceneObject& root) {
        Child(root, "Inputs")->AddComponent<VELK_Input>()->counterSteerFactor = 5.0f;
        Child(root, "Gearbox")->AddComponent<VELK_Gearbox>()->shiftingTime = 0.01f;
        Child(root, "Differential")->AddComponent<VELK_Differential>();
    });
    Tick(2, kFrame);
    const VELK_Input* input = car->Inputs();
    EXPECT_EQ(input->steeringCurve, preset.steeringCurve) << "the preset's own curve, shared";
    EXPECT_EQ(input->steeringLimiter, preset.limitSteering);
    EXPECT_EQ(input->counterSteering, preset.counterSteering);
    EXPECT_FLOAT_EQ(input->counterSteerFactor, preset.counterSteeringMaximum) << "clamped";
    EXPECT_FLOAT_EQ(car->Gearbox()->shiftThreshold, preset.gearShiftingThreshold);
    EXPECT_FLOAT_EQ(car->Gearbox()->shiftingTime, preset.gearShiftingDelayMinimum) << "clamped";
    EXPECT_EQ(car->Differential()->differentialType, preset.differentialType);
}

TEST_F(CarController, PresetLeavesVehiclesAloneThatOptOutOrWhenOff) {
    auto settings = VELK_Settings::Instance();
    VELK_CarController* optedOut = MakeVehicle("Own", [](SceneObject& root) {
        root.GetComponent<VELK_CarController>()->ineffectiveBehavior = true;
    });
    VELK_CarController* plain = MakeVehicle("Plain");
    optedOut->Rigid()->angularDrag = 0.5f;
    plain->Rigid()->angularDrag = 0.5f;
    settings->overrideBehavior = false;
    Tick(3, kFrame);
    EXPECT_EQ(optedOut->Rigid()->angularDrag, 0.5f);

    // Switched off before the step: the scheduled application finds no preset.
    EXPECT_EQ(plain->Rigid()->angularDrag, 0.5f);
    EXPECT_FALSE(settings->overrideBehavior);
}

TEST_F(CarController, ContactsRaiseTheCollisionEvent) {
    VELK_CarController* car = MakeVehicle();
    std::vector<std::pair<VELK_CarController*, const engine::Contact*>> heard;
    engine::Subscription sub = VELK_Events::OnVELKCollision.Subscribe(
        [&](VELK_CarController* v, const engine::Contact& c) {
            heard.push_back({v, &c});
        });
    engine::Contact contact;
    contact.impulse = Vector3(0, 0, 400);
    rt().CallHook(*car, [&] { car->OnContactBegin(contact); });
    rt().CallHook(*car, [&] { car->OnContactStay(contact); });
    rt().CallHook(*car, [&] { car->OnContactEnd(contact); });
    using Heard = std::vector<std::pair<VELK_CarController*, const engine::Contact*>>;
    EXPECT_EQ(heard, (Heard{{car, &contact}, {car, &contact}})) << "begin and stay, not end";
}

TEST_F(CarController, LandingOnTheGroundIsAnnouncedAsACollision) {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 20));
    VELK_CarController* car = MakeVehicle("Car", [](SceneObject& root) {
        root.transform().SetPosition(Vector3(0, 1.5f, 0));
        root.AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 1, 4));
    });
    int hits = 0;
    SceneObject* other = nullptr;
    engine::Subscription sub = VELK_Events::OnVELKCollision.Subscribe(
        [&](VELK_CarController* v, const engine::Contact& c) {
            if (v != car) return;
            ++hits;
            other = c.otherObject;
        });
    RunFor(1.0f);
    EXPECT_GT(hits, 1) << "on landing and while resting";
    EXPECT_EQ(other, ground);
}

TEST_F(CarController, PlayerInputsComeFromTheInputPartWhileControlled) {
    VELK_CarController* car = MakeVehicle(
        "Car", [](SceneObject& root) { Child(root, "Inputs")->AddComponent<VELK_Input>(); });
    VELK_Input* input = car->Inputs();
    Tick(2);  // the preset resets the part's inputs at the first physics step
    input->OverrideInputs(
        std::make_shared<VELK_Inputs>(0.7f, 0.2f, -0.4f, 0.1f, 0.3f, 0.5f, engine::Vector2(0.0f)));
    Tick(2);
    EXPECT_FLOAT_EQ(car->throttleInput_P, 0.7f);
    EXPECT_FLOAT_EQ(car->brakeInput_P, 0.2f);
    EXPECT_FLOAT_EQ(car->steerInput_P, -0.4f);
    EXPECT_FLOAT_EQ(car->handbrakeInput_P, 0.1f);
    EXPECT_FLOAT_EQ(car->clutchInput_P, 0.3f);
    EXPECT_FLOAT_EQ(car->nosInput_P, 0.5f);

    // Not controlled: held by the brakes the part asks for.
    car->canControl = false;
    Tick();
    EXPECT_EQ(car->throttleInput_P, 0.0f);
    EXPECT_EQ(car->steerInput_P, 0.0f);
    EXPECT_EQ(car->clutchInput_P, 0.0f);
    EXPECT_EQ(car->nosInput_P, 0.0f);
    EXPECT_EQ(car->brakeInput_P, 1.0f);
    EXPECT_EQ(car->handbrakeInput_P, 1.0f);
    input->applyBrakeOnDisable = false;
    input->applyHandBrakeOnDisable = false;
    Tick();
    EXPECT_EQ(car->brakeInput_P, 0.0f);
    EXPECT_EQ(car->handbrakeInput_P, 0.0f);

    // Without an input part the values stay.
    VELK_CarController* bare = MakeVehicle("Bare");
    bare->throttleInput_P = 0.4f;
    bare->canControl = false;
    Tick();
    EXPECT_EQ(bare->throttleInput_P, 0.4f);
}

}  // namespace
