#include <gtest/gtest.h>

#include <optional>

#include "tests/support/PowertrainFixture.h"

namespace {

using testing_support::Powertrain;
using Mode = VELK_Gearbox::TransmissionType;
using Selector = VELK_Gearbox::SemiAutomaticDNRPGear;

class Axle : public testing_support::PowertrainFixture {
protected:
    void SetUp() override {
        PowertrainFixture::SetUp();
        pt = MakePowertrain();
    }

    Powertrain pt;
};

TEST_F(Axle, SteeringTurnsAtItsRatePerPhysicsStepUpToItsTarget) {
    struct Case {
        float input, steerSpeed;
        int steps;
        float angle;
    };
    // 0.02 s steps at 150 degrees per second per unit of steer speed.
    const Case cases[] = {
        {1.0f, 1.0f, 1, 3.0f},   {1.0f, 1.0f, 13, 39.0f},  {1.0f, 1.0f, 14, 40.0f},
        {1.0f, 1.0f, 20, 40.0f}, {-1.0f, 1.0f, 5, -15.0f}, {1.0f, 0.5f, 4, 6.0f},
        {0.5f, 1.0f, 10, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << ", speed " << c.steerSpeed << ", "
                                        << c.steps << " steps");
        pt.front->steerAngle = 0.0f;
        pt.front->steerSpeed = c.steerSpeed;
        pt.car->steerInput_P = c.input;
        FrameOnly();  // the axle copies the input
        Step(c.steps);
        EXPECT_NEAR(pt.front->steerAngle, c.angle, 1e-4f);
    }
}

TEST_F(Axle, BrakeAndHandbrakeTorquesEachWheelReceives) {
    struct Case {
        const char* what;
        bool rear;
        float brake, handbrake;
        bool parked;
        std::optional<float> brakeEach, handbrakeEach;
    };
    const Case cases[] = {
        {"rear brake at half, multiplier 0.65", true, 0.5f, 0.0f, false, 568.75f, std::nullopt},
        {"front brake at half", false, 0.5f, 0.0f, false, 875.0f, std::nullopt},
        {"handbrake 0.15 applies none", true, 0.0f, 0.15f, false, 0.0f, std::nullopt},
        {"handbrake 0.2 applies", true, 0.0f, 0.2f, false, 0.0f, 350.0f},
        {"the front axle has no handbrake", false, 0.0f, 0.5f, false, 0.0f, std::nullopt},
        {"park holds full brake", true, 0.0f, 0.0f, true, 1750.0f, std::nullopt},
        {"park holds the pulled handbrake", true, 0.3f, 0.2f, true, 1750.0f, 1750.0f},
        {"park leaves a handbrake below 0.2", true, 0.0f, 0.1f, true, 1750.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pt.gearbox->transmissionType = c.parked ? Mode::Automatic_DNRP : Mode::Automatic;
        pt.gearbox->automaticGearSelector = c.parked ? Selector::P : Selector::D;
        pt.car->brakeInput_P = c.brake;
        pt.car->handbrakeInput_P = c.handbrake;
        FrameOnly();
        Step();
        VELK_Axle* axle = c.rear ? pt.rear : pt.front;
        const VELK_Axle::WheelCommands commands = axle->WheelCommandsForStep();
        ASSERT_TRUE(commands.brakeTorque.has_value());
        EXPECT_FLOAT_EQ(*commands.brakeTorque, *c.brakeEach);
        EXPECT_EQ(commands.handbrakeTorque.has_value(), c.handbrakeEach.has_value());
        if (c.handbrakeEach) {
            EXPECT_FLOAT_EQ(*commands.handbrakeTorque, *c.handbrakeEach);
        }
    }
}

TEST_F(Axle, MotorTorqueAndSteeringGoOnlyToAxlesWithTheRole) {
    pt.rear->powerMultiplier = 0.5f;
    pt.front->steerMultiplier = -1.0f;
    pt.rear->ReceiveOutput(200.0f, 300.0f);
    pt.front->steerAngle = 12.0f;

    // A torque the differential does not replace is handed on again, scaled once.
    for (int read = 0; read < 2; ++read) {
        VELK_Axle::WheelCommands rear = pt.rear->WheelCommandsForStep();
        EXPECT_FALSE(rear.motorTorqueLeft) << "not powered yet";
        pt.rear->isPower = true;
        rear = pt.rear->WheelCommandsForStep();
        EXPECT_EQ(rear.motorTorqueLeft, 100.0f);
        EXPECT_EQ(rear.motorTorqueRight, 150.0f);
        EXPECT_FALSE(rear.steerAngle);
        pt.rear->isPower = false;
    }
    const VELK_Axle::WheelCommands front = pt.front->WheelCommandsForStep();
    EXPECT_EQ(front.steerAngle, -12.0f);
    EXPECT_FALSE(front.motorTorqueLeft);
}

TEST_F(Axle, AntiRollTravelAndForceBetweenTheWheels) {
    struct Case {
        bool grounded;
        float hitY, radius, suspension, travel;
    };
    const Case cases[] = {
        {true, -0.5f, 0.3f, 0.4f, 0.5f}, {true, -0.3f, 0.3f, 0.4f, 0.0f},
        {true, -0.7f, 0.3f, 0.4f, 1.0f}, {false, -0.5f, 0.3f, 0.4f, 1.0f},
        {true, -0.5f, 0.3f, 0.0f, 0.0f},  // a suspension without travel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit " << c.hitY << ", suspension " << c.suspension);
        EXPECT_FLOAT_EQ(VELK_Axle::WheelTravel(c.grounded, c.hitY, c.radius, c.suspension),
                        c.travel);
    }

    EXPECT_EQ(pt.front->AntirollForce(0.5f, 0.5f), 0.0f);
    // Left compressed, right extended: the left is pushed up by 300 N, the right pulled down.
    EXPECT_FLOAT_EQ(-pt.front->AntirollForce(0.2f, 0.8f), 300.0f);
}

TEST_F(Axle, CopiesThePlayersInputsWhateverItsRoles) {
    pt.car->throttleInput_P = 0.4f;
    pt.car->brakeInput_P = 0.3f;
    pt.car->steerInput_P = -0.2f;
    pt.car->handbrakeInput_P = 0.1f;
    FrameOnly();
    for (VELK_Axle* axle : {pt.front, pt.rear}) {
        EXPECT_EQ(axle->throttleInput, 0.4f);
        EXPECT_EQ(axle->brakeInput, 0.3f);
        EXPECT_EQ(axle->steerInput, -0.2f);
        EXPECT_EQ(axle->handbrakeInput, 0.1f);
    }
}

TEST_F(Axle, EnablingPutsItsInputsAndTorquesToRest) {
    VELK_Axle* axle = pt.rear;
    axle->throttleInput = axle->brakeInput = axle->steerInput = axle->handbrakeInput = 0.5f;
    axle->steerAngle = 20.0f;
    axle->tractionHelpedSidewaysStiffness = 0.3f;
    axle->ReceiveOutput(10.0f, 20.0f);
    axle->producedBrakeTorqueNM = axle->producedHandbrakeTorqueNM = 100.0f;
    axle->SetEnabled(false);
    axle->SetEnabled(true);
    EXPECT_EQ(axle->throttleInput + axle->brakeInput + axle->steerInput + axle->handbrakeInput,
              0.0f);
    EXPECT_EQ(axle->steerAngle, 0.0f);
    EXPECT_EQ(axle->tractionHelpedSidewaysStiffness, 1.0f);
    EXPECT_EQ(axle->producedMotorTorqueNM_Left + axle->producedMotorTorqueNM_Right +
                  axle->producedBrakeTorqueNM + axle->producedHandbrakeTorqueNM,
              0.0f);
}

}  // namespace
