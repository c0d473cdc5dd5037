#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ControllerHold.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/customization/VELK_CharacterController.h"
#include "vehicle-framework/customization/VELK_CrashHammer.h"
#include "vehicle-framework/customization/VELK_Prop.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;

class DemoProps : public testing_support::VehicleFixture {
protected:
    VELK_CrashHammer* Hammer(bool withJoint, float length) {
        rt().BeginBatch();
        SceneObject* prop = SceneObject::Create("Hammer");
        prop->transform().SetPosition({0.0f, 5.0f, 0.0f});
        auto* body = prop->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        prop->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        if (withJoint) prop->AddComponent<engine::ConfigurableJoint>();
        auto* hammer = prop->AddComponent<VELK_CrashHammer>();
        hammer->torque = {1.0f, 0.0f, 0.0f};
        hammer->length = length;
        hammer->Reset();
        rt().EndBatch();
        return hammer;
    }
};

TEST_F(DemoProps, HammerSwingsWithASineOfTime) {
    VELK_CrashHammer* hammer = Hammer(true, 1.0f);
    EXPECT_EQ(hammer->hingePoint->object().Name(), "Hinge Point");
    const float step = engine::Time::FixedDeltaTime();
    // The push is a sine of period 2π s, so the speed it gives is 1 − cos t.
    RunFor(std::numbers::pi_v<float>, step);
    EXPECT_NEAR(hammer->rigid->velocity().x, 2.0f, 0.1f);
    RunFor(std::numbers::pi_v<float>, step);
    EXPECT_NEAR(hammer->rigid->velocity().x, 0.0f, 0.1f);
    auto* joint = hammer->object().GetComponent<engine::ConfigurableJoint>();
    ASSERT_TRUE(joint->connectedBody);
    EXPECT_EQ(joint->connectedBody->object().Name(), "Hinge_Hammer");
    EXPECT_TRUE(joint->connectedBody->isKinematic());

    VELK_CrashHammer* still = Hammer(true, 0.0f);
    RunFor(1.0f);
    EXPECT_EQ(still->rigid->velocity(), Vector3(0.0f));
}

TEST_F(DemoProps, CrashPropWithoutJointSaysSoOnceAndStops) {
    VELK_CrashHammer* hammer = Hammer(false, 1.0f);
    RunFor(1.0f);
    EXPECT_FALSE(hammer->enabled());
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "Configurable Joint of the Hammer not found! Be sure this dravel has "
                        "Configurable Joint with right config."),
              1);
    EXPECT_EQ(hammer->rigid->velocity(), Vector3(0.0f));
}

TEST_F(DemoProps, PropIgnoresWheelCollidersAndTakesItsLayer) {
    if (engine::Physics::NameToLayer("VELK_WheelCollider") < 0)
        engine::Physics::SetLayerName(21, "VELK_WheelCollider");
    if (engine::Physics::NameToLayer("VELK_Prop") < 0)
        engine::Physics::SetLayerName(22, "VELK_Prop");
    const int wheels = engine::Physics::NameToLayer("VELK_WheelCollider");
    const int props = engine::Physics::NameToLayer("VELK_Prop");
    SceneObject* prop = SceneObject::Create("Crate");
    auto* box = Child(*prop, "Box")->AddComponent<engine::BoxCollider>();
    prop->AddComponent<VELK_Prop>();
    EXPECT_NE(box->excludeLayers & (1u << wheels), 0u);
    EXPECT_EQ(prop->Layer(), props);
}

TEST_F(DemoProps, APropStaysAsleepFromTheBatchThatEnablesItUntilSomethingWakesIt) {
    // Hung in the air: awake, it would fall at once.
    rt().BeginBatch();
    SceneObject* crate = SceneObject::Create("Crate");
    crate->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<VELK_Prop>();
    rt().EndBatch();
    Tick(5, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(crate->transform().Position(), Vector3(0.0f, 3.0f, 0.0f));
    body->WakeUp();
    Tick(5, 0.02f);
    EXPECT_LT(crate->transform().Position().y, 3.0f);
}

TEST_F(DemoProps, DriverShowsReversingWithHysteresisAndShiftsAndKnocks) {
    testing_support::ControllerHold* hold = nullptr;
    engine::Animator* animator = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        hold = root.AddComponent<testing_support::ControllerHold>();
        animator = Child(root, "Driver")->AddComponent<engine::Animator>();
        root.AddComponent<VELK_CharacterController>();
    });
    auto* driver = car->object().GetComponent<VELK_CharacterController>();
    driver->driverReversingParameter = "Reversing";
    driver->driverShiftingGearParameter = "Shifting";
    driver->driverDangerParameter = "Danger";
    driver->driverSteeringParameter = "Steer";
    car->Rigid()->SetUseGravity(false);
    Tick();

    struct Case {
        float backwards;
        bool reversing;
    };
    for (const Case& c :
         {Case{1.5f, false}, Case{2.5f, true}, Case{1.5f, true}, Case{0.5f, false}}) {
        car->Rigid()->SetVelocity({0.0f, 0.0f, -c.backwards});
        Tick();
        EXPECT_EQ(animator->GetBool("Reversing"), c.reversing) << c.backwards;
    }

    hold->Set(&VELK_CarController::shiftingNow, true);
    hold->Set(&VELK_CarController::steerInput_V, 1.0f);
    Tick();
    EXPECT_TRUE(animator->GetBool("Shifting"));
    EXPECT_GT(animator->GetFloat("Steer"), 0.0f);
    hold->Set(&VELK_CarController::shiftingNow, false);
    RunFor(0.2f);
    EXPECT_FALSE(animator->GetBool("Shifting"));

    engine::Contact knock;
    knock.relativeVelocity = {0.0f, 0.0f, 3.0f};
    driver->OnContactBegin(knock);
    Tick();
    EXPECT_TRUE(animator->GetBool("Danger"));
    RunFor(0.2f);
    EXPECT_FALSE(animator->GetBool("Danger"));
}

}  // namespace
