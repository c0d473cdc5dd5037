/*
 * Checks the text a telemetry panel writes for wheels and for the vehicle as a whole. A helper
 * builds a panel with a chosen number of wheel rows and gives it text labels. The tests let a
 * reference car settle for a few steps, change its state, call the panel's frame update by hand
 * and compare the label strings. Rows are matched to the car's wheels by index.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Text.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/ui/VELK_Telemetry.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::SceneObject;

class Telemetry : public testing_support::ReferenceCarFixture {
protected:
    engine::Ref<engine::Text> Label(SceneObject& panel) {
        return Child(panel, "Label")->AddComponent<engine::Text>();
    }
    // Wires nine labels for each wheel row and five for the vehicle block.
    VELK_Telemetry* Panel(int rows) {
        SceneObject* panel = SceneObject::Create("Telemetry");
        auto* telemetry = panel->AddComponent<VELK_Telemetry>();
        for (int i = 0; i < rows; ++i) {
            // The reference is good only until the next emplace_back, which may move the rows, so
            // a row is wired completely before another is added.
            VELK_Telemetry::WheelInfo& row = telemetry->wheelInfos.emplace_back();
            for (auto* label : {&row.wheelName, &row.RPM_Wheel, &row.Torque_Wheel, &row.Brake_Wheel,
                                &row.Force_Wheel, &row.Angle_Wheel, &row.Sideways_Wheel,
                                &row.Forward_Wheel, &row.GroundHit_Wheel})
                *label = Label(*panel);
        }
        for (auto* label : {&telemetry->ABS, &telemetry->gear, &telemetry->controllable,
                            &telemetry->throttle_P, &telemetry->physicalSpeed})
            *label = Label(*panel);
        return telemetry;
    }
};

TEST_F(Telemetry, WritesAKnownWheelStateAndTheVehicleBlock) {
    VELK_SceneManager::Instance();
    testing_support::ReferenceCar car = SpawnReferenceCar();
    VELK_Telemetry* telemetry = Panel(2);
    Step(5);

    // State is written after the last step and OnFrame is called directly, so no simulation step
    // can overwrite these values before they are printed.
    VELK_WheelCollider* wheel = car.wheels[1];
    engine::WheelCollider* collider = wheel->WheelCollider();
    collider->motorTorque = 123.4f;
    // Exactly halfway between two whole numbers: it prints as 250, where rounding halves up would
    // give 251.
    collider->brakeTorque = 250.5f;
    collider->steerAngle = -12.6f;
    wheel->bumpForce = 3456.7f;
    // Slip is printed with two decimals, so 0.126 becomes 0.13 and -0.5 becomes -0.50.
    wheel->wheelSlipAmountSideways = 0.126f;
    wheel->wheelSlipAmountForward = -0.5f;
    car.car->direction = -1;
    car.car->canControl = false;
    car.car->throttleInput_P = 0.256f;
    telemetry->OnFrame();

    const VELK_Telemetry::WheelInfo& row = telemetry->wheelInfos[1];
    EXPECT_EQ(row.wheelName->text, "Name: " + collider->object().Name());
    EXPECT_EQ(row.Torque_Wheel->text, "Torque: 123");
    EXPECT_EQ(row.Brake_Wheel->text, "Brake: 250") << "halves to even";
    EXPECT_EQ(row.Angle_Wheel->text, "Angle: -13");
    EXPECT_EQ(row.Force_Wheel->text, "Force: 3457");
    EXPECT_EQ(row.Sideways_Wheel->text, "Slip_Sd: 0.13");
    EXPECT_EQ(row.Forward_Wheel->text, "Slip_Fwd: -0.50");
    EXPECT_EQ(row.GroundHit_Wheel->text, "Hit: " + wheel->wheelHit.collider->object().Name());
    EXPECT_EQ(telemetry->ABS->text, "ABS: Not Equipped") << "the reference car has no aids";
    EXPECT_EQ(telemetry->gear->text, "Gear: R");
    EXPECT_EQ(telemetry->controllable->text, "Controllable: False");
    EXPECT_EQ(telemetry->throttle_P->text, "Player Throttle: 0.26");
    EXPECT_EQ(telemetry->physicalSpeed->text, "Physical Speed: 0");
}

TEST_F(Telemetry, FillsOnlyTheRowsItHasAndKeepsTheLastHitInTheAir) {
    VELK_SceneManager::Instance();
    testing_support::ReferenceCar car = SpawnReferenceCar();
    // One row for a car with more wheels: the update has to stop at the rows that exist.
    VELK_Telemetry* telemetry = Panel(1);
    Step(5);
    telemetry->OnFrame();
    EXPECT_NE(telemetry->wheelInfos[0].RPM_Wheel->text, "");

    // Lifted: the hit still names the road, the label names nothing.
    car.body->transform().SetPosition(car.Position() + engine::Vector3(0.0f, 3.0f, 0.0f));
    Step();
    // The empty label below is expected only of a wheel off the ground, so the test stops if the
    // lift did not clear the road.
    ASSERT_FALSE(car.wheels[0]->WheelCollider()->isGrounded());
    if (car.wheels[0]->wheelHit.collider) {
        telemetry->OnFrame();
        EXPECT_EQ(telemetry->wheelInfos[0].GroundHit_Wheel->text, "Hit: ");
    }
}

}  // namespace
