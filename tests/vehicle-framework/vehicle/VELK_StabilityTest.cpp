#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

constexpr float kMass = 1000.0f;
constexpr float kStep = 0.02f;

// Front-left, front-right, rear-left, rear-right.
using Four = std::array<float, 4>;

// Writes the wheels' smoothed slips in each physics step, after the wheels' own step and before
// the aids read them.
class SlipProbe : public engine::Component {
public:
    std::array<VELK_WheelCollider*, 4> wheels{};
    Four sideways{};
    Four forward{};
    void OnPhysicsStep() override {
        for (std::size_t i = 0; i < 4; ++i) {
            wheels[i]->wheelSlipAmountSideways = sideways[i];
            wheels[i]->wheelSlipAmountForward = forward[i];
        }
    }
};

// A floating car (no ground, no gravity) with two axles of two wheel parts, the slip probe and
// the aids, in that hierarchy order: the aids' requests stay in the wheels' accumulators until
// their next step, where the test reads them. The preset is off unless a test selects one.
class Stability : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        VELK_Settings::Instance()->overrideBehavior = false;
        car = MakeVehicle("Car", [&](SceneObject& root) {
            SceneObject* axles = Child(root, "Axles");
            axles->AddComponent<VELK_Axles>();
            front = MakeAxle(*axles, "Front", 1.4f, 0);
            rear = MakeAxle(*axles, "Rear", -1.4f, 2);
            probe = Child(root, "Probe")->AddComponent<SlipProbe>();
            probe->wheels = wheels;
            aids = Child(root, "Stability")->AddComponent<VELK_Stability>();
        });
        front->isPower = true;
        front->isSteer = true;
        front->isBrake = true;
        rear->isBrake = true;
        body = car->Rigid();
        body->SetMass(kMass);
        body->SetUseGravity(false);
        Tick(1, kStep);  // starts: the aids take the axles
    }

    VELK_Axle* MakeAxle(SceneObject& holder, const std::string& name, float z, std::size_t first) {
        SceneObject* object = Child(holder, name);
        auto* axle = object->AddComponent<VELK_Axle>();
        for (std::size_t side = 0; side < 2; ++side) {
            SceneObject* w = Child(*object, name + (side == 0 ? "L" : "R"));
            w->transform().SetLocalPosition(Vector3(side == 0 ? -0.8f : 0.8f, 0.0f, z));
            w->AddComponent<engine::WheelCollider>();
            auto* part = w->AddComponent<VELK_WheelCollider>();
            part->wheelModel = &Child(*w, "Model")->transform();
            wheels[first + side] = part;
        }
        axle->leftWheelCollider = wheels[first];
        axle->rightWheelCollider = wheels[first + 1];
        return axle;
    }

    // One physics step as if the wheels touched the ground (the axles' frame step would read
    // them in the air again).
    void GroundedStep() {
        front->isGrounded = true;
        rear->isGrounded = true;
        Tick(1, kStep);
    }
    Four Read(float VELK_WheelCollider::*field) const {
        Four values{};
        for (std::size_t i = 0; i < 4; ++i) values[i] = wheels[i]->*field;
        return values;
    }
    // Facing +z again, at this motion.
    void Moving(Vector3 velocity, Vector3 spin = Vector3(0.0f)) {
        car->transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
    }

    VELK_CarController* car = nullptr;
    VELK_Axle* front = nullptr;
    VELK_Axle* rear = nullptr;
    std::array<VELK_WheelCollider*, 4> wheels{};
    SlipProbe* probe = nullptr;
    VELK_Stability* aids = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(Stability, TakesTheVehiclesAxlesAndRegisters) {
    EXPECT_EQ(car->_stability.Get(), aids);
    EXPECT_EQ(aids->frontAxle.Get(), front);
    EXPECT_EQ(aids->rearAxle.Get(), rear);
    ASSERT_EQ(aids->poweredAxles.size(), 1u);
    EXPECT_EQ(aids->brakedAxles.size(), 2u);

    // A role set later is seen at the next step.
    rear->isPower = true;
    Tick(1, kStep);
    EXPECT_EQ(aids->poweredAxles.size(), 2u);
}

