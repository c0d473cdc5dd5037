#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Layers.h"
#include "content/TrafficCars.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"
#include "game-scripts/run/TrafficPooler.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

class TrafficCar : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
    }
    // The scene's settings without a run.
    GameManager* Settings(GameManager::Mode mode = GameManager::Mode::OneWay,
                          GameManager::DayOrNight light = GameManager::DayOrNight::Day) {
        auto* run = SceneObject::Create("GameManager")->AddComponent<GameManager>();
        run->SetEnabled(false);
        run->mode = mode;
        run->dayOrNight = light;
        run->trafficCarsLayer = content::LayerMask(content::kTrafficLayer);
        return run;
    }
    TrafficPooler* Lanes(std::vector<float> xs) {
        auto* pool = SceneObject::Create("TrafficPooler")->AddComponent<TrafficPooler>();
        for (float x : xs) {
            SceneObject* marker = SceneObject::Create("Lane");
            marker->transform().SetPosition(Vector3(x, 0, 0));
            pool->lines.emplace_back(&marker->transform());
        }
        return pool;
    }
    KX_TrafficCar* Car(Vector3 position, std::string_view path = content::kTrafficCarPaths[1]) {
        SceneObject* car = engine::Instantiate(*engine::Resources::Load<engine::Template>(path));
        car->transform().SetPosition(position);
        return car->GetComponent<KX_TrafficCar>();
    }
};

TEST(TrafficCarSpeed, AimsAtASpeedByTheGapAhead) {
    struct Case {
        float gap;
        float speed;
    };
    for (const Case& c : std::vector<Case>{{50.0f, 16.0f},
                                           {30.0f, 8.0f},
                                           {10.0f, 0.0f},
                                           {4.0f, 0.0f},
                                           {60.0f, 20.0f},
                                           {200.0f, 20.0f}}) {
        SCOPED_TRACE(c.gap);
        EXPECT_FLOAT_EQ(KX_TrafficCar::DesiredSpeedFor(c.gap, 20.0f), c.speed);
    }
}

TEST_F(TrafficCar, BuildsItsGapVolumeAndTakesTheTrafficLayers) {
    Settings();
    KX_TrafficCar* car = Car(Vector3(0.0f));
    ASSERT_TRUE(car->triggerCollider);
    const engine::BoxCollider& body = *car->bodyCollider;
    const engine::BoxCollider& volume = *car->triggerCollider;
    EXPECT_TRUE(volume.isTrigger());
    EXPECT_EQ(volume.object().Name(), "TriggerVolume");
    EXPECT_EQ(volume.size(), Vector3(1.5f * body.size().x, body.size().y, 4.0f * body.size().z));
    EXPECT_EQ(volume.center(),
              Vector3(body.center().x, 0.0f, body.center().z + 1.5f * body.size().z));
    // Centred on the body box, one and a half lengths ahead of it.
    const Vector3 volumeCentre = volume.bounds().center;
    EXPECT_NEAR(volumeCentre.y, body.bounds().center.y, 1e-3f);
    EXPECT_NEAR(volumeCentre.z, body.bounds().center.z + 1.5f * body.size().z, 1e-3f);
    EXPECT_EQ(car->object().Layer(), content::kTrafficLayer);
    EXPECT_EQ(car->wheelModels[0]->object().Layer(), content::kTrafficLayer);
    EXPECT_EQ(volume.object().Layer(), content::kTrafficCarVolumeLayer);
    EXPECT_FALSE(engine::Physics::LayersCollide(content::kTrafficLayer, content::kRoadLayer));
    EXPECT_FLOAT_EQ(car->distance, 50.0f);
    EXPECT_EQ(car->headLights[0]->cullingMask, 0u);
    EXPECT_EQ(car->headLights[0]->renderMode, engine::LightRenderMode::ForceVertex);
}

