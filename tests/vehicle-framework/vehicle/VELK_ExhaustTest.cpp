/*
 * Checks exhaust smoke, flame pops and flare brightness on a small vehicle assembled by hand. Each
 * test pins the driving state on the controller with Drive, lets frames pass with Tick, and then
 * reads the particle systems and the light that the exhausts have adjusted. Two pipes share one
 * vehicle, one with a flame and one without, so that smoke and popping can be told apart. The held
 * state lasts until the next Drive, and a pop also depends on how long the earlier frames have
 * kept it going, so the order of steps within a test matters.
 */
#include "vehicle-framework/vehicle/VELK_Exhaust.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/ControllerHold.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

using engine::Color;
using engine::SceneObject;
using testing_support::ControllerHold;

// The callback builds the tree Car → Engine and Car → Addons → Exhausts → pipes, and fills the
// fixture's pointers on the way. All of them point to components that belong to the scene, so they
// last no longer than their objects.
class Exhaust : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        car = MakeVehicle("Car", [this](SceneObject& root) {
            hold = root.AddComponent<ControllerHold>();
            enginePart = Child(root, "Engine")->AddComponent<VELK_Engine>();
            SceneObject* addons = Child(root, "Addons");
            addons->AddComponent<VELK_OtherAddons>();
            SceneObject* holder = Child(*addons, "Exhausts");
            exhausts = holder->AddComponent<VELK_Exhausts>();
            pipe = Pipe(*holder, "Pipe", true);
            plain = Pipe(*holder, "Plain", false);
        });
        // Without gravity the car does not fall through an empty scene while the frames pass.
        car->Rigid()->SetUseGravity(false);
        // A resting car at 1000 rpm is well below the rev band for pops, so no test starts with
        // one under way.
        Drive(0.0f, 0.0f, 1000.0f);
    }

    // A pipe with its smoke and, when flaming, a flame with a light of its own flare.
    static VELK_Exhaust* Pipe(SceneObject& parent, const char* name, bool flaming) {
        SceneObject* object = Child(parent, name);
        object->AddComponent<engine::ParticleSystem>();
        auto* exhaust = object->AddComponent<VELK_Exhaust>();
        // Set on both pipes, so the missing flame is the only reason why the plain one does not
        // pop.
        exhaust->flameOnCutOff = true;
        if (flaming) {
            SceneObject* flame = Child(*object, "Flame");
            exhaust->flame = flame->AddComponent<engine::ParticleSystem>();
            auto* light = Child(*flame, "Light")->AddComponent<engine::Light>();
            // The light gets a flare only so that a test can see the exhaust take it away again.
            light->flare = std::make_shared<engine::Flare>();
            Child(*object, "Flare")->AddComponent<engine::LensFlare>();
        }
        return exhaust;
    }

    // Replaces the whole held state instead of adding to it: a call without nitrous also ends the
    // nitrous of the call before.
    void Drive(float kmh, float throttle, float rpm, float nitrous = 0.0f) {
        hold->Clear();
        hold->Set(&VELK_CarController::speed, kmh);
        hold->Set(&VELK_CarController::throttleInput_V, throttle);
        hold->Set(&VELK_CarController::engineRPM, rpm);
        hold->Set(&VELK_CarController::nosInput_V, nitrous);
    }
    // The exhaust fills in its particle reference itself, so a frame must have passed before this
    // is dereferenced.
    engine::ParticleSystem& Smoke(VELK_Exhaust* e) { return *e->particle.Get(); }

    VELK_CarController* car = nullptr;
    ControllerHold* hold = nullptr;
    VELK_Engine* enginePart = nullptr;
    VELK_Exhausts* exhausts = nullptr;
    VELK_Exhaust* pipe = nullptr;
    VELK_Exhaust* plain = nullptr;
};

