/*
 * Checks the gearbox of a test powertrain: its ratio presets, the torque it sends on, and the
 * shifts it makes by itself or on request. Speed and revs are pinned on the controller, a known
 * torque is fed in, and probes bound to the output event record what the listeners receive. Gears
 * are counted from 0, so six ratios mean gears 0 to 5. A shift takes several physics steps and
 * refuses other requests while it lasts, and the automatic box then waits before its next one.
 * Tests that run several cases on one gearbox therefore finish each shift, and clear the waiting
 * time where it would disturb the next case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/support/PowertrainFixture.h"
#include "tests/support/TorqueProbe.h"

namespace {

using engine::LogLevel;
using testing_support::Powertrain;
using testing_support::TorqueProbe;
using C = VELK_CarController;
using Mode = VELK_Gearbox::TransmissionType;
using Selector = VELK_Gearbox::SemiAutomaticDNRPGear;

// Builds a fresh powertrain for each test, whose gearbox has six gears and stands in first.
class Gearbox : public testing_support::PowertrainFixture {
protected:
    void SetUp() override {
        PowertrainFixture::SetUp();
        pt = MakePowertrain();
        gearbox = pt.gearbox;
    }

    // Replaces the differential with probes as the gearbox's listeners.
    std::vector<TorqueProbe*> BindProbes(int count) {
        // Clearing the event first also unbinds the probes of an earlier call. They stay in the
        // scene but receive nothing more, so a test may call this once per case.
        gearbox->outputEvent.Clear();
        std::vector<TorqueProbe*> probes;
        for (int i = 0; i < count; ++i) {
            probes.push_back(Child(pt.car->object(), "Probe")->AddComponent<TorqueProbe>());
            gearbox->outputEvent.Add(probes.back(), "ReceiveOutput");
        }
        return probes;
    }

    // Holds the road as the automatic box sees it.
    void HoldRoad(float rpm, float speed, float maximumSpeed = 240.0f) {
        // Drops everything held before, not just the values set here, so whatever else a test
        // wants to hold must be set after this call.
        pt.hold->Clear();
        pt.hold->Set(&C::engineRPM, rpm);
        pt.hold->Set(&C::speed, speed);
        // The same speed is given both as the car's and as the wheels', so the two never disagree
        // as they would with spinning wheels.
        pt.hold->Set(&C::wheelRPM2Speed, speed);
        pt.hold->Set(&C::maximumSpeed, maximumSpeed);
    }

    // Long enough for a 0.2 s shift to end.
    void FinishShift() { Step(15); }

    Powertrain pt;
    VELK_Gearbox* gearbox = nullptr;
};

TEST_F(Gearbox, InitGearsGivesThePresetForEachCount) {
    // Nine gears have no preset. The list then gets the requested length filled with zeros, and
    // this counts as a valid request without an error.
    const std::pair<int, std::vector<float>> cases[] = {
        {1, {1.0f}},
        {2, {2.0f, 1.0f}},
        {3, {2.0f, 1.5f, 1.0f}},
        {4, {2.86f, 1.62f, 1.0f, 0.72f}},
        {5, {4.23f, 2.52f, 1.66f, 1.22f, 1.0f}},
        {6, {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f}},
        {7, {4.5f, 2.5f, 1.66f, 1.23f, 1.0f, 0.9f, 0.8f}},
        {8, {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f}},
        {9, std::vector<float>(9, 0.0f)},
    };
    for (const auto& [count, ratios] : cases) {
        SCOPED_TRACE(testing::Message() << count << " gears");
        gearbox->InitGears(count);
        EXPECT_EQ(gearbox->gearRatios, ratios);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(Gearbox, InitGearsBelowOneIsRefusedAndAShorterListStillHoldsTheGear) {
    // Both counts are refused with one error each, which makes the two errors counted below, and
    // the six default ratios stay in place.
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        gearbox->InitGears(count);
        EXPECT_EQ(gearbox->gearRatios.size(), 6u) << "kept";
    }
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Gearbox (VELK_Gearbox): InitGears(0) needs at least one gear; the gear "
                        "ratios are kept."),
              1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);

    // Gear 5 does not exist in a list of four, so the current gear is pulled back to the last
    // valid index, 3.
    gearbox->currentGear = 5;
    gearbox->InitGears(4);
    EXPECT_EQ(gearbox->currentGear, 3);
}

TEST_F(Gearbox, OverrideGearClampsIntoTheRatioList) {
    struct Case {
        int gear;
        bool reverse;
        int expected;
    };
    // With six ratios the valid gears are 0 to 5: 9 becomes 5 and -1 becomes 0. The reverse flag
    // is taken as passed, whatever happens to the gear.
    const Case cases[] = {{3, false, 3}, {9, false, 5}, {-1, true, 0}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gear);
        gearbox->OverrideGear(c.gear, c.reverse);
        EXPECT_EQ(gearbox->currentGear, c.expected);
        EXPECT_EQ(gearbox->reverseGearEngaged, c.reverse);
    }
    // An empty list has no last index, and clamping to size - 1 would give -1; gear 0 is expected
    // instead.
    gearbox->gearRatios.clear();
    gearbox->OverrideGear(2, false);
    EXPECT_EQ(gearbox->currentGear, 0);
}

// First gear turns 100 Nm into 100 · 4.35 = 435. Reverse changes the sign, and two listeners get
// half each, -217.5. Without listeners the torque is still produced, so the split must not divide
// by their number of 0.
TEST_F(Gearbox, OutputIsTheRatioTimesTheTorqueSignedAndSplitBetweenTheListeners) {
    // In manual mode the box does not change gear by itself, so the gear set for each case holds.
    gearbox->transmissionType = Mode::Manual;
    FeedTorque(pt, 100.0f);
    struct Case {
        const char* what;
        int gear;
        bool reverse, neutral;
        int listeners;
        float produced, each;
    };
    const Case cases[] = {
        {"first gear", 0, false, false, 1, 435, 435},
        {"third gear", 2, false, false, 1, 166, 166},
        {"reverse, two differentials", 0, true, false, 2, -435, -217.5f},
        {"neutral", 0, false, true, 2, 0, 0},
        {"nothing bound: nothing sent", 0, false, false, 0, 435, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TorqueProbe*> probes = BindProbes(c.listeners);
        gearbox->OverrideGear(c.gear, c.reverse);
        gearbox->neutralGearEngaged = c.neutral;
        Step(2);  // the first frame sets the gear input
        EXPECT_NEAR(gearbox->producedTorqueAsNM, c.produced, 1e-3f);
        for (TorqueProbe* probe : probes) {
            // Reading the last element of an empty vector is undefined, so the test stops here if
            // nothing arrived.
            ASSERT_FALSE(probe->received.empty());
            EXPECT_NEAR(probe->received.back(), c.each, 1e-3f);
        }
    }
}

TEST_F(Gearbox, EmptyRatioListSendsNothingAndMirrorsNoRatio) {
    FeedTorque(pt, 100.0f);
    TorqueProbe* probe = BindProbes(1)[0];
    Step(2);
    // One output per physics step, so two steps give two entries.
    ASSERT_EQ(probe->received.size(), 2u);
    EXPECT_EQ(pt.car->currentGearRatio, 4.35f);

    gearbox->gearRatios.clear();
    // Removes the two entries from before, so that an empty list below means nothing was sent
    // without ratios.
    probe->received.clear();
    // These revs and this speed would invite an automatic shift, so the shifting logic too has to
    // cope with a list without gears.
    HoldRoad(6000, 100);
    Step(3);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_EQ(gearbox->producedTorqueAsNM, 0.0f);
    EXPECT_EQ(pt.car->currentGearRatio, 4.35f) << "the controller keeps its last ratios";
    EXPECT_EQ(pt.car->lastGearRatio, 0.85f);
    EXPECT_EQ(pt.car->producedGearboxTorque, 0.0f);
}

// The target is the first gear whose up-shift speed exceeds the current speed. At 70 km/h, 32 and
// 64 are passed and 96 lies ahead, so gear 2 is chosen. The speeds are steps of 240 / 6 = 40 km/h
// times 0.8.
TEST_F(Gearbox, AutomaticDownShiftGoesToTheFirstGearWhoseShiftSpeedLiesAhead) {
    struct Case {
        float speed;
        int from, to;
    };
    // Six gears to 240 km/h at 0.8: up-shift speeds 32, 64, 96, 128, 160, 192.
    const Case cases[] = {
        {70, 4, 2},  {10, 3, 0},
        {70, 2, 2},  {192, 4, 0},  // past every shift speed the rule picks first gear
        {100, 1, 3},               // and it may pick a higher gear than the current one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " km/h in gear " << c.from);
        // 2000 rpm is low enough for the box to consider a down-shift.
        HoldRoad(2000, c.speed);
        gearbox->OverrideGear(c.from, false);
        // The shift of the previous case leaves a waiting time behind, which would keep the box
        // from shifting in this one.
        gearbox->lastTimeShifted = 0.0f;
        Step();
        EXPECT_EQ(gearbox->targetSpeeds,
                  (std::vector<float>{32.0f, 64.0f, 96.0f, 128.0f, 160.0f, 192.0f}));
        EXPECT_EQ(gearbox->shiftingNow, c.from != c.to);
        FinishShift();
        EXPECT_EQ(gearbox->currentGear, c.to);
    }
}

TEST_F(Gearbox, AutomaticUpShiftSitsInNeutralForTheShiftingTime) {
    FeedTorque(pt, 100.0f);
    // 70 km/h is above the 64 at which gear 1 may shift up, and the revs are high enough for it.
    HoldRoad(5600, 70);
    gearbox->OverrideGear(1, false);
    Step();
    EXPECT_TRUE(gearbox->shiftingNow);
    EXPECT_TRUE(gearbox->neutralGearEngaged);
    EXPECT_EQ(gearbox->gearInput, 0.0f);
    // The torque follows the gear input one step later: the first step opened the gearbox, and
    // this one produces the 0.
    Step();
    EXPECT_EQ(gearbox->producedTorqueAsNM, 0.0f);
    EXPECT_TRUE(pt.car->shiftingNow) << "mirrored";

    Step(6);  // 0.16 s in
    EXPECT_TRUE(gearbox->shiftingNow);
    EXPECT_EQ(gearbox->currentGear, 1);
    Step(4);  // 0.24 s in
    EXPECT_FALSE(gearbox->shiftingNow);
    EXPECT_FALSE(gearbox->neutralGearEngaged);
    EXPECT_EQ(gearbox->currentGear, 2);
    // The waiting time starts at about one second when the shift ends and counts down, so a step
    // or two may already be gone.
    EXPECT_GT(gearbox->lastTimeShifted, 0.9f) << "locked out for a second";
}

// With the flag true the box waits a second after each shift; with it false the waiting time is
// cleared and the next shift may follow at once.
TEST_F(Gearbox, AfterAShiftTheAutomaticBoxWaitsOutItsLockoutUnlessTheTimerIsOff) {
    for (bool dontShiftTimer : {true, false}) {
        SCOPED_TRACE(dontShiftTimer ? "lockout kept" : "lockout cleared");
        gearbox->dontShiftTimer = dontShiftTimer;
        gearbox->OverrideGear(1, false);
        gearbox->lastTimeShifted = 0.0f;
        HoldRoad(5600, 150);  // fast enough for every gear up to the fifth
        Step();
        FinishShift();
        // Holds in both cases: 16 steps are 0.32 s, enough for one shift of 0.2 s but not for two.
        ASSERT_EQ(gearbox->currentGear, 2);
        Step(30);  // 0.6 s
        // The comparison itself is the expected result: after 0.6 s more the gear must have risen
        // without the waiting time and must still be 2 with it.
        EXPECT_EQ(gearbox->currentGear > 2, !dontShiftTimer);
        Step(35);
        EXPECT_GT(gearbox->currentGear, 2) << "the lockout is over by 1.3 s";
    }
}

TEST_F(Gearbox, RequestsDuringAShiftAreRefused) {
    gearbox->transmissionType = Mode::Manual;
    // At standstill reverse would be allowed, so only the running shift can be the reason for
    // refusing it.
    pt.hold->Set(&C::speed, 0.0f);
    gearbox->ShiftUp();
    ASSERT_TRUE(gearbox->shiftingNow);
    gearbox->ShiftToGear(4);
    gearbox->ShiftDown();
    gearbox->ShiftReverse();
    gearbox->ShiftToN();
    gearbox->ShiftUp();
    // Only the first request counts, so the box ends in gear 1. A request that was queued rather
    // than refused would show here.
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 1);
    EXPECT_FALSE(gearbox->reverseGearEngaged);
    EXPECT_FALSE(gearbox->neutralGearEngaged);
}

// ShiftDown from first gear engages reverse up to and including 20 km/h and does nothing at 21.
// ShiftToGear(-1) has no such limit and works at 50. ShiftToN takes effect without a shift,
// whereas ShiftToGear(-2) goes through one.
TEST_F(Gearbox, ManualRequestsByGearAndSpeed) {
    gearbox->transmissionType = Mode::Manual;
    struct Case {
        const char* what;
        int gear;
        bool reverse;
        float speed;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and get
        // the gearbox passed in.
        void (*request)(VELK_Gearbox&);
        bool shifts;
        int endGear;
        bool endReverse, endNeutral;
    };
    const Case cases[] = {
        {"up in top gear: nothing, flags cleared", 5, true, 0,
         [](VELK_Gearbox& g) {
             g.reverseGearEngaged = false;
             g.neutralGearEngaged = true;
             g.ShiftUp();
         },
         false, 5, false, false},
        {"up from reverse goes to first", 0, true, 0, [](VELK_Gearbox& g) { g.ShiftUp(); }, true, 0,
         false, false},
        {"down from third", 2, false, 50, [](VELK_Gearbox& g) { g.ShiftDown(); }, true, 1, false,
         false},
        {"down from first at 20 km/h: reverse", 0, false, 20,
         [](VELK_Gearbox& g) { g.ShiftDown(); }, true, 0, true, false},
        {"down from first at 21 km/h: nothing", 0, false, 21,
         [](VELK_Gearbox& g) { g.ShiftDown(); }, false, 0, false, false},
        {"to gear -1 ignores the speed", 3, false, 50, [](VELK_Gearbox& g) { g.ShiftToGear(-1); },
         true, 0, true, false},
        {"to gear -2 is neutral", 3, false, 50, [](VELK_Gearbox& g) { g.ShiftToGear(-2); }, true, 0,
         false, true},
        {"to neutral at once", 3, true, 50, [](VELK_Gearbox& g) { g.ShiftToN(); }, false, 0, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pt.hold->Clear();
        pt.hold->Set(&C::speed, c.speed);
        gearbox->OverrideGear(c.gear, c.reverse);
        // Cleared for every case because the one before may have ended in neutral. The top-gear
        // case sets the flag again inside its request, just before shifting up.
        gearbox->neutralGearEngaged = false;
        Step();
        c.request(*gearbox);
        // Read before any step passes, because a request that is accepted starts its shift
        // immediately.
        EXPECT_EQ(gearbox->shiftingNow, c.shifts);
        FinishShift();
        EXPECT_EQ(gearbox->currentGear, c.endGear);
        EXPECT_EQ(gearbox->reverseGearEngaged, c.endReverse);
        EXPECT_EQ(gearbox->neutralGearEngaged, c.endNeutral);
    }
}

TEST_F(Gearbox, SelectorSetsTheGearFlagsEveryStep) {
    gearbox->transmissionType = Mode::Automatic_DNRP;
    struct Case {
        Selector selector;
        bool reverse, neutral, park, drive;
        float gearInput;
    };
    // R counts as a driving position, so the drive flag is set along with reverse. P includes
    // neutral, which is why the gear input is 0 for both N and P.
    const Case cases[] = {
        {Selector::D, false, false, false, true, 1.0f},
        {Selector::N, false, true, false, false, 0.0f},
        {Selector::R, true, false, false, true, 1.0f},
        {Selector::P, false, true, true, false, 0.0f},
    };
    // Nothing is reset between the cases: each step must overwrite all four flags, including those
    // the last position had set.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.selector));
        gearbox->automaticGearSelector = c.selector;
        Step();
        EXPECT_EQ(gearbox->reverseGearEngaged, c.reverse);
        EXPECT_EQ(gearbox->neutralGearEngaged, c.neutral);
        EXPECT_EQ(gearbox->parkGearEngaged, c.park);
        EXPECT_EQ(gearbox->driveGearEngaged, c.drive);
        EXPECT_EQ(gearbox->gearInput, c.gearInput);
    }
}

// The refused requests come first, and they must not start a shift, or the last request would be
// turned away because of it.
TEST_F(Gearbox, SelectorRequestsNeedTheirPosition) {
    gearbox->transmissionType = Mode::Automatic_DNRP;
    gearbox->automaticGearSelector = Selector::D;
    gearbox->ShiftReverse();
    EXPECT_FALSE(gearbox->shiftingNow) << "reverse needs R";
    gearbox->automaticGearSelector = Selector::R;
    gearbox->ShiftUp();
    gearbox->ShiftDown();
    EXPECT_FALSE(gearbox->shiftingNow) << "up and down need D";
    gearbox->ShiftReverse();
    EXPECT_TRUE(gearbox->shiftingNow);
}

// An automatic shift goes through neutral, so nothing is sent. With the selector in D the gear
// flags are set anew in every step, which lifts that neutral, and the old gear keeps sending 100 ·
// 4.35 = 435.
TEST_F(Gearbox, DuringAShiftOnlyTheSelectorInDriveKeepsTheTorqueFlowing) {
    const std::pair<Mode, float> cases[] = {{Mode::Automatic, 0.0f},
                                            {Mode::Automatic_DNRP, 435.0f}};
    for (auto [mode, duringShift] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        FeedTorque(pt, 100.0f);
        TorqueProbe* probe = BindProbes(1)[0];
        gearbox->transmissionType = mode;
        gearbox->automaticGearSelector = Selector::D;
        gearbox->OverrideGear(0, false);
        Step(2);
        gearbox->ShiftUp();
        // Three steps are 0.06 s, well inside the shift of 0.2 s, so the gear and its ratio are
        // still the old ones.
        Step(3);
        ASSERT_TRUE(gearbox->shiftingNow);
        EXPECT_NEAR(probe->received.back(), duringShift, 1e-3f);
        // The shift must end before the next mode is tried, since a running one would refuse that
        // ShiftUp.
        FinishShift();
    }
}

// With the engine's maximum of 7000 rpm, the ratio 3.5 gives 7000 / 3.5 = 2000 and 0.7 gives
// 10000. Without an engine the list keeps one entry per ratio, each 0.
TEST_F(Gearbox, GearSpeedsAreTheEnginesMaximumOverEachRatio) {
    gearbox->gearRatios = {3.5f, 1.75f, 0.7f};
    EXPECT_EQ(gearbox->GearRPMs(), (std::vector<float>{2000.0f, 4000.0f, 10000.0f}));

    engine::Destroy(&pt.engine->object());
    Step();
    EXPECT_EQ(gearbox->GearRPMs(), (std::vector<float>(3, 0.0f))) << "no engine";
}

// Gear, flags, timer and torque are all given values a moving car might leave, so the change from
// disabled to enabled has to reset each of them.
TEST_F(Gearbox, EnablingPutsItInFirstGearAtRest) {
    gearbox->OverrideGear(3, true);
    gearbox->neutralGearEngaged = gearbox->parkGearEngaged = gearbox->driveGearEngaged = true;
    gearbox->shiftingNow = true;
    gearbox->lastTimeShifted = 0.7f;
    gearbox->gearInput = 1.0f;
    gearbox->producedTorqueAsNM = 300.0f;
    gearbox->SetEnabled(false);
    gearbox->SetEnabled(true);
    EXPECT_EQ(gearbox->currentGear, 0);
    EXPECT_FALSE(gearbox->reverseGearEngaged || gearbox->neutralGearEngaged ||
                 gearbox->parkGearEngaged || gearbox->driveGearEngaged || gearbox->shiftingNow);
    EXPECT_EQ(gearbox->lastTimeShifted + gearbox->gearInput + gearbox->producedTorqueAsNM, 0.0f);
}

}  // namespace
