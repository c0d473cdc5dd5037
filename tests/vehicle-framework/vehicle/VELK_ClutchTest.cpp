#include <gtest/gtest.h>

#include "tests/support/PowertrainFixture.h"

namespace {

using testing_support::Powertrain;
using C = VELK_CarController;

class Clutch : public testing_support::PowertrainFixture {
protected:
    void SetUp() override {
        PowertrainFixture::SetUp();
        pt = MakePowertrain();
        clutch = pt.clutch;
    }

    Powertrain pt;
    VELK_Clutch* clutch = nullptr;
};

TEST_F(Clutch, AutomaticTargetFollowsEngineSpeedThrottleRoadSpeedShiftsAndHandbrake) {
    struct Case {
        const char* what;
        float rpm, throttle, speed;
        bool shifting;
        float handbrake, target;
    };
    const Case cases[] = {
        {"standing, no throttle: opens", 2000, 0.0f, 0, false, 0.0f, 1.0f},
        {"throttle 0.1 closes", 2000, 0.1f, 0, false, 0.0f, 0.0f},
        {"throttle below 0.1", 2000, 0.09f, 0, false, 0.0f, 1.0f},
        {"rolling at 15 km/h stays closed", 2000, 0.0f, 15, false, 0.0f, 0.0f},
        {"rolling backwards too", 2000, 0.0f, -15, false, 0.0f, 0.0f},
        {"at 10 km/h it opens", 2000, 0.0f, 10, false, 0.0f, 1.0f},
        {"at the engage speed it opens", 1000, 1.0f, 50, false, 0.0f, 1.0f},
        {"shifting opens whatever the throttle", 2000, 1.0f, 50, true, 0.0f, 1.0f},
        {"handbrake at 0.75 opens", 2000, 1.0f, 50, false, 0.75f, 1.0f},
        {"handbrake below 0.75", 2000, 1.0f, 50, false, 0.7f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pt.hold->Clear();
        pt.hold->Set(&C::engineRPM, c.rpm);
        pt.hold->Set(&C::throttleInput_V, c.throttle);
        pt.hold->Set(&C::speed, c.speed);
        pt.hold->Set(&C::shiftingNow, c.shifting);
        pt.hold->Set(&C::handbrakeInput_V, c.handbrake);
        Step();
        EXPECT_EQ(clutch->clutchInputRaw, c.target);
    }
}

TEST_F(Clutch, FarBelowTheEngageSpeedItLetsGoInTheSameFrame) {
    const std::pair<float, bool> cases[] = {{450, true}, {600, false}};
    for (auto [rpm, atOnce] : cases) {
        SCOPED_TRACE(testing::Message() << rpm << " rpm");
        clutch->OverrideInput(0.0f);
        clutch->velocity = 0.0f;
        pt.hold->Clear();
        pt.hold->Set(&C::engineRPM, rpm);
        Step();
        EXPECT_EQ(clutch->clutchInputRaw, 1.0f);
        EXPECT_EQ(clutch->clutchInput == 1.0f, atOnce) << clutch->clutchInput;
    }
}

TEST_F(Clutch, ManualClutchFollowsThePedalAndSnapsPastTheEnds) {
    clutch->automaticClutch = false;
    struct Case {
        float from, pedal;
        bool snapped;
        float snapTo;
    };
    // A 0.02 s frame moves the smoothed value by well under 0.05 here; the last two show the
    // pedal itself must pass the end too.
    const Case cases[] = {
        {0.951f, 1.0f, true, 1.0f}, {0.9f, 1.0f, false, 0},   {0.049f, 0.0f, true, 0.0f},
        {0.1f, 0.0f, false, 0},     {0.96f, 0.94f, false, 0}, {0.04f, 0.06f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.pedal);
        clutch->OverrideInput(c.from);
        clutch->velocity = 0.0f;
        pt.car->clutchInput_P = c.pedal;
        Step();
        EXPECT_EQ(clutch->clutchInputRaw, c.pedal);
        if (c.snapped) {
            EXPECT_EQ(clutch->clutchInput, c.snapTo);
        } else {
            EXPECT_NE(clutch->clutchInput, 0.0f);
            EXPECT_NE(clutch->clutchInput, 1.0f);
            EXPECT_NEAR(clutch->clutchInput, c.from, 0.05f) << "moved, smoothly";
        }
    }
}

TEST_F(Clutch, PassesTheShareOfTorqueItIsClosed) {
    FeedTorque(pt, 100.0f);
    const std::pair<float, float> cases[] = {{1.0f, 0.0f}, {0.5f, 50.0f}, {0.0f, 100.0f}};
    for (auto [open, passed] : cases) {
        SCOPED_TRACE(testing::Message() << "open " << open);
        clutch->OverrideInput(open);
        Step();
        EXPECT_FLOAT_EQ(clutch->producedTorqueAsNM, passed);
        EXPECT_FLOAT_EQ(pt.gearbox->receivedTorqueAsNM, passed) << "handed on";
    }
}

TEST_F(Clutch, OverrideSkipsThePerFrameStep) {
    clutch->overrideClutch = true;
    clutch->OverrideInput(0.3f);
    pt.hold->Set(&C::engineRPM, 300.0f);
    Step(5);
    EXPECT_EQ(clutch->clutchInput, 0.3f);
}

TEST_F(Clutch, EnablingOpensItFully) {
    clutch->OverrideInput(0.0f);
    clutch->producedTorqueAsNM = 80.0f;
    clutch->SetEnabled(false);
    clutch->SetEnabled(true);
    EXPECT_EQ(clutch->clutchInput, 1.0f);
    EXPECT_EQ(clutch->clutchInputRaw, 1.0f);
    EXPECT_EQ(clutch->producedTorqueAsNM, 0.0f);
}

}  // namespace
