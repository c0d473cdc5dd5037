#include <gtest/gtest.h>

#include "tests/support/PowertrainFixture.h"

namespace {

using testing_support::Powertrain;
using Type = VELK_Differential::DifferentialType;

class Differential : public testing_support::PowertrainFixture {
protected:
    void SetUp() override {
        PowertrainFixture::SetUp();
        pt = MakePowertrain();
        differential = pt.differential;
        // The gearbox is held still: the differential keeps what it is handed.
        pt.gearbox->outputEvent.Clear();
    }

    Powertrain pt;
    VELK_Differential* differential = nullptr;
};

TEST(DifferentialSplit, FasterWheelGetsLessByType) {
    struct Case {
        const char* what;
        Type type;
        float ratio, left, right;
        float leftShare, rightShare, slip;
    };
    const Case cases[] = {
        {"both at rest", Type::Open, 80, 0, 0, 0.5f, 0.5f, 0.0f},
        {"open 300/100", Type::Open, 80, 300, 100, 0.0f, 1.0f, 0.5f},
        {"open 100/300", Type::Open, 80, 100, 300, 1.0f, 0.0f, 0.5f},
        {"open 400/100 brakes the faster wheel", Type::Open, 80, 400, 100, -0.1f, 1.1f, 0.6f},
        {"open, left standing still", Type::Open, 80, 0, 200, 1.5f, -0.5f, 1.0f},
        {"limited 300/100 at 80", Type::Limited, 80, 300, 100, 0.4f, 0.6f, 0.1f},
        {"limited at 100 splits evenly", Type::Limited, 100, 300, 100, 0.5f, 0.5f, 0.0f},
        {"limited above 100 too", Type::Limited, 150, 300, 100, 0.5f, 0.5f, 0.0f},
        {"limited at 0 acts open", Type::Limited, 0, 300, 100, 0.0f, 1.0f, 0.5f},
        {"locked 300/100", Type::FullLocked, 80, 300, 100, 0.0f, 1.0f, 0.5f},
        {"locked 100/300", Type::FullLocked, 80, 100, 300, 1.0f, 0.0f, 0.5f},
        {"locked at equal speeds feeds the right wheel", Type::FullLocked, 80, 200, 200, 0.0f, 1.0f,
         0.0f},
        {"direct", Type::Direct, 80, 300, 100, 0.5f, 0.5f, 0.5f},
        {"speeds count by size", Type::Open, 80, -300, 100, 0.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VELK_Differential::SlipRatios r =
            VELK_Differential::Split(c.type, c.ratio, c.left, c.right);
        EXPECT_NEAR(0.5f - r.left, c.leftShare, 1e-6f);
        EXPECT_NEAR(0.5f - r.right, c.rightShare, 1e-6f);
        EXPECT_NEAR(r.wheelSlipRatio, c.slip, 1e-6f);
        EXPECT_FLOAT_EQ((0.5f - r.left) + (0.5f - r.right), 1.0f);
    }
}

TEST_F(Differential, StepMultipliesByTheFinalDriveAndPowersItsAxle) {
    differential->ReceiveOutput(VELK_Output{100.0f});
    Step();
    EXPECT_FLOAT_EQ(differential->producedTorqueAsNM, 373.0f);
    EXPECT_FLOAT_EQ(differential->outputLeft, 186.5f);
    EXPECT_FLOAT_EQ(differential->outputRight, 186.5f);
    EXPECT_TRUE(pt.rear->isPower);
    EXPECT_FLOAT_EQ(pt.rear->producedMotorTorqueNM_Left, 186.5f);
    EXPECT_FLOAT_EQ(pt.rear->producedMotorTorqueNM_Right, 186.5f);
    EXPECT_FALSE(pt.front->isPower);
    EXPECT_FLOAT_EQ(pt.car->producedDifferentialTorque, 373.0f) << "mirrored";
}

TEST_F(Differential, WithoutAnAxleItSendsNothingAndKeepsItsOutputs) {
    differential->ReceiveOutput(VELK_Output{100.0f});
    Step();
    differential->connectedAxle = nullptr;
    pt.rear->ReceiveOutput(0.0f, 0.0f);
    differential->ReceiveOutput(VELK_Output{200.0f});
    Step();
    EXPECT_FLOAT_EQ(differential->outputLeft, 186.5f);
    EXPECT_FLOAT_EQ(differential->producedTorqueAsNM, 373.0f);
    EXPECT_EQ(pt.rear->producedMotorTorqueNM_Left, 0.0f);
}

TEST_F(Differential, OverrideIgnoresTheGearboxAndHandsItsOwnOutputs) {
    differential->ReceiveOutput(VELK_Output{100.0f});
    differential->overrideDifferential = true;
    differential->ReceiveOutput(VELK_Output{500.0f});
    EXPECT_EQ(differential->receivedTorqueAsNM, 100.0f);

    differential->OverrideDifferential(30.0f, 50.0f);
    EXPECT_EQ(differential->producedTorqueAsNM, 80.0f);
    EXPECT_TRUE(pt.rear->isPower);
    EXPECT_EQ(pt.rear->producedMotorTorqueNM_Left, 30.0f);
    EXPECT_EQ(pt.rear->producedMotorTorqueNM_Right, 50.0f);
    Step(3);
    EXPECT_EQ(differential->outputLeft, 30.0f) << "no step of its own while overridden";
    EXPECT_EQ(pt.rear->producedMotorTorqueNM_Right, 50.0f);
}

TEST_F(Differential, EnablingClearsItsOutputsButKeepsWhatItReceived) {
    differential->ReceiveOutput(VELK_Output{100.0f});
    Step();
    differential->leftWheelRPM = differential->rightWheelRPM = 50.0f;
    differential->wheelSlipRatio = differential->leftWheelSlipRatio = 0.2f;
    differential->rightWheelSlipRatio = -0.2f;
    differential->SetEnabled(false);
    differential->SetEnabled(true);
    EXPECT_EQ(differential->producedTorqueAsNM + differential->outputLeft +
                  differential->outputRight + differential->leftWheelRPM +
                  differential->rightWheelRPM,
              0.0f);
    EXPECT_EQ(differential->wheelSlipRatio + differential->leftWheelSlipRatio +
                  differential->rightWheelSlipRatio,
              0.0f);
    EXPECT_EQ(differential->receivedTorqueAsNM, 100.0f);
}

}  // namespace
