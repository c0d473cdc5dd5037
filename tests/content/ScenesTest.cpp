#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/Maps.h"
#include "content/RunScene.h"
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "game-scripts/Global.h"
#include "game-scripts/MapsContainer.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"
#include "game-scripts/run/RoadPooler.h"
#include "game-scripts/run/TrafficPooler.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

class Scenes : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
};

TEST_F(Scenes, EveryVariantNamesARunSceneOfItsOwn) {
    EXPECT_TRUE(rt().HasScene(content::kMenuSceneName));
    EXPECT_TRUE(rt().HasScene(content::kMapSelectSceneName));
    const auto maps = engine::Resources::Load<MapsContainer>(content::kMapsContainerName);
    ASSERT_NE(maps, nullptr);
    std::set<int> named;
    for (const auto& map : maps->Maps)
        for (const auto& variant : map.Variants) named.insert(variant.Scene);
    std::set<int> built;
    std::set<std::string> modes;
    for (const content::RunSceneSheet& sheet : content::RunScenes()) {
        built.insert(sheet.index);
        modes.insert(std::to_string(static_cast<int>(sheet.mode)) + "/" +
                     std::to_string(static_cast<int>(sheet.dayOrNight)));
    }
    EXPECT_EQ(named, built);
    for (const content::RunSceneSheet& sheet : content::RunScenes())
        EXPECT_TRUE(rt().HasScene(sheet.name));
    EXPECT_EQ(modes.size(), built.size()) << "each variant differs in traffic or light";
}

TEST_F(Scenes, EachRunSceneStartsARunOverTheFirstSegment) {
    for (const content::RunSceneSheet& sheet : content::RunScenes()) {
        SCOPED_TRACE(std::string(sheet.name));
        rt().LoadScene(sheet.index);
        Tick(3, 0.02f);
        ASSERT_EQ(rt().ActiveScene().Roots().front()->Name(), "VELK_SceneManager");
        GameManager* run = GameManager::Existing();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->mode, sheet.mode);
        ASSERT_TRUE(run->carRigidbody);
        EXPECT_EQ(VELK_SceneManager::Existing()->activePlayerVehicle->Rigid(),
                  run->carRigidbody.Get());
        const float z = run->carRigidbody->transform().Position().z;
        EXPECT_GT(z, 0.0f);
        EXPECT_LT(z, content::kRoadLength);
        const TrafficPooler* pool = TrafficPooler::Existing();
        ASSERT_NE(pool, nullptr);
        int expected = 0;
        for (const auto& entry : sheet.traffic) expected += entry.second;
        EXPECT_EQ(static_cast<int>(pool->_trafficCars.size()), expected);
        for (std::size_t i = 1; i < pool->lines.size(); ++i)
            EXPECT_LT(pool->lines[i - 1]->Position().x, pool->lines[i]->Position().x);
        for (const auto& car : pool->_trafficCars) EXPECT_TRUE(car->object().ActiveSelf());
        EXPECT_GE(engine::FindObjectOfType<RoadPooler>()->roads.size(), 2u);
    }
}

TEST_F(Scenes, ATrafficCarOnANewSegmentKeepsDriving) {
    rt().LoadScene(content::kHighwayDayScene);
    Tick(3, 0.02f);
    const RoadPooler* road = engine::FindObjectOfType<RoadPooler>();
    KX_TrafficCar* car = TrafficPooler::Existing()->_trafficCars.front().Get();
    // Sunk into the surface and touching a barrier, as a recycled segment can put it.
    engine::Transform& segment = *road->roads[1];
    car->transform().SetPosition(segment.Position() + engine::Vector3(7.5f, -0.3f, 50.0f));
    car->OnReAligned();
    for (int i = 0; i < 100; ++i) {
        // Keep it in the window whatever the player's car does.
        car->spawnProtection = 1.0f;
        Tick(1, 0.02f);
    }
    EXPECT_FALSE(car->immobilized);
    EXPECT_GT(car->rigid->velocity().z, 5.0f);
    EXPECT_FALSE(engine::Physics::LayersCollide(content::kTrafficLayer, content::kRoadLayer));
}

}  // namespace

namespace {

// Lane lines between every two neighbouring lane markers and an edge line outside each outer one,
// on every segment; street lamps light only at night and in the rain; rain falls only in the rain.
TEST_F(Scenes, EverySegmentCarriesMarkingsAtItsLanesAndLampsLightOnlyInTheDark) {
    for (const content::RunSceneSheet& sheet : content::RunScenes()) {
        SCOPED_TRACE(std::string(sheet.name));
        rt().LoadScene(sheet.index);
        Tick(3, 0.02f);
        const TrafficPooler* pool = TrafficPooler::Existing();
        ASSERT_TRUE(pool && pool->lines.size() >= 2u);
        std::vector<float> expected;
        const float halfLane = (pool->lines[1]->Position().x - pool->lines[0]->Position().x) * 0.5f;
        expected.push_back(pool->lines.front()->Position().x - halfLane);
        for (std::size_t i = 1; i < pool->lines.size(); ++i)
            expected.push_back((pool->lines[i - 1]->Position().x + pool->lines[i]->Position().x) *
                               0.5f);
        expected.push_back(pool->lines.back()->Position().x + halfLane);

        const bool dark = sheet.dayOrNight != GameManager::DayOrNight::Day;
        for (const auto& road : engine::FindObjectOfType<RoadPooler>()->roads) {
            SCOPED_TRACE(road->object().Name());
            const engine::Transform* markings = road->Find("Roadside");
            ASSERT_NE(markings, nullptr);
            const auto mesh = markings->object().GetComponent<engine::MeshFilter>()->sharedMesh();
            ASSERT_TRUE(mesh);
            // Each line has paint within 25 cm of it, running the segment's whole length.
            for (float x : expected) {
                float nearest = 1e9f, zMin = 1e9f, zMax = -1e9f;
                for (const engine::Vector3& v : mesh->vertices()) {
                    if (std::fabs(v.x - x) > 0.25f) continue;
                    nearest = std::min(nearest, std::fabs(v.x - x));
                    zMin = std::min(zMin, v.z);
                    zMax = std::max(zMax, v.z);
                }
                EXPECT_LT(nearest, 0.25f) << "a line at x " << x;
                EXPECT_LT(zMin, 2.0f);
                EXPECT_GT(zMax, content::kRoadLength - 6.0f);
            }
            int lamps = 0;
            for (const engine::Light* light :
                 road->object().GetComponentsInChildren<engine::Light>())
                lamps += light->intensity > 0.0f ? 1 : 0;
            EXPECT_EQ(lamps > 0, dark);
        }
        const bool rain = sheet.dayOrNight == GameManager::DayOrNight::Rainy;
        bool streaks = false;
        for (engine::SceneObject* root : rt().ActiveScene().Roots())
            streaks = streaks || root->Name() == "Rain";
        EXPECT_EQ(streaks, rain);
    }
}

}  // namespace
