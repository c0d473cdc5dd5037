#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/Maps.h"
#include "content/RunScene.h"
#include "content/Scenes.h"
#include "content/TrafficCars.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"
#include "game-scripts/run/RunDriver.h"
#include "game-scripts/run/TrafficPooler.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kScene = 90;
constexpr int kOneWayScene = 91;

// A run scene of the two-way road (or the one-way road) without its own traffic: the test places
// the cars.
class Driver : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
        const content::RunSceneSheet& twoWay = content::RunScenes()[2];
        ASSERT_EQ(twoWay.mode, GameManager::Mode::TwoWay);
        rt().RegisterScene(kScene, "DriverTest", [&twoWay] {
            content::RunSceneSheet empty = twoWay;
            empty.traffic.clear();
            content::BuildRunScene(empty);
        });
        const content::RunSceneSheet& oneWay = content::RunScenes()[0];
        ASSERT_EQ(oneWay.mode, GameManager::Mode::OneWay);
        rt().RegisterScene(kOneWayScene, "DriverTestOneWay", [&oneWay] {
            content::RunSceneSheet empty = oneWay;
            empty.traffic.clear();
            content::BuildRunScene(empty);
        });
        pad = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(pad);
        Start();
    }
    // A fresh run of the scene with the driver at the wheel.
    void Start(int scene = kScene, std::uint32_t seed = 12345) {
        pad->ReleaseAll();
        engine::Time::SetTimeScale(1.0f);  // a game over slows it down
        engine::Random::SetGlobalSeed(seed);
        rt().LoadScene(scene);
        Tick(2, kStep);
        run = GameManager::Existing();
        ASSERT_TRUE(run && run->carRigidbody);
        run->object().AddComponent<RunDriver>()->input = pad;
    }

    // A traffic car of the pool at a point of a lane, driving at most `speed`, or standing.
    KX_TrafficCar* Place(float x, float z, float speed, int kind = 1) {
        engine::SceneObject* object = engine::Instantiate(
            *engine::Resources::Load<engine::Template>(content::kTrafficCarPaths[kind]));
        auto* car = object->GetComponent<KX_TrafficCar>();
        object->transform().SetPosition(Vector3(x, 0.0f, z));
        car->_maximumSpeed = car->maximumSpeed = speed;
        car->immobilized = speed <= 0.0f;
        car->CancelInvoke("ChangeLines");
        TrafficPooler::Existing()->_trafficCars.emplace_back(car);
        return car;
    }
    float CarZ() const { return run->carRigidbody->transform().Position().z; }

    std::shared_ptr<engine::ScriptedInput> pad;
    GameManager* run = nullptr;
};

TEST_F(Driver, PassesASlowCarInItsLaneWithoutTouchingIt) {
    KX_TrafficCar* slow = Place(content::kSpawnX, content::kSpawnZ + 80.0f, 8.0f);
    for (int i = 0; i < 2500 && CarZ() < slow->transform().Position().z + 20.0f; ++i) {
        Tick(1, kStep);
        if (run->isGameOver) break;
    }
    EXPECT_GT(CarZ(), slow->transform().Position().z + 20.0f) << "passed it";
    EXPECT_FLOAT_EQ(run->carDamage->health, 100.0f) << "without touching it";
    EXPECT_FALSE(slow->immobilized);
    EXPECT_GT(run->carRigidbody->transform().Position().x, 0.0f) << "never into the oncoming lanes";
}

// Coming up at speed on a slower car, it moves out into the next lane and settles there: the
// steering fades with speed, and a move that swings past the lane ends at the barrier.
TEST_F(Driver, MovesOutAtSpeedWithoutSwingingPastTheLane) {
    KX_TrafficCar* slow = Place(content::kSpawnX, content::kSpawnZ + 200.0f, 16.0f);
    float topSpeed = 0.0f;
    float widest = 0.0f;
    for (int i = 0; i < 3000 && CarZ() < slow->transform().Position().z + 20.0f; ++i) {
        Tick(1, kStep);
        if (run->isGameOver) break;
        topSpeed = std::max(topSpeed, run->carRigidbody->velocity().z);
        widest = std::max(widest, run->carRigidbody->transform().Position().x);
    }
    EXPECT_GT(topSpeed, 25.0f) << "it came up fast";
    EXPECT_GT(CarZ(), slow->transform().Position().z + 20.0f) << "passed it";
    EXPECT_GT(widest, 4.0f) << "in the outer lane";
    EXPECT_LT(widest, 6.25f) << "no more than a metre past its centre";
    EXPECT_FLOAT_EQ(run->carDamage->health, 100.0f);
}

