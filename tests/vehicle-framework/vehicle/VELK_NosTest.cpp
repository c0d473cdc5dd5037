#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Limiter.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

using engine::SceneObject;

// Records, in each physics step, the torque factor the engine is about to use.
class MultiplierProbe : public engine::Component {
public:
    // After the nitrous, before the engine.
    static constexpr int ExecutionOrder = -1;
    VELK_Engine* enginePart = nullptr;
    std::vector<float> seen;
    void OnPhysicsStep() override { seen.push_back(enginePart->multiplier); }
};

class Nos : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        car = MakeVehicle("Car", [&](SceneObject& root) {
            enginePart = Child(root, "Engine")->AddComponent<VELK_Engine>();
            SceneObject* axles = Child(root, "Axles");
            axles->AddComponent<VELK_Axles>();
            Child(*axles, "Axle")->AddComponent<VELK_Axle>()->isPower = true;
            SceneObject* addons = Child(root, "Addons");
            addons->AddComponent<VELK_OtherAddons>();
            nos = Child(*addons, "Nos")->AddComponent<VELK_Nos>();
        });
        car->Rigid()->SetUseGravity(false);
    }

    // The pedals as the player holds them; the axles take them in the next frame.
    void Hold(float throttle, float nitrous) {
        car->throttleInput_P = throttle;
        car->nosInput_P = nitrous;
    }
    // Frames until the boost stops, counting those with the nitrous in use.
    int FramesInUse(int limit = 1000) {
        int frames = 0;
        for (int i = 0; i < limit; ++i) {
            Tick();
            if (!nos->nosInUse) break;
            ++frames;
        }
        return frames;
    }

    VELK_CarController* car = nullptr;
    VELK_Engine* enginePart = nullptr;
    VELK_Nos* nos = nullptr;
};

TEST_F(Nos, RegistersWithTheHolderAndIsMirroredByTheController) {
    VELK_OtherAddons* holder = car->OtherAddonsManager();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->_nos.Get(), nos);
    Hold(1.0f, 1.0f);
    Tick(2);
    ASSERT_TRUE(nos->nosInUse);
    EXPECT_EQ(car->nosInput_V, 0.0f) << "the controller runs first: it sees it a frame later";
    Tick();
    EXPECT_EQ(car->nosInput_V, 1.0f);
    Hold(1.0f, 0.0f);
    Tick(2);
    EXPECT_EQ(car->nosInput_V, 0.0f);

    Hold(1.0f, 1.0f);
    Tick(2);
    ASSERT_TRUE(nos->nosInUse);
    nos->SetEnabled(false);
    EXPECT_FALSE(nos->nosInUse) << "reset when disabled";
}

TEST_F(Nos, FullReserveBoostsForItsDurationDownToATenthOfASecond) {
    Hold(1.0f, 1.0f);
    Tick();  // the axle takes the throttle
    const int frames = FramesInUse();
    // 3 s of boost, stopping at 0.1 s left: 2.9 s of 60 frames.
    EXPECT_NEAR(frames / 60.0f, 2.9f, 2.0f / 60.0f);
    EXPECT_NEAR(nos->amount, 0.03f, 0.006f);
    // Still held: it stays off while the reserve cannot refill.
    Tick(30);
    EXPECT_FALSE(nos->nosInUse);
}

TEST_F(Nos, RefillsTwoSecondsAfterTheLastUseAtItsRate) {
    Hold(1.0f, 1.0f);
    Tick();
    RunFor(1.5f);
    EXPECT_NEAR(nos->amount, 0.5f, 0.01f);
    Hold(1.0f, 0.0f);
    RunFor(1.9f);
    EXPECT_NEAR(nos->amount, 0.5f, 0.01f) << "waiting";
    RunFor(1.4f);
    EXPECT_NEAR(nos->amount, 0.5f + 1.3f / 3.0f, 0.01f) << "refilling at 1 s per second";
    RunFor(0.2f);
    EXPECT_EQ(nos->amount, 1.0f);
    EXPECT_EQ(nos->timer, nos->durationTime);
}

TEST_F(Nos, NeedsTheThrottleAndARunningEngine) {
    struct Case {
        const char* what;
        float throttle;
        bool running;
    };
    for (const Case& c :
         {Case{"throttle below half", 0.49f, true}, Case{"engine stopped", 1.0f, false}}) {
        SCOPED_TRACE(c.what);
        enginePart->engineRunning = c.running;
        Hold(c.throttle, 1.0f);
        Tick(30);
        EXPECT_FALSE(nos->nosInUse);
        EXPECT_EQ(nos->amount, 1.0f) << "no use of the reserve";
    }
}

TEST_F(Nos, BoostReachesExactlyThePhysicsStepsAfterTheFramesItIsInUse) {
    auto* probe = car->object().AddComponent<MultiplierProbe>();
    probe->enginePart = enginePart;
    Hold(1.0f, 0.0f);
    Tick();
    // 30 frames per second at the 0.02 s step: frames hold one or two steps.
    constexpr float kSlowFrame = 1.0f / 30.0f;
    std::vector<float> expected;
    for (int frame = 0; frame < 40; ++frame) {
        Hold(1.0f, frame >= 10 && frame < 25 ? 1.0f : 0.0f);
        const bool inUse = nos->nosInUse;  // as the last frame left it
        const std::size_t before = probe->seen.size();
        Tick(1, kSlowFrame);
        for (std::size_t i = before; i < probe->seen.size(); ++i)
            expected.push_back(inUse ? nos->torqueMultiplier : 1.0f);
    }
    EXPECT_EQ(probe->seen, expected);
    int boosted = 0;
    for (float m : probe->seen) boosted += m != 1.0f;
    EXPECT_NEAR(boosted, 25, 1) << "15 frames of 1/30 s hold 25 steps";
}

TEST_F(Nos, WithoutAHolderTheAddOnsAreSwitchedOffAndSaySoOnce) {
    VELK_Nos* loose = nullptr;
    VELK_Limiter* looseLimiter = nullptr;
    log.Clear();
    VELK_CarController* bare = MakeVehicle("Bare", [&](SceneObject& root) {
        loose = Child(root, "Nos")->AddComponent<VELK_Nos>();
        looseLimiter = Child(root, "Limiter")->AddComponent<VELK_Limiter>();
    });
    EXPECT_EQ(bare->OtherAddonsManager(), nullptr);
    EXPECT_FALSE(loose->enabled());
    EXPECT_FALSE(looseLimiter->enabled());
    EXPECT_EQ(log.CountContaining("Vehicle Bare: Bare/Nos (VELK_Nos) is switched off because the "
                                  "vehicle has no add-on holder."),
              1);
    EXPECT_EQ(log.CountContaining("Vehicle Bare: Bare/Limiter (VELK_Limiter) is switched off"), 1);
}

TEST_F(Nos, ZeroDurationReadsAnEmptyReserve) {
    nos->durationTime = 0.0f;
    Tick();
    EXPECT_EQ(nos->amount, 0.0f);
    EXPECT_FALSE(std::isnan(nos->timer));
}

}  // namespace