// The holder is asked before the first frame and the flame parts after it, because the exhaust
// looks for its light and lens flare only when it starts.
TEST_F(Exhaust, TheHolderKnowsTheExhaustsAndStartFindsTheFlameParts) {
    EXPECT_EQ(car->OtherAddonsManager()->Exhausts(), exhausts);
    plain->object().SetActive(false);
    ASSERT_EQ(exhausts->Exhaust().size(), 2u) << "inactive pipes count too";
    EXPECT_EQ(exhausts->Exhaust()[0].Get(), pipe);
    Tick();
    ASSERT_NE(pipe->flameLight.Get(), nullptr);
    EXPECT_EQ(pipe->flameLight->renderMode, engine::LightRenderMode::ForceVertex);
    EXPECT_EQ(pipe->flameLight->flare, nullptr) << "the pipe's own flare stands in for the light's";
    EXPECT_NE(pipe->lensFlare.Get(), nullptr);
}

// Rate is 20 times the throttle but at least 5, size 4 times the throttle but at least 1, and
// speed the throttle itself. Half throttle thus gives 10, 2 and 0.5, while a throttle of 0.1 would
// give 2 and 0.4 and is raised to 5 and 1. Reversing at 15 km/h smokes like driving forward; 25
// km/h is too fast.
TEST_F(Exhaust, SmokeFollowsTheThrottleWhileTheEngineRunsSlowly) {
    struct Case {
        bool running;
        float kmh, throttle;
        bool on;
        float rate, speed, size;
    };
    const Case cases[] = {
        {true, 15.0f, 0.1f, true, 5.0f, 0.1f, 1.0f},  {true, -15.0f, 0.5f, true, 10.0f, 0.5f, 2.0f},
        {true, 0.0f, 1.0f, true, 20.0f, 1.0f, 4.0f},  {true, 25.0f, 1.0f, false, 0.0f, 0.0f, 0.0f},
        {false, 0.0f, 1.0f, false, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        enginePart->SetRunning(c.running);
        Drive(c.kmh, c.throttle, 1000.0f);
        Tick();
        for (VELK_Exhaust* e : {pipe, plain}) {
            EXPECT_EQ(Smoke(e).emission.enabled, c.on) << c.kmh << " " << c.throttle;
            // The zeros in the rows without smoke are fillers. Only the emission switch is checked
            // there, as the other settings have no effect while it is off.
            if (!c.on) continue;
            EXPECT_FLOAT_EQ(Smoke(e).emission.rateOverTime, c.rate) << c.throttle;
            EXPECT_FLOAT_EQ(Smoke(e).main.startSpeed, c.speed) << c.throttle;
            EXPECT_FLOAT_EQ(Smoke(e).main.startSize, c.size) << c.throttle;
        }
    }
}

// Closed throttle at 5200 rpm starts a pop that ends by its own timer. It may not start again
// until the throttle has been opened, which the later part of the test checks.
TEST_F(Exhaust, ALiftedThrottleInTheRevBandPopsForHalfASecond) {
    Drive(60.0f, 0.0f, 5200.0f);
    Tick();
    EXPECT_TRUE(pipe->popping);
    EXPECT_TRUE(pipe->flame->emission.enabled);
    EXPECT_TRUE(pipe->flameLight->color == Color::Red());
    EXPECT_GE(pipe->flameLight->intensity, 0.75f);
    EXPECT_LE(pipe->flameLight->intensity, 3.0f);
    EXPECT_FALSE(plain->popping) << "a pipe without a flame never pops";

    // The count starts at 1 for the frame already passed above. The limit of 100 ends the loop if
    // the popping never stops, and the check below then fails instead of the test hanging.
    int popped = 1;
    for (Tick(); pipe->popping && popped < 100; Tick()) ++popped;
    // Pops while flameTime ≤ 0.5 s: 30 or 31 frames of 1/60 s, as the sum of frame times rounds.
    EXPECT_NEAR(static_cast<float>(popped) * kFrame, 0.5f, 1.01f * kFrame);
    EXPECT_FALSE(pipe->flame->emission.enabled);
    EXPECT_EQ(pipe->flameLight->intensity, 0.0f);
    Tick(30);
    EXPECT_FALSE(pipe->popping) << "until the throttle opens again";

    Drive(60.0f, 0.25f, 5200.0f);
    Tick();
    EXPECT_TRUE(pipe->popping) << "a quarter throttle resets the pop and still counts as lifted";
    // The pop restarted only a frame ago, so its half second is not used up. It is the speed of
    // 5600 rpm that ends it.
    Drive(60.0f, 0.0f, 5600.0f);
    Tick();
    EXPECT_FALSE(pipe->popping) << "above the band";
}

// At full throttle and 3000 rpm a lifted-throttle pop is impossible, so the nitrous alone must
// cause this one.
TEST_F(Exhaust, NitrousPopsBlueAtAnyRevsAndThrottle) {
    Drive(120.0f, 1.0f, 3000.0f, 0.75f);
    // 60 frames are a full second, twice the length of a lifted-throttle pop, which shows that the
    // nitrous pop has no such time limit.
    Tick(60);
    EXPECT_TRUE(pipe->popping);
    EXPECT_TRUE(pipe->flame->main.startColor == Color::Blue());
    EXPECT_TRUE(pipe->flameLight->color == Color::Blue());
    Drive(120.0f, 1.0f, 3000.0f, 0.0f);
    Tick();
    EXPECT_FALSE(pipe->popping);
}

TEST_F(Exhaust, PoppingEndsWithTheEngine) {
    // Nitrous is held throughout, so the pop returns as soon as the engine runs again and the
    // second half has something to end.
    Drive(60.0f, 0.0f, 5200.0f, 1.0f);
    Tick();
    ASSERT_TRUE(pipe->popping);
    enginePart->SetRunning(false);
    Tick();
    EXPECT_FALSE(pipe->popping) << "a stopped engine leaves nothing popping for the sound";
    EXPECT_FALSE(pipe->flame->emission.enabled);
    EXPECT_FALSE(Smoke(pipe).emission.enabled);

    enginePart->SetRunning(true);
    Tick();
    ASSERT_TRUE(pipe->popping);
    engine::Destroy(&enginePart->object());
    Tick(2);
    EXPECT_FALSE(pipe->popping) << "nor a vehicle without an engine";
    EXPECT_FALSE(Smoke(pipe).emission.enabled);
}

// The pipe is created without the particle system that the fixture's own pipes receive, and
// nothing else about it is unusual. The message must appear once and carry the object's name, so
// the faulty pipe can be found.
TEST_F(Exhaust, APipeWithoutSmokeReportsAndSwitchesItselfOff) {
    VELK_Exhaust* bare = nullptr;
    MakeVehicle("Bare", [&](SceneObject& root) {
        Child(root, "Engine")->AddComponent<VELK_Engine>();
        bare = Child(root, "Pipe")->AddComponent<VELK_Exhaust>();
    });
    Tick();
    EXPECT_FALSE(bare->enabled());
    EXPECT_TRUE(bare->object().ActiveSelf()) << "the part goes, not its object";
    EXPECT_EQ(log.CountContaining("ParticleSystem couldn't found on this exhaust named Pipe"), 1);
}

// The angle factor is (100 - 1.11 · angle) / 100, and distance 4 halves what distance 2 leaves
// whole. For 45° at distance 4 that is 0.5005 · 0.5 ≈ 0.25. At angle 0 the previous brightness is
// returned, here 0.3. At 135° the factor would be -0.4985 and is held at 0.
TEST_F(Exhaust, FlareFallsOffWithAngleAndDistanceNeverBelowZero) {
    struct Case {
        float angle, distance, previous, expected;
    };
    const Case cases[] = {
        {0.0f, 4.0f, 0.3f, 0.3f},
        {45.0f, 4.0f, 0.0f, (100.0f - 1.11f * 45.0f) / 100.0f * 0.5f},
        {90.0f, 2.0f, 0.0f, (100.0f - 99.9f) / 100.0f},
        // Beyond about 90° the falloff turns negative; a camera at the pipe divides by 0.
        {135.0f, 2.0f, 0.3f, 0.0f},
        {45.0f, 0.0f, 0.3f, 0.0f},
    };
    // The function is static and gets all it needs as arguments, so no frame has to pass.
    for (const Case& c : cases)
        EXPECT_NEAR(VELK_Exhaust::FlareBrightness(1.0f, c.angle, c.distance, c.previous),
                    c.expected, 1e-5f)
            << c.angle << " " << c.distance;
}

}  // namespace
