#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "arcade-vehicle/NitroBoost.h"
#include "arcade-vehicle/UiButton_MVX.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade-vehicle/ArcadeFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector3;
using Quillon::Utility::NitroBoost;

// A 1 kg body in free space with a 1 N boost: each boosting step adds 0.02 m/s.
class ArcadeNitro : public arcade_testing::ArcadeFixture {
protected:
    struct Event {
        std::string name;
        int step;
    };

    NitroBoost* MakeNitro(NitroBoost::ActivationMode mode) {
        engine::SceneObject* object = engine::SceneObject::Create("Boosted");
        object->AddComponent<engine::BoxCollider>();
        body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(1.0f);
        NitroBoost* nitro = object->AddComponent<NitroBoost>();
        nitro->vehicleRigidbody = body;
        nitro->activationMode = mode;
        nitro->boostPower = 1.0f;
        nitro->maxSpeed = 0.0f;
        auto record = [this](engine::Event<>& e, const char* name) {
            subscriptions.push_back(e.Subscribe([this, name] { events.push_back({name, steps}); }));
        };
        record(nitro->OnBoostStart, "Start");
        record(nitro->OnBoostEnd, "End");
        record(nitro->OnBoostCooldownStart, "CooldownStart");
        record(nitro->OnBoostCooldownEnd, "CooldownEnd");
        return nitro;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            Step();
        }
    }
    int StepOf(const std::string& name, int occurrence = 0) const {
        for (const Event& e : events)
            if (e.name == name && occurrence-- == 0) return e.step;
        return -1;
    }
    float Speed() const { return body->velocity().z; }

    engine::Rigidbody* body = nullptr;
    std::vector<Event> events;
    std::vector<engine::Subscription> subscriptions;
    int steps = 0;
};

TEST_F(ArcadeNitro, HoldBoostsWhileHeldAndLocksForDurationAndCooldownFromItsEnd) {
    NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::Hold);
    input->Press(KeyCode::LeftShift);
    Steps(100);
    EXPECT_TRUE(nitro->IsBoosting());
    EXPECT_NEAR(Speed(), 100 * 0.02f, 1e-4f) << "force on every held step";
    input->Release(KeyCode::LeftShift);
    Steps(1);
    EXPECT_FALSE(nitro->IsBoosting());
    EXPECT_FALSE(nitro->CanBoost());

    // The cooldown is announced on the step after the end, not with it.
    EXPECT_EQ(StepOf("End"), 101);
    EXPECT_EQ(StepOf("CooldownStart"), -1);
    Steps(1);
    EXPECT_EQ(StepOf("CooldownStart"), 102);
    EXPECT_TRUE(nitro->IsCooldownActive());

    // A press within the 15 s lock-out does nothing.
    input->Press(KeyCode::LeftShift);
    Steps(100);
    EXPECT_FALSE(nitro->IsBoosting());
    input->Release(KeyCode::LeftShift);

    Steps(700);
    const int cooldownEnd = StepOf("CooldownEnd");
    EXPECT_NEAR(cooldownEnd - StepOf("End"), 750, 1) << "duration + cooldown after the end";
    EXPECT_FALSE(nitro->IsCooldownActive());
    EXPECT_TRUE(nitro->CanBoost());
    EXPECT_EQ(StepOf("Start", 1), -1);
}

TEST_F(ArcadeNitro, HeldOnItBoostsForItsDurationAndAgainOnceTheCooldownEnds) {
    NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::Hold);
    input->Press(KeyCode::LeftShift);
    Steps(1200);
    EXPECT_NEAR(StepOf("End") - StepOf("Start"), 250, 1) << "5 s of boost";
    EXPECT_EQ(StepOf("CooldownStart"), StepOf("End") + 1) << "announced on the next step";
    EXPECT_NEAR(StepOf("CooldownEnd") - StepOf("End"), 750, 1);
    EXPECT_EQ(StepOf("Start", 1), StepOf("CooldownEnd") + 1) << "the next step boosts again";
    EXPECT_TRUE(nitro->IsBoosting());
}

TEST_F(ArcadeNitro, TogglePressesAreLatchedPerFrameAndSpentOnce) {
    NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::Toggle);

    // A frame too short for a physics step keeps its press for the next step.
    input->Press(KeyCode::LeftShift);
    Tick(1, 0.01f);
    input->Release(KeyCode::LeftShift);
    EXPECT_FALSE(nitro->IsBoosting());
    Tick(1, 0.01f);
    EXPECT_TRUE(nitro->IsBoosting());

    // A press in a frame of two steps toggles once.
    Step(5);
    input->Press(KeyCode::LeftShift);
    Tick(1, 0.04f);
    input->Release(KeyCode::LeftShift);
    Tick(1, 0.04f);
    EXPECT_FALSE(nitro->IsBoosting()) << "the second press ends the boost";
    EXPECT_EQ(StepOf("Start", 1), -1) << "one start";
    EXPECT_NE(StepOf("End"), -1);
    EXPECT_EQ(StepOf("End", 1), -1) << "one end";

    // A press during the cooldown does nothing.
    Step(5);
    input->Press(KeyCode::LeftShift);
    Step();
    input->Release(KeyCode::LeftShift);
    Step(5);
    EXPECT_FALSE(nitro->IsBoosting());
    EXPECT_TRUE(nitro->IsCooldownActive());
}

