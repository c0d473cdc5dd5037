#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "content/Maps.h"
#include "content/RunScene.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SaveStore.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/RoadPooler.h"
#include "game-scripts/run/RunDriver.h"
#include "tests/support/VehicleFixture.h"

// The run's car never leaves the world: the road's rear end is a wall, and a car that falls below
// the road all the same ends the run.
namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;

class RoadEnds : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
        pad = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(pad);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        VehicleFixture::TearDown();
    }

    GameManager* Start(int scene, std::uint32_t seed = 12345) {
        engine::Time::SetTimeScale(1.0f);
        engine::Random::SetGlobalSeed(seed);
        rt().LoadScene(scene);
        Tick(2, kStep);
        GameManager* run = GameManager::Existing();
        EXPECT_TRUE(run && run->carRigidbody);
        return run;
    }

    // Ticks until game over or `seconds`; the lowest height of the car's body on the way.
    static float LowestOver(GameManager& run, float seconds, const std::function<void()>& frame) {
        float lowest = run.carRigidbody->transform().Position().y;
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !run.isGameOver; ++i) {
            frame();
            lowest = std::min(lowest, run.carRigidbody->transform().Position().y);
        }
        return lowest;
    }

    std::shared_ptr<engine::ScriptedInput> pad;
};

constexpr int kMaps[] = {content::kHighwayDayScene, content::kCoastRoadDayScene};

TEST_F(RoadEnds, HeldInReverseFromTheStartTheCarMeetsTheWall) {
    for (int scene : kMaps) {
        SCOPED_TRACE(scene);
        GameManager* run = Start(scene);
        ASSERT_TRUE(run && run->carRigidbody);
        // S brakes, and on a standing car reverses.
        pad->Press(engine::KeyCode::S);
        float rearmost = run->carRigidbody->transform().Position().z;
        const float lowest = LowestOver(*run, 60.0f, [&] {
            Tick(1, kStep);
            rearmost = std::min(rearmost, run->carRigidbody->transform().Position().z);
        });
        pad->Release(engine::KeyCode::S);
        EXPECT_GT(lowest, -0.5f) << "on the road all along";
        EXPECT_LT(rearmost, 5.0f) << "it did back up to the start";
        EXPECT_GT(rearmost, -1.0f) << "and no further";
        EXPECT_FALSE(run->isGameOver);
        EXPECT_FLOAT_EQ(run->highSpeedTime, 0.0f);
        EXPECT_LT(run->totalDistance, 0.002f) << "settling against the wall at most";
    }
}

// Backing up after driving on, the wall has moved up with the road's rear end.
TEST_F(RoadEnds, TheWallKeepsToTheRearOfTheRecycledRoad) {
    GameManager* run = Start(content::kHighwayDayScene);
    ASSERT_TRUE(run && run->carRigidbody);
    auto* road = engine::FindObjectOfType<RoadPooler>();
    ASSERT_TRUE(road && road->startBarrier);
    engine::Rigidbody& car = *run->carRigidbody;
    for (float z = 100.0f; z <= 1000.0f; z += 50.0f) {
        car.transform().SetPosition(Vector3(content::kSpawnX, 0.3f, z));
        car.SetVelocity(Vector3(0.0f));
        Tick(1, kStep);
        float rear = road->roads[0]->Position().z;
        for (const auto& segment : road->roads) rear = std::min(rear, segment->Position().z);
        EXPECT_FLOAT_EQ(road->startBarrier->Position().z, rear) << z;
        EXPECT_GE(z - rear, std::min(z, content::kRoadKeptBehind * content::kRoadLength)) << z;
    }
}

TEST_F(RoadEnds, ACarBelowTheRoadEndsTheRunWithoutCountingTheFall) {
    GameManager* run = Start(content::kHighwayDayScene);
    ASSERT_TRUE(run && run->carRigidbody);
    SaveManager* save = SaveManager::Existing();
    const float moneyBefore = save->PlayerProgression.money;
    run->totalDistance = 1.0f;  // earns 12
    // Off the side of the road, fast and falling.
    engine::Rigidbody& car = *run->carRigidbody;
    car.transform().SetPosition(Vector3(30.0f, -1.0f, 50.0f));
    car.SetVelocity(Vector3(0.0f, -5.0f, 40.0f));
    const float distance = run->totalDistance;
    for (int i = 0; i < 200 && !run->isGameOver; ++i) Tick(1, kStep);
    ASSERT_TRUE(run->isGameOver);
    EXPECT_EQ(run->gameOverReason, "The car fell off the road.");
    EXPECT_LT(car.transform().Position().y, -run->fallDepth);
    EXPECT_GT(car.transform().Position().y, -run->fallDepth - 3.0f) << "soon after";
    EXPECT_FLOAT_EQ(run->totalDistance, distance) << "a fall is no distance";
    EXPECT_FLOAT_EQ(run->highSpeedTime, 0.0f) << "nor time at speed";
    EXPECT_FLOAT_EQ(run->money, 12.0f);
    EXPECT_FLOAT_EQ(save->PlayerProgression.money, moneyBefore + 12.0f) << "paid as any game over";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.26f);
}

TEST_F(RoadEnds, AWreckSaysSo) {
    GameManager* run = Start(content::kHighwayDayScene);
    ASSERT_TRUE(run && run->carDamage);
    run->carDamage->ApplyDamage(100.0f);
    Tick(1, kStep);
    EXPECT_TRUE(run->isGameOver);
    EXPECT_EQ(run->gameOverReason, "The car is wrecked.");
}

// The built-in driver crashes now and then and backs off or drives on the wrong way round;
// whatever it does, the car stays on the road. On the highway these seeds took it off the rear
// end of the road within five minutes.
TEST_F(RoadEnds, TheBuiltInDriverNeverDropsBelowTheRoad) {
    struct Case {
        int scene;
        std::uint32_t seed;
    };
    for (const Case& c : std::vector<Case>{{content::kHighwayDayScene, 11},
                                           {content::kHighwayDayScene, 14},
                                           {content::kHighwayDayScene, 17},
                                           {content::kCoastRoadDayScene, 3},
                                           {content::kCoastRoadDayScene, 4}}) {
        SCOPED_TRACE(::testing::Message() << "scene " << c.scene << " seed " << c.seed);
        GameManager* run = Start(c.scene, c.seed);
        ASSERT_TRUE(run && run->carRigidbody);
        auto* driver = run->object().AddComponent<RunDriver>();
        driver->input = pad;
        const float lowest = LowestOver(*run, 300.0f, [&] { Tick(1, kStep); });
        EXPECT_GT(lowest, -0.5f);
        EXPECT_NE(run->gameOverReason, "The car fell off the road.");
        engine::Destroy(driver);
        pad->ReleaseAll();
    }
}

}  // namespace
