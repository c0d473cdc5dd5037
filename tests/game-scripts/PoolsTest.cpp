#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Layers.h"
#include "content/TrafficCars.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"
#include "game-scripts/run/RoadPooler.h"
#include "game-scripts/run/TrafficPooler.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class Pools : public testing_support::VehicleFixture {
protected:
    // A run manager that only holds the scene's settings: disabled, so no run starts.
    GameManager* Settings(GameManager::Mode mode) {
        auto* run = SceneObject::Create("GameManager")->AddComponent<GameManager>();
        run->SetEnabled(false);
        run->mode = mode;
        run->trafficCarsLayer = content::LayerMask(content::kTrafficLayer);
        return run;
    }

    engine::Transform* At(const std::string& name, Vector3 position) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        return &object->transform();
    }
};

TEST_F(Pools, RoadSegmentMovesOnlyWhenThePlayerIsStrictlyPastTheThreshold) {
    engine::Transform* player = At("Player", Vector3(0.0f));
    auto* road = SceneObject::Create("RoadPooler")->AddComponent<RoadPooler>();
    road->player = player;
    for (int i = 0; i < 2; ++i)
        road->roads.emplace_back(At("Road_" + std::to_string(i), Vector3(3, 1, i * 100.0f)));
    Tick();

    player->SetPosition(Vector3(0, 0, 120.0f));
    Tick();
    EXPECT_FLOAT_EQ(road->roads[0]->Position().z, 0.0f) << "exactly at 1.2 lengths";
    player->SetPosition(Vector3(0, 0, 120.01f));
    Tick();
    EXPECT_EQ(road->roads[0]->Position(), Vector3(3, 1, 200.0f));
    EXPECT_EQ(road->nextRoadIndex, 1);
    player->SetPosition(Vector3(0, 0, 220.01f));
    Tick();
    EXPECT_FLOAT_EQ(road->roads[1]->Position().z, 300.0f);
    EXPECT_EQ(road->nextRoadIndex, 0);
}

TEST_F(Pools, WithMoreSegmentsTheRecycledOneGoesInFrontOfAll) {
    engine::Transform* player = At("Player", Vector3(0.0f));
    auto* road = SceneObject::Create("RoadPooler")->AddComponent<RoadPooler>();
    road->player = player;
    for (int i = 0; i < 4; ++i)
        road->roads.emplace_back(At("Road_" + std::to_string(i), Vector3(0, 0, i * 100.0f)));
    for (float z = 0.0f; z < 1000.0f; z += 10.0f) {
        player->SetPosition(Vector3(0, 0, z));
        Tick();
    }
    std::vector<float> starts;
    for (auto& segment : road->roads) starts.push_back(segment->Position().z);
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_FLOAT_EQ(starts[i] - starts[i - 1], 100.0f) << "end to end";
    EXPECT_LT(starts.front(), 1000.0f);
    EXPECT_GT(starts.back() + 100.0f, 1100.0f) << "ahead of the player";
}

TEST_F(Pools, TrafficWindowKeepsAndReplacesByTheCameraDistance) {
    Settings(GameManager::Mode::OneWay);
    auto* pool = SceneObject::Create("TrafficPooler")->AddComponent<TrafficPooler>();
    for (float x : {-1.75f, 1.75f}) pool->lines.emplace_back(At("Lane", Vector3(x, 0, 0)));
    pool->reference = At("Camera", Vector3(0, 5, 1000.0f));
    pool->trafficCars.push_back(
        {engine::Resources::Load<engine::Template>(content::kTrafficCarPaths[0]), 3});
    pool->trafficCars.push_back(
        {engine::Resources::Load<engine::Template>(content::kTrafficCarPaths[1]), 0});
    pool->trafficCars.push_back(
        {engine::Resources::Load<engine::Template>(content::kTrafficCarPaths[2]), 1});
    pool->CreateTraffic();
    ASSERT_EQ(pool->_trafficCars.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(pool->_trafficCars[i]->object().ActiveSelf());
        EXPECT_EQ(pool->_trafficCars[i]->object().Name().find("Traffic_Van") == 0, i == 3);
    }

    struct Case {
        float z;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {985.0f, false}, {984.9f, true}, {1325.0f, false}, {1325.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        KX_TrafficCar& car = *pool->_trafficCars[0];
        car.transform().SetPosition(Vector3(7.0f, 0.4f, c.z));
        pool->AnimateTraffic();
        const Vector3 p = car.transform().Position();
        EXPECT_EQ(p.z != c.z, c.replaced);
        if (!c.replaced) continue;
        EXPECT_TRUE(car.object().ActiveSelf());
        EXPECT_GE(p.z, 1100.0f);
        EXPECT_LE(p.z, 1299.0f);
        EXPECT_EQ(p.z, std::floor(p.z)) << "a whole number ahead";
        EXPECT_FLOAT_EQ(p.y, 0.4f);
        EXPECT_FLOAT_EQ(p.x, pool->lines[car.currentLine]->Position().x);
        EXPECT_LT(engine::QuaternionAngle(car.transform().Rotation(), engine::IdentityRotation()),
                  0.01f);
    }
}

TEST_F(Pools, ReplacedCarFacesByTheRunsMode) {
    struct Case {
        GameManager::Mode mode;
        float laneX;
        float forwardZ;
    };
    const std::vector<Case> cases = {{GameManager::Mode::TwoWay, 0.0f, -1.0f},
                                     {GameManager::Mode::TwoWay, 3.5f, 1.0f},
                                     {GameManager::Mode::OneWay, -3.5f, 1.0f},
                                     {GameManager::Mode::FreeRoam, 3.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laneX);
        GameManager* run = Settings(c.mode);
        auto* pool = SceneObject::Create("TrafficPooler")->AddComponent<TrafficPooler>();
        pool->lines.emplace_back(At("Lane", Vector3(c.laneX, 0, 0)));
        pool->reference = At("Camera", Vector3(0.0f));
        pool->trafficCars.push_back(
            {engine::Resources::Load<engine::Template>(content::kTrafficCarPaths[0]), 1});
        pool->CreateTraffic();
        KX_TrafficCar& car = *pool->_trafficCars[0];
        // Turned sideways: only free roam keeps it.
        car.transform().SetRotation(engine::Euler(Vector3(0, 90, 0)));
        pool->ReAlignTraffic(car);
        EXPECT_NEAR(car.transform().Forward().z, c.forwardZ, 1e-4f);
        EXPECT_EQ(car.currentLine, 0);
        engine::Destroy(&pool->object());
        engine::Destroy(&run->object());
        engine::Destroy(&car.object());
        Tick();
    }
}

}  // namespace