TEST_F(ArcadeNitro, TheOnScreenButtonTogglesOnItsPressNotWhileHeld) {
    NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::Toggle);
    auto* button = engine::SceneObject::Create("Nitro")->AddComponent<Tevrin::UiButton_MVX>();
    nitro->useMobileInput = true;
    nitro->activationButton = button;
    button->isPressed = true;
    Step(20);
    EXPECT_TRUE(nitro->IsBoosting());
    EXPECT_EQ(events.size(), 1u);
    button->isPressed = false;
    Step(2);
    button->isPressed = true;
    Step(2);
    EXPECT_FALSE(nitro->IsBoosting());
}

TEST_F(ArcadeNitro, ForceShapeAndDirection) {
    struct Case {
        const char* what;
        NitroBoost::BoostType type;
        NitroBoost::BoostDirection direction;
        Vector3 custom;
        Vector3 firstStep;  // velocity change
        float lastStep;     // size of the velocity change in the boost's last step
    };
    const float dt = 0.02f;
    using Type = NitroBoost::BoostType;
    using Direction = NitroBoost::BoostDirection;
    const Case cases[] = {
        {"linear forward", Type::Linear, Direction::Forward, {}, {0, 0, dt}, dt},
        {"linear backward", Type::Linear, Direction::Backward, {}, {0, 0, -dt}, dt},
        {"custom sideways", Type::Linear, Direction::Custom, {1, 0, 0}, {dt, 0, 0}, dt},
        // Grows with the boost's elapsed time: one step's worth first, five seconds' at the end.
        {"exponential", Type::Exponential, Direction::Forward, {}, {0, 0, dt * dt}, 5.0f * dt},
        {"curve over the progress",
         Type::CustomCurve,
         Direction::Forward,
         {},
         {0, 0, dt * dt / 5},
         dt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        events.clear();
        NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::SingleUse);
        nitro->boostType = k.type;
        nitro->boostDirection = k.direction;
        nitro->customBoostDirection = k.custom;
        input->Press(KeyCode::LeftShift);
        Steps(1);
        input->Release(KeyCode::LeftShift);
        const Vector3 first = body->velocity();
        EXPECT_NEAR(first.x, k.firstStep.x, 1e-6f);
        EXPECT_NEAR(first.z, k.firstStep.z, 1e-6f);
        float largest = 0.0f;
        Vector3 last = first;
        while (nitro->IsBoosting()) {
            Steps(1);
            largest = std::max(largest, glm::length(body->velocity() - last));
            last = body->velocity();
        }
        EXPECT_NEAR(largest, k.lastStep, k.lastStep * 0.01f);
        engine::Destroy(&nitro->object());
        Step();
    }
}

TEST_F(ArcadeNitro, AboveMaxSpeedTheBoostRunsOnWithoutForce) {
    NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::SingleUse);
    nitro->maxSpeed = 10.0f;
    body->SetVelocity(Vector3(0.0f, 0.0f, 12.0f));
    input->Press(KeyCode::LeftShift);
    Steps(50);
    EXPECT_TRUE(nitro->IsBoosting());
    EXPECT_NEAR(nitro->GetRemainingBoostTime(), 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Speed(), 12.0f);
}

TEST_F(ArcadeNitro, EventsReachTheAuthoredListsTheEffectAndTheSounds) {
    NitroBoost* nitro = MakeNitro(NitroBoost::ActivationMode::SingleUse);
    nitro->boostDuration = 1.0f;
    nitro->boostCooldown = 1.0f;
    engine::SceneObject* flame = engine::SceneObject::Create("Flame");
    nitro->nitroVfx = flame;
    nitro->boostStartClip = std::make_shared<engine::AudioClip>("start", 0.5f);
    nitro->boostLoopClip = std::make_shared<engine::AudioClip>("loop", 1.0f);
    nitro->boostEndClip = std::make_shared<engine::AudioClip>("end", 0.5f);
    auto count = [&](engine::Binding& list) {
        auto* counter = nitro->object().AddComponent<arcade_testing::CallCounter>();
        list.Add(counter, "Hit");
        return counter;
    };
    auto* started = count(nitro->boostEvents.OnBoostStartKelvo);
    auto* ended = count(nitro->boostEvents.OnBoostEndKelvo);
    auto* cooling = count(nitro->boostEvents.OnBoostCooldownStartKelvo);
    auto* cooled = count(nitro->boostEvents.OnBoostCooldownEndKelvo);
    Steps(1);
    EXPECT_FALSE(flame->ActiveSelf()) << "hidden until a boost";
    engine::AudioSource* sound = nitro->audioSource.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->spatialBlend, 1.0f);

    input->Press(KeyCode::LeftShift);
    Steps(1);
    input->Release(KeyCode::LeftShift);
    EXPECT_TRUE(flame->ActiveSelf());
    EXPECT_EQ(started->calls, 1);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(sound->loop);
    EXPECT_EQ(sound->clip, nitro->boostLoopClip);

    Steps(60);
    EXPECT_FALSE(flame->ActiveSelf());
    EXPECT_EQ(ended->calls, 1);
    EXPECT_FALSE(sound->loop);
    ASSERT_FALSE(sound->OneShots().empty());
    EXPECT_EQ(sound->OneShots().back().clip, nitro->boostEndClip);
    EXPECT_EQ(cooling->calls, 1);

    Steps(200);
    EXPECT_EQ(cooled->calls, 1);
    EXPECT_EQ(started->calls, 1);
}

}  // namespace