TEST_F(Stability, StabilityControlBrakesEachAxleBySlideOfTheOther) {
    aids->TCS = aids->ABS = false;
    struct Case {
        const char* what;
        Four sideways;
        bool rearBrakes;
        Four brake;  // N m added to each wheel
        bool engaged;
    };
    // k = 3500 N m x 0.5 x 0.1 = 175 on either axle.
    const Case cases[] = {
        {"front slides, rear slightly left", {0.3f, 0.3f, -0.1f, -0.1f}, true, {35, 0, 0, 0}, true},
        {"rear slides right, front a little",
         {0.15f, 0.15f, 0.4f, 0.4f},
         true,
         {0, 0, 0, 52.5f},
         true},
        {"rear slides, its axle does not brake",
         {0.2f, 0.2f, 0.4f, 0.4f},
         false,
         {0, 0, 0, 0},
         true},
        {"both slide left", {-0.3f, -0.3f, -0.3f, -0.3f}, true, {105, 0, 105, 0}, true},
        {"below the threshold", {0.2f, 0.2f, -0.2f, -0.2f}, true, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rear->isBrake = c.rearBrakes;
        probe->sideways = c.sideways;
        Tick(1, kStep);
        const Four brake = Read(&VELK_WheelCollider::brakeTorque);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(brake[i], c.brake[i], 1e-3f) << i;
        EXPECT_EQ(aids->ESPEngaged, c.engaged);
    }
    probe->sideways = {0.6f, 0.6f, 0.6f, 0.6f};
    Tick(1, kStep);
    ASSERT_TRUE(aids->ESPEngaged);
    aids->ESP = false;
    Tick(1, kStep);
    EXPECT_FALSE(aids->ESPEngaged) << "switched off, it has not acted";
    EXPECT_EQ(Read(&VELK_WheelCollider::brakeTorque), (Four{0, 0, 0, 0}));
}

TEST_F(Stability, TractionControlCutsSpinningDrivenWheelsInTheDirectionOfTravel) {
    aids->ESP = aids->ABS = false;
    aids->TCSIntensity = 0.8f;
    struct Case {
        const char* what;
        int direction;
        Four forward;
        Four cut;
    };
    const Case cases[] = {
        {"forwards, at the threshold and just under",
         1,
         {0.35f, 0.34f, 0.9f, 0.9f},
         {0.8f, 0, 0, 0}},
        {"forwards, braking slip", 1, {-0.5f, -0.5f, 0, 0}, {0, 0, 0, 0}},
        {"reversing, backward spin", -1, {-0.35f, 0.5f, 0, 0}, {0.8f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->direction = c.direction;
        probe->forward = c.forward;
        Tick(1, kStep);
        EXPECT_EQ(Read(&VELK_WheelCollider::cutTractionTCS), c.cut);
        EXPECT_EQ(aids->TCSEngaged, c.cut[0] != 0.0f);
    }
}

TEST_F(Stability, AntiLockReleasesLockingWheelsOnlyUnderTheBrake) {
    aids->ESP = aids->TCS = false;
    struct Case {
        const char* what;
        float brake;
        Four forward;
        Four cut;
    };
    const Case cases[] = {
        {"brake released", 0.0f, {-1, -1, -1, -1}, {0, 0, 0, 0}},
        {"full brake", 1.0f, {-0.35f, -0.3f, 0.5f, 0}, {1, 0, 1, 0}},
        {"half brake: slip times pedal", 0.5f, {-0.6f, -0.8f, 0, 0}, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->brakeInput_P = c.brake;
        Tick(1, kStep);  // the axles take the pedal
        probe->forward = c.forward;
        Tick(1, kStep);
        EXPECT_EQ(Read(&VELK_WheelCollider::cutBrakeABS), c.cut);
        EXPECT_EQ(aids->ABSEngaged, c.cut[0] + c.cut[1] != 0.0f);
    }
}

TEST_F(Stability, SteeringHelperTrimsTheSideSlipAndPullsTheYawTowardsTheSteering) {
    aids->tractionHelper = false;
    const Vector3 slide(2.0f, 0.0f, 20.0f);

    aids->steerHelperStrength = 0.0f;
    Moving(slide, Vector3(0.0f, 0.5f, 0.0f));
    GroundedStep();
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f) << "strength 0 changes nothing";
    EXPECT_NEAR(body->angularVelocity().y, 0.5f / (1.0f + 0.05f * kStep), 1e-4f);

    aids->steerHelperStrength = 1.0f;
    Moving(slide, Vector3(0.0f, 0.5f, 0.0f));
    car->speed = 72.0f;
    front->steerAngle = 10.0f;
    front->steerInput = 10.0f / front->maxSteerAngle;
    GroundedStep();
    // 2 x 0.85 kept, then a push of 0.015 of that against it.
    EXPECT_NEAR(body->velocity().x, 2.0f * 0.85f * (1.0f - 0.015f), 1e-4f);
    EXPECT_NEAR(body->velocity().z, 20.0f, 1e-4f);
    // Yaw: 7.5 % of the way from 0.5 to 0.1 x 10 (full at 40 km/h and above), before damping.
    const float yaw = 0.5f + 0.075f * (1.0f - 0.5f);
    EXPECT_NEAR(body->angularVelocity().y, yaw / (1.0f + 0.05f * kStep), 1e-4f);

    // In the air it keeps its hands off.
    Moving(slide);
    Tick(1, kStep);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
}

TEST_F(Stability, TractionHelperLoosensTheFrontOnlyWhenSteeringAgainstTheSlide) {
    aids->steeringHelper = false;
    aids->tractionHelperStrength = 0.1f;
    // Moving 10 degrees right of the nose, yawing at 2 rad/s.
    const float slideAngle = glm::radians(10.0f);
    const Vector3 velocity = Vector3(std::sin(slideAngle), 0.0f, std::cos(slideAngle)) * 20.0f;
    struct Case {
        float steer;
        float stiffness;
    };
    for (const Case& c : {Case{12.0f, 0.8f}, Case{-12.0f, 1.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.steer);
        front->tractionHelpedSidewaysStiffness = 0.5f;
        front->steerAngle = c.steer;
        front->steerInput = c.steer / front->maxSteerAngle;
        Moving(velocity, Vector3(0.0f, 2.0f, 0.0f));
        GroundedStep();
        EXPECT_NEAR(aids->angle, -slideAngle, 1e-4f);
        EXPECT_NEAR(aids->angularVelo, 2.0f, 1e-4f);
        EXPECT_NEAR(front->tractionHelpedSidewaysStiffness, c.stiffness, 1e-4f);
    }
}

TEST_F(Stability, AngularDragHelperDampsWithSpeed) {
    aids->angularDragHelper = true;
    aids->angularDragHelperStrength = 0.1f;
    Moving(Vector3(0.0f, 0.0f, 200.0f / 3.6f));
    Tick(2, kStep);
    EXPECT_NEAR(car->speed, 200.0f, 1e-3f);
    EXPECT_NEAR(body->angularDrag, 0.2f, 1e-5f);
    aids->angularDragHelperStrength = 1.0f;
    Tick(1, kStep);
    EXPECT_NEAR(body->angularDrag, 2.0f, 1e-5f);
    aids->angularDragHelperStrength = 10.0f;
    Tick(1, kStep);
    EXPECT_NEAR(body->angularDrag, 10.0f, 1e-5f) << "at most 10";
}

TEST_F(Stability, DriftAngleLimiterDampsTheYawOfAForwardDriftOnly) {
    aids->steeringHelper = aids->tractionHelper = false;
    aids->driftAngleLimiter = true;
    auto at = [](float degrees) {
        return Vector3(std::sin(glm::radians(degrees)), 0.0f, std::cos(glm::radians(degrees))) *
               15.0f;
    };
    struct Case {
        const char* what;
        Vector3 velocity;
        bool damped;
    };
    const Case cases[] = {
        {"drifting at 40 degrees", at(40.0f), true},
        {"drifting at -40 degrees", at(-40.0f), true},
        {"at 25 degrees", at(25.0f), false},
        {"reversing straight", at(180.0f), false},
        {"reversing 20 degrees off straight", at(160.0f), false},
    };
    const float damping = 1.0f / (1.0f + 0.05f * kStep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Moving(c.velocity, Vector3(0.0f, 1.0f, 0.0f));
        Tick(1, kStep);
        const float kept = c.damped ? 1.0f - kStep * 3.0f : 1.0f;
        EXPECT_NEAR(body->angularVelocity().y, kept * damping, 1e-4f);
        EXPECT_NEAR(glm::length(body->velocity() - c.velocity), 0.0f, 1e-4f);
    }
}

class DriftPreset : public Stability {
protected:
    void SetUp() override {
        Stability::SetUp();
        settings = VELK_Settings::Instance();
        settings->overrideBehavior = true;
        settings->behaviorSelectedIndex = 3;
        ASSERT_TRUE(settings->behaviorTypes[3].driftMode);
        aids->steeringHelper = aids->tractionHelper = false;
    }
    std::shared_ptr<VELK_Settings> settings;
};

TEST_F(DriftPreset, TurnsWithTheSteeringAndPushesFromTheRearSlip) {
    const float damping = 1.0f / (1.0f + body->angularDrag * kStep);
    car->steerInput_P = 0.5f;
    Moving(Vector3(0.0f, 0.0f, 10.0f));
    Tick(1, kStep);
    // Half a radian per second squared about the car's up.
    EXPECT_NEAR(body->angularVelocity().y, 0.5f * kStep * damping, 1e-5f);

    // Rear sliding at 0.5 with no forward slip: 1000 x 0.25 N to the right, none forwards.
    car->steerInput_P = 0.0f;
    probe->sideways = {0, 0, 0.5f, 0.5f};
    Moving(Vector3(0.0f, 0.0f, 10.0f));
    Tick(1, kStep);
    EXPECT_NEAR(body->velocity().x, 250.0f / kMass * kStep, 1e-5f);
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-5f);

    // Forward slip of 0.4 on top: q = 0.16, so the forward push is at full strength.
    probe->forward = {0, 0, 0.4f, 0.4f};
    car->direction = -1;
    Moving(Vector3(0.0f, 0.0f, 10.0f));
    Tick(1, kStep);
    EXPECT_NEAR(body->velocity().x, -250.0f / kMass * kStep, 1e-5f) << "mirrored in reverse";
    EXPECT_NEAR(body->velocity().z, 10.0f - 3500.0f * 0.25f / kMass * kStep, 1e-5f);
}

TEST_F(DriftPreset, PushesAtTheCentreOfMassMarkerOrElseAtTheAids) {
    // The aids sit 2 m ahead of the centre of mass: pushed right there, the car turns right.
    aids->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 2.0f));
    body->SetCenterOfMass(Vector3(0.0f));
    probe->sideways = {0, 0, 0.5f, 0.5f};
    Moving(Vector3(0.0f, 0.0f, 10.0f));
    Tick(1, kStep);
    EXPECT_GT(body->angularVelocity().y, 1e-4f);

    // With the marker, which is the centre of mass, the push turns nothing.
    auto* aero = Child(car->object(), "Aero")->AddComponent<VELK_AeroDynamics>();
    aero->autoReset = false;
    aero->downForce = aero->airResistance = aero->wheelResistance = 0.0f;
    aero->COM()->SetLocalPosition(Vector3(0.0f, 0.0f, -1.0f));
    Moving(Vector3(0.0f, 0.0f, 10.0f));
    Tick(1, kStep);
    ASSERT_NEAR(body->centerOfMass().z, -1.0f, 1e-5f);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body->velocity().x, 250.0f / kMass * kStep, 1e-5f);
}

