#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/RunScene.h"
#include "content/Scenes.h"
#include "content/TrafficCars.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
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

// A run scene of the two-way road without its own traffic: the test places the cars.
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
        pad = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(pad);
        rt().LoadScene(kScene);
        Tick(2, kStep);
        run = GameManager::Existing();
        ASSERT_TRUE(run && run->carRigidbody);
        run->object().AddComponent<RunDriver>()->input = pad;
    }

    // A traffic car of the pool at a point of a lane, driving at most `speed`, or standing.
    KX_TrafficCar* Place(float x, float z, float speed) {
        engine::SceneObject* object = engine::Instantiate(
            *engine::Resources::Load<engine::Template>(content::kTrafficCarPaths[1]));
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

}  // namespace