TEST_F(Driver, StopsShortOfARoadBlockedInItsDirection) {
    const float blockZ = content::kSpawnZ + 150.0f;
    Place(1.75f, blockZ, 0.0f);
    Place(5.25f, blockZ, 0.0f);
    float closest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        Tick(1, kStep);
        closest = std::max(closest, CarZ());
    }
    EXPECT_GT(closest, blockZ - 60.0f) << "it drove up to the block";
    EXPECT_LT(closest, blockZ - 4.0f) << "and never into it";
    EXPECT_FLOAT_EQ(run->carDamage->health, 100.0f);
    // With no way out it waits there, rather than backing off and turning round.
    EXPECT_GT(run->carRigidbody->transform().Forward().z, 0.95f);
    EXPECT_GT(CarZ(), blockZ - 30.0f);
}

// Crashed nose to a standing van, it backs off as far as it needs to steer past the van, pulls out
// and drives on: never grinding back along the barrier, never into the van again. The first case
// is a crash on the one-way road where it once crept backwards along the barrier for minutes.
TEST_F(Driver, BacksOffFromAWreckAsFarAsItNeedsAndPullsOutPastIt) {
    struct Case {
        const char* name;
        int scene;
        float carX;
        float wreckX;
        float gap;  // bumper to bumper
    };
    constexpr float kVanHalfLength = 2.65f;
    for (const Case& c :
         {Case{"by the barrier, the van across two lanes", kOneWayScene, -5.4f, -3.7f, 0.3f},
          Case{"square in the outer lane", kScene, 5.25f, 5.25f, 0.5f},
          Case{"square in the inner lane", kScene, 1.75f, 1.75f, 0.5f}}) {
        SCOPED_TRACE(c.name);
        Start(c.scene);
        ASSERT_TRUE(run && run->carRigidbody);
        engine::Rigidbody& car = *run->carRigidbody;
        const float startZ = 60.0f;
        car.transform().SetPosition(Vector3(c.carX, 0.05f, startZ));
        car.SetVelocity(Vector3(0.0f));
        const float wreckZ = startZ + 2.3f + c.gap + kVanHalfLength;
        KX_TrafficCar* wreck = Place(c.wreckX, wreckZ, 0.0f, 2);
        Tick(1, kStep);
        const float health = run->carDamage->health;
        float rearmost = CarZ();
        float backing = 0.0f;
        float wreckMoved = 0.0f;
        for (int i = 0; i < 2000 && CarZ() < wreckZ + 40.0f && !run->isGameOver; ++i) {
            Tick(1, kStep);
            rearmost = std::min(rearmost, CarZ());
            if (car.velocity().z < -0.3f) backing += kStep;
            // Once passed, the pool may place the van again far ahead.
            if (CarZ() < wreckZ + 10.0f)
                wreckMoved =
                    std::max(wreckMoved, std::abs(wreck->transform().Position().z - wreckZ));
        }
        EXPECT_GT(CarZ(), wreckZ + 40.0f) << "it got past the van";
        EXPECT_GT(rearmost, startZ - 15.0f) << "backing off no further than it needs";
        EXPECT_LT(backing, 8.0f) << "seconds driving backwards";
        EXPECT_GE(run->carDamage->health, health - 2.0f) << "a scrape at most";
        EXPECT_LT(wreckMoved, 0.5f) << "never shoving the van";
        if (c.scene == kScene) {
            EXPECT_GT(car.transform().Position().x, 0.0f) << "never into the oncoming lanes";
        }
    }
}

// Whole five-minute runs with traffic, where it once crashed and then crept backwards for the rest
// of the run, backing off and stalling by turns: now it drives on, and never backs up for long.
TEST_F(Driver, DrivesOnAfterItsCrashesOverWholeRuns) {
    struct Case {
        int scene;
        std::uint32_t seed;
    };
    for (const Case& c :
         {Case{content::kHighwayDayScene, 11}, Case{content::kHighwayDayScene, 24}}) {
        SCOPED_TRACE(::testing::Message() << "scene " << c.scene << " seed " << c.seed);
        Start(c.scene, c.seed);
        ASSERT_TRUE(run && run->carRigidbody);
        float backing = 0.0f;
        float longestBacking = 0.0f;
        for (int i = 0; i < static_cast<int>(300.0f / kStep) && !run->isGameOver; ++i) {
            Tick(1, kStep);
            backing = run->carRigidbody->velocity().z < -0.3f ? backing + kStep : 0.0f;
            longestBacking = std::max(longestBacking, backing);
        }
        EXPECT_GT(run->totalDistance, 3.0f) << "km";
        EXPECT_LT(longestBacking, 8.0f) << "seconds backing up in one go";
    }
}

}  // namespace
