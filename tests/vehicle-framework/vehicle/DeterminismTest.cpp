#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "content/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/BoxCar.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// A run is reproducible: the same car driven the same way ends in the same state to the bit,
// whether the worker tasks run on threads or wait for the manual executor.
namespace {

using testing_support::ReferenceCar;

class Determinism : public testing_support::ReferenceCarFixture {
protected:
    // A fresh engine set up as the fixture sets up each test's.
    void Restart(bool threadedTasks) {
        runtime_.reset();
        engine::RuntimeOptions options;
        options.threadedTasks = threadedTasks;
        threadedTasks_ = threadedTasks;
        runtime_ = std::make_unique<engine::Runtime>(options);
        content::RegisterAssets();
        engine::Time::SetFixedDeltaTime(kStep);
        testing_support::BoxCar::CreateGround();
    }

    // Pull away, turn, then brake hard in the turn with the handbrake up, so that skid marks
    // are laid (and rebuilt by tasks where they run); it is still moving at the end. The bits of
    // its state then.
    std::vector<std::uint32_t> Drive() {
        // Held from the start, as a game scene holds it: it probes the tasks and registers the car.
        VELK_SceneManager::Instance();
        // The same second and a half before the car comes, in every run; it lets the manager's
        // one-second probe answer first, and a threaded run gives the pool wall time to, so a
        // loaded machine still takes the task path.
        for (int step = 0; step < 75; ++step) {
            if (threadedTasks_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(1);
        }
        ReferenceCar car = SpawnReferenceCar();
        struct Phase {
            float seconds, throttle, brake, steer, handbrake;
        };
        const Phase phases[] = {
            {3.0f, 1.0f, 0.0f, 0.0f, 0.0f},
            {1.5f, 0.6f, 0.0f, 0.5f, 0.0f},
            {0.8f, 0.0f, 1.0f, -0.4f, 1.0f},
        };
        for (const Phase& p : phases) {
            car.SetInputs(p.throttle, p.brake, p.steer, p.handbrake);
            StepFor(p.seconds);
        }
        std::vector<float> state;
        auto add = [&state](auto vector) {
            for (int i = 0; i < vector.length(); ++i) state.push_back(vector[i]);
        };
        add(car.car->transform().Position());
        add(car.car->transform().Rotation());
        add(car.body->velocity());
        add(car.body->angularVelocity());
        state.push_back(car.engine->engineRPM);
        state.push_back(static_cast<float>(car.car->currentGear));
        for (const VELK_WheelCollider* wheel : car.wheels) {
            state.push_back(wheel->wheelRotation);
            state.push_back(wheel->totalSlip);
        }
        std::vector<std::uint32_t> bits;
        for (const float value : state) bits.push_back(std::bit_cast<std::uint32_t>(value));
        return bits;
    }

    bool threadedTasks_ = false;

    static bool TasksUsed() {
        const VELK_SceneManager* manager = VELK_SceneManager::Existing();
        return manager != nullptr && manager->mutlithreadingSupported;
    }
};

TEST_F(Determinism, TheSameDriveEndsBitIdenticalWithManualOrThreadedTasks) {
    const std::vector<std::uint32_t> first = Drive();
    EXPECT_FALSE(TasksUsed());

    Restart(false);
    EXPECT_EQ(Drive(), first) << "driven again";

    Restart(true);
    EXPECT_EQ(Drive(), first) << "with worker threads";
    EXPECT_TRUE(TasksUsed()) << "the threaded run took the task path";
}

}  // namespace