TEST_F(TrafficCar, AGapVolumeMeasuresABodyBoxOnAChildObject) {
    // The box wakes in the same batch as the car, after the car has measured it.
    Settings();
    rt().BeginBatch();
    SceneObject* root = SceneObject::Create("ChildBoxCar");
    root->AddComponent<engine::Rigidbody>();
    auto* car = root->AddComponent<KX_TrafficCar>();
    SceneObject* body = SceneObject::Create("Body");
    body->transform().SetParent(&root->transform(), false);
    body->transform().SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
    auto* box = body->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(1.8f, 1.5f, 4.2f));
    box->SetCenter(Vector3(0.0f, 0.55f, 0.0f));
    root->transform().SetPosition(Vector3(3.0f, 0.0f, 10.0f));
    rt().EndBatch();
    ASSERT_TRUE(car->triggerCollider);
    EXPECT_LT(
        glm::distance(car->triggerCollider->transform().Position(), Vector3(3.0f, 0.75f, 10.0f)),
        1e-4f);
}

TEST_F(TrafficCar, ABadLayerSettingIsReportedAndLeavesTheLayersAlone) {
    struct Case {
        std::uint32_t mask;
        bool volumeLayerDefined;
        int carLayer;
        int volumeLayer;
    };
    const std::vector<Case> cases = {{0b110u << 11, true, 0, content::kTrafficCarVolumeLayer},
                                     {0u, true, 0, content::kTrafficCarVolumeLayer},
                                     {content::LayerMask(content::kTrafficLayer), false,
                                      content::kTrafficLayer, content::kTrafficLayer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        content::DefineLayers();
        if (!c.volumeLayerDefined)
            engine::Physics::SetLayerName(content::kTrafficCarVolumeLayer, "");
        log.Clear();
        GameManager* run = Settings();
        run->trafficCarsLayer = c.mask;
        KX_TrafficCar* car = Car(Vector3(0.0f));
        EXPECT_EQ(car->object().Layer(), c.carLayer);
        EXPECT_EQ(car->triggerCollider->object().Layer(), c.volumeLayer);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        engine::Destroy(&car->object());
        engine::Destroy(&run->object());
        Tick();
    }
}

TEST_F(TrafficCar, TheGapToTheCarAheadHoldsUntilTheFourSecondTick) {
    Settings();
    Lanes({1.75f});
    KX_TrafficCar* follower = Car(Vector3(1.75f, 0.0f, 0.0f));
    KX_TrafficCar* leader = Car(Vector3(1.75f, 0.0f, 15.0f));
    Tick(4, kStep);
    EXPECT_NEAR(follower->distance, 15.0f, 1.0f);
    EXPECT_LT(follower->desiredSpeed, 2.0f) << "aims low so close behind";
    EXPECT_TRUE(follower->brakingOn);
    const float gap = follower->distance;
    leader->transform().SetPosition(Vector3(1.75f, 0.0f, 500.0f));
    Tick(10, kStep);
    EXPECT_FLOAT_EQ(follower->distance, gap) << "the last gap holds";
    RunFor(4.0f, kStep);
    EXPECT_FLOAT_EQ(follower->distance, 50.0f);
}

TEST_F(TrafficCar, AHitCountsOnlyAfterHalfASecondOfPlacement) {
    Settings();
    Lanes({1.75f});
    KX_TrafficCar* car = Car(Vector3(1.75f, 0.0f, 0.0f));
    Tick(1, kStep);
    struct Case {
        float sincePlacement;
        bool immobilized;
    };
    for (const Case& c : std::vector<Case>{{0.4f, false}, {0.5f, true}}) {
        SCOPED_TRACE(c.sincePlacement);
        car->OnReAligned();
        car->spawnProtection = c.sincePlacement;
        car->OnContactBegin(engine::Contact{});
        EXPECT_EQ(car->immobilized, c.immobilized);
        EXPECT_EQ(car->signalsOn == KX_TrafficCar::SignalsOn::All, c.immobilized);
    }
    // Immobilized: it coasts to a stop and blinks all four.
    RunFor(6.0f, kStep);
    EXPECT_LT(glm::length(car->rigid->velocity()), 0.5f);
    car->OnReAligned();
    EXPECT_FALSE(car->immobilized);
    EXPECT_GE(car->maximumSpeed, car->_maximumSpeed);
    EXPECT_LE(car->maximumSpeed, 1.5f * car->_maximumSpeed);
}

TEST_F(TrafficCar, BrakeLampsGlowAtNightAndGoDarkByDay) {
    struct Case {
        GameManager::DayOrNight light;
        float brake;
        float head;
    };
    for (const Case& c : std::vector<Case>{{GameManager::DayOrNight::Day, 0.0f, 0.0f},
                                           {GameManager::DayOrNight::Night, 0.3f, 1.0f},
                                           {GameManager::DayOrNight::Rainy, 0.3f, 1.0f}}) {
        GameManager* run = Settings(GameManager::Mode::OneWay, c.light);
        TrafficPooler* pool = Lanes({0.0f});
        KX_TrafficCar* car = Car(Vector3(0.0f));
        RunFor(2.0f, kStep);
        ASSERT_FALSE(car->brakingOn);
        EXPECT_NEAR(car->brakeLights[0]->intensity, c.brake, 1e-3f);
        EXPECT_NEAR(car->headLights[0]->intensity, c.head, 1e-3f);
        for (SceneObject* o : {&car->object(), &run->object(), &pool->object()}) engine::Destroy(o);
        Tick();
    }
}

TEST_F(TrafficCar, LaneChangesSignalAndEndOnTheNextLane) {
    Settings();
    Lanes({1.75f, 5.25f});
    KX_TrafficCar* car = Car(Vector3(5.25f, 0.0f, 0.0f));
    Tick(1, kStep);
    // Only the changes the test asks for.
    car->CancelInvoke("ChangeLines");
    car->currentLine = 1;
    car->changingLines = KX_TrafficCar::ChangingLines::Right;
    Tick(1, kStep);
    EXPECT_EQ(car->changingLines, KX_TrafficCar::ChangingLines::Straight) << "no lane to the right";
    EXPECT_EQ(car->signalsOn, KX_TrafficCar::SignalsOn::Off);

    car->changingLines = KX_TrafficCar::ChangingLines::Left;
    Tick(1, kStep);
    EXPECT_EQ(car->signalsOn, KX_TrafficCar::SignalsOn::Left);
    RunFor(10.0f, kStep);
    EXPECT_EQ(car->currentLine, 0);
    EXPECT_EQ(car->changingLines, KX_TrafficCar::ChangingLines::Straight);
    EXPECT_LT(car->transform().Position().x, 1.75f + 0.5f + 0.01f);
}

TEST_F(TrafficCar, OnATwoWayRoadItNeitherTurnsNorChangesLane) {
    Settings(GameManager::Mode::TwoWay);
    Lanes({-1.75f, 1.75f});
    KX_TrafficCar* car = Car(Vector3(-1.75f, 0.0f, 0.0f));
    car->transform().SetRotation(engine::Euler(Vector3(0, 180, 0)));
    car->changingLines = KX_TrafficCar::ChangingLines::Right;
    RunFor(3.0f, kStep);
    EXPECT_NEAR(car->transform().Forward().z, -1.0f, 1e-4f);
    EXPECT_LT(car->rigid->velocity().z, -5.0f) << "it drives its own way";
    EXPECT_NEAR(car->transform().Position().x, -1.75f, 1e-3f);
    EXPECT_EQ(car->signalsOn, KX_TrafficCar::SignalsOn::Off);
}

TEST_F(TrafficCar, WheelsShareOneAngleThatAdvancesOncePerWheel) {
    Settings();
    Lanes({0.0f});
    KX_TrafficCar* car = Car(Vector3(0.0f));
    RunFor(1.0f, kStep);
    const float before = car->wheelRotation;
    Tick(1, kStep);
    ASSERT_EQ(car->wheelModels.size(), 4u);
    EXPECT_NEAR(car->wheelRotation - before, 4.0f * car->desiredSpeed * 20.0f * kStep, 1e-3f);
}

}  // namespace