TEST_F(DriftPreset, LeavesVehiclesAloneThatIgnoreThePresetOrWhenItHasNoDrift) {
    car->steerInput_P = 1.0f;
    car->ineffectiveBehavior = true;
    Moving(Vector3(0.0f, 0.0f, 10.0f));
    Tick(1, kStep);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-6f);

    car->ineffectiveBehavior = false;
    settings->behaviorSelectedIndex = 0;
    Tick(1, kStep);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-6f);
    // An index outside the presets: no drift, and no warning every step.
    settings->behaviorSelectedIndex = 9;
    log.Clear();
    Tick(5, kStep);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-6f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(Stability, PresetSwitchesTheAidsAndClampsTheStrengths) {
    auto settings = VELK_Settings::Instance();
    settings->overrideBehavior = true;
    settings->behaviorSelectedIndex = 1;  // racing
    const VELK_Settings::BehaviorType& racing = settings->behaviorTypes[1];
    aids->ABS = aids->ESP = aids->TCS = false;
    aids->steerHelperStrength = 0.05f;    // below its range
    aids->tractionHelperStrength = 0.6f;  // inside
    aids->angularDragHelperStrength = 3.0f;
    car->CheckBehavior();
    Tick(1, kStep);
    EXPECT_TRUE(aids->ABS && aids->ESP && aids->TCS);
    EXPECT_EQ(aids->angularDragHelper, racing.angularDragHelper);
    EXPECT_FLOAT_EQ(aids->steerHelperStrength, racing.steeringHelperStrengthMinimum);
    EXPECT_FLOAT_EQ(aids->tractionHelperStrength, 0.6f);
    EXPECT_FLOAT_EQ(aids->angularDragHelperStrength, racing.angularDragHelperMaximum);

    // A vehicle that ignores presets keeps its own.
    car->ineffectiveBehavior = true;
    aids->ABS = false;
    aids->steerHelperStrength = 0.05f;
    car->CheckBehavior();
    Tick(2, kStep);
    EXPECT_FALSE(aids->ABS);
    EXPECT_FLOAT_EQ(aids->steerHelperStrength, 0.05f);
}

TEST_F(Stability, EnablingAndDisablingClearWhatTheLastStepMeasured) {
    probe->sideways = {0.6f, 0.6f, 0.6f, 0.6f};
    probe->forward = {0.6f, 0.6f, 0, 0};
    car->brakeInput_P = 1.0f;
    aids->steeringHelper = false;
    front->steerAngle = 5.0f;
    Moving(Vector3(3.0f, 0.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f));
    Tick(1, kStep);
    GroundedStep();
    ASSERT_TRUE(aids->ESPEngaged && aids->TCSEngaged && aids->ABSEngaged);
    ASSERT_NE(aids->angle, 0.0f);
    aids->SetEnabled(false);
    EXPECT_FALSE(aids->ESPEngaged || aids->TCSEngaged || aids->ABSEngaged);
    EXPECT_EQ(aids->angle, 0.0f);
    EXPECT_EQ(aids->angularVelo, 0.0f);
}

TEST_F(Stability, TheInputPartsButtonsSwitchTheAidsAndReportTheirState) {
    using M = VELK_InputManager;
    Child(car->object(), "Inputs")->AddComponent<VELK_Input>();
    std::vector<std::string> texts;
    engine::Subscription informer = VELK_Events::OnVELKUIInformer.Subscribe(
        [&](const std::string& text) { texts.push_back(text); });
    VELK_Settings::Instance()->useInputDebugger = true;
    aids->angularDragHelper = false;

    M::SteeringHelper();
    M::TractionHelper();
    M::AngularDragHelper();
    M::ABS();
    M::ESP();
    M::TCS();
    EXPECT_FALSE(aids->steeringHelper || aids->tractionHelper || aids->ABS || aids->ESP ||
                 aids->TCS);
    EXPECT_TRUE(aids->angularDragHelper);
    M::ABS();
    EXPECT_TRUE(aids->ABS);
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Switched Steering Helper To False", "Switched Traction Helper To False",
                  "Switched Angular Drag Helper To True", "Switched ABS To False",
                  "Switched ESP To False", "Switched TCS To False", "Switched ABS To True"}));

    // Not the player's to switch: nothing happens and nothing is said.
    car->canControl = false;
    M::ESP();
    car->canControl = true;
    car->externalControl = true;
    M::TCS();
    EXPECT_FALSE(aids->ESP || aids->TCS);
    car->externalControl = false;
    VELK_Settings::Instance()->useInputDebugger = false;
    M::ESP();
    EXPECT_TRUE(aids->ESP) << "switched without a word";
    EXPECT_EQ(texts.size(), 7u);
}

}  // namespace
