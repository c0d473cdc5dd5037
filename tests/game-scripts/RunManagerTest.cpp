#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Catalogue.h"
#include "content/Maps.h"
#include "content/RunScene.h"
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleCustomization.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/PausePanel.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::LogLevel;

TEST(Score, TermsAreDividedFirstAndRoundedHalfToEven) {
    // 1 km alone is 12.336.
    EXPECT_EQ(GameManager::RoundScore(GameManager::ScoreSum(1.0f, 0, 0.0f)), 12);
    EXPECT_EQ(GameManager::RoundScore(2.5f), 2);
    EXPECT_EQ(GameManager::RoundScore(3.5f), 4);
    // 12 near misses are 151, 62 s above 120 km/h are 520.
    EXPECT_FLOAT_EQ(GameManager::ScoreSum(0.0f, 12, 62.0f), 671.0f);
}

class CarDamageTest : public testing_support::VehicleFixture {};

TEST_F(CarDamageTest, ContactCostByImpactSpeedAtTheDefaults) {
    struct Case {
        float kmh;
        float healthAfter;
    };
    for (const Case& c : std::vector<Case>{
             {9.9f, 100.0f}, {10.0f, 100.0f}, {105.0f, 50.0f}, {200.0f, 0.0f}, {300.0f, 0.0f}}) {
        SCOPED_TRACE(c.kmh);
        auto* damage = engine::SceneObject::Create("Car")->AddComponent<CarDamage>();
        engine::Contact contact;
        // Any direction: only the relative speed counts.
        contact.relativeVelocity = engine::Vector3(0.6f, 0.0f, -0.8f) * (c.kmh / 3.6f);
        damage->OnContactBegin(contact);
        EXPECT_NEAR(damage->health, c.healthAfter, 1e-3f);
    }
    EXPECT_FLOAT_EQ(GameManager::DamageFor(80.0f, 80.0f, 80.0f, 100.0f), 0.0f) << "min = max";
    auto* damage = engine::SceneObject::Create("Car")->AddComponent<CarDamage>();
    damage->ApplyDamage(-50.0f);
    EXPECT_FLOAT_EQ(damage->health, 100.0f);
    damage->ApplyDamage(250.0f);
    EXPECT_FLOAT_EQ(damage->health, 0.0f);
}

// A run scene of the content, as the map selection loads it.
class RunScene : public testing_support::VehicleFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        VehicleFixture::TearDown();
    }
    GameManager* Start(int scene = content::kHighwayDayScene) {
        rt().LoadScene(scene);
        Tick(2, kStep);
        return GameManager::Existing();
    }
};

TEST_F(RunScene, SpawnsTheSelectedCarFacingForwardAndSetsTheCamera) {
    GameManager* run = Start();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->carRigidbody);
    const engine::Transform& car = run->carRigidbody->transform();
    EXPECT_NEAR(car.Position().z, content::kSpawnZ, 0.5f);
    EXPECT_GT(car.Forward().z, 0.99f);
    EXPECT_EQ(car.Parent(), run->spawnPoint.Get());
    EXPECT_TRUE(run->carDamage);
    EXPECT_EQ(run->carDamage->object().GetComponent<engine::Rigidbody>(), run->carRigidbody.Get());
    EXPECT_FLOAT_EQ(run->healthSlider->MaxValue(), 100.0f);
    EXPECT_EQ(run->healthText->text, "100%");
    EXPECT_EQ(run->scoreText->text, "SCORE: 0");
}

TEST_F(RunScene, ForwardMovementCountsEveryTimeAndHighSpeedNeedsMoreThan120) {
    GameManager* run = Start();
    ASSERT_TRUE(run && run->carRigidbody);
    // The counting itself, without the car's own motion in between.
    run->lastPositionZ = 1000.0f;
    run->carRigidbody->object().SetActive(false);
    const float before = run->totalDistance;
    auto* stand = engine::SceneObject::Create("Stand");
    auto* body = stand->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    run->carRigidbody = body;
    for (float z : {950.0f, 1000.0f}) {
        stand->transform().SetPosition(engine::Vector3(0.0f, 50.0f, z));
        Tick(1, kStep);
    }
    EXPECT_NEAR(run->totalDistance - before, 0.05f, 1e-4f) << "50 m back and forth again";

    const float time = run->highSpeedTime;
    body->SetVelocity(engine::Vector3(0.0f, 0.0f, 119.9f / 3.6f));
    Tick(1, kStep);
    EXPECT_FLOAT_EQ(run->highSpeedTime, time) << "not above 120 km/h";
    body->SetVelocity(engine::Vector3(0.0f, 0.0f, 120.1f / 3.6f));
    Tick(1, kStep);
    EXPECT_FLOAT_EQ(run->highSpeedTime, time + kStep);
}

TEST_F(RunScene, GameOverPaysTheEarningsOnceAndSlowsTime) {
    GameManager* run = Start();
    ASSERT_NE(run, nullptr);
    SaveManager* save = SaveManager::Instance();
    const float money = save->PlayerProgression.money;
    const float xp = save->PlayerProgression.xp;
    run->totalDistance = 0.0f;
    run->nearMisses = 0;
    // 125 of earnings from time above 120 km/h alone.
    run->highSpeedTime = 125.0f * 62.0f / 520.0f;
    run->score = 7;
    run->EndGame();

    EXPECT_TRUE(run->isGameOver);
    EXPECT_TRUE(run->gameOverPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.26f);
    EXPECT_FLOAT_EQ(run->GetMoney(), 125.0f);
    EXPECT_EQ(run->finalMoneyText->text, "TOTAL: $125");
    EXPECT_EQ(run->finalScore->text, "SCORE: 7");
    EXPECT_EQ(run->finalDistance->text, "DISTANCE: 0.00 km");
    EXPECT_FLOAT_EQ(save->PlayerProgression.money, money + 125.0f);
    EXPECT_FLOAT_EQ(save->PlayerProgression.xp, xp + 12.5f);
    const auto stored = engine::SaveStore::Load("Progression", SaveManager::Progression{});
    EXPECT_FLOAT_EQ(stored.money, money + 125.0f);
    EXPECT_FLOAT_EQ(stored.xp, xp + 12.5f);

    run->EndGame();
    Tick(5, kStep);
    EXPECT_FLOAT_EQ(save->PlayerProgression.money, money + 125.0f) << "paid once";
}

TEST_F(RunScene, GameOverCapsTheMoneyWhereAFloatStillCountsWholeUnits) {
    GameManager* run = Start();
    ASSERT_NE(run, nullptr);
    SaveManager* save = SaveManager::Instance();
    save->PlayerProgression.money = SaveManager::kMaxMoney - 5.0f;
    run->totalDistance = 1.0f;  // earns 12
    run->EndGame();
    EXPECT_FLOAT_EQ(run->GetMoney(), 12.0f);
    EXPECT_EQ(save->PlayerProgression.money, SaveManager::kMaxMoney);
    EXPECT_EQ(engine::SaveStore::Load("Progression", SaveManager::Progression{}).money,
              SaveManager::kMaxMoney);
    EXPECT_EQ(log.CountContaining("would take the money past 16777216"), 1);
}

TEST_F(RunScene, TheFrameHealthEndsUsesTheTotalsFromBeforeIt) {
    GameManager* run = Start();
    ASSERT_TRUE(run && run->carDamage);
    run->totalDistance = 1.0f;
    run->UpdateScore();
    run->lastPositionZ -= 100.0f;  // this frame would add 0.1 km
    run->carDamage->health = 0.0f;
    Tick(1, kStep);
    EXPECT_TRUE(run->isGameOver);
    EXPECT_FLOAT_EQ(run->GetMoney(), 12.0f);
    EXPECT_EQ(run->finalScore->text, "SCORE: 12");
    EXPECT_GT(run->totalDistance, 1.09f);
    EXPECT_EQ(run->healthText->text, "0%") << "the HUD refreshed once more";
    EXPECT_EQ(run->scoreText->text, "SCORE: " + std::to_string(run->GetScore()));
    const float distance = run->totalDistance;
    Tick(3, kStep);
    EXPECT_FLOAT_EQ(run->totalDistance, distance) << "the run has stopped counting";
}

TEST_F(RunScene, ASelectionNoRecordCarriesDrivesTheFirstOwnedCarAndRepairsIt) {
    // A hand-edited save: vehicle 1 owned, vehicle 2 selected.
    SaveManager::VehicleInfo owned;
    owned.index = 1;
    owned.Pathf = "Vehicles/SportCoupe";
    SaveManager::Progression progression;
    progression.selectedVehicle = 2;
    engine::SaveStore::Batch()
        .Put("Progression", progression)
        .Put("Vehicles", std::vector<SaveManager::VehicleInfo>{owned})
        .Commit();

    GameManager* run = Start();
    ASSERT_TRUE(run && run->carRigidbody);
    const Vehicle* vehicle = run->carRigidbody->object().GetComponentInChildren<Vehicle>(true);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->VehicleInfo->index, 1);
    EXPECT_EQ(SaveManager::Instance()->PlayerProgression.selectedVehicle, 1);
    EXPECT_EQ(engine::SaveStore::Load("Progression", SaveManager::Progression{}).selectedVehicle,
              1);
    EXPECT_TRUE(log.CountContaining("selected id 2") > 0);
}

TEST_F(RunScene, WithNothingOwnedTheRunSaysSoAndGoesBackToTheMenu) {
    // An empty catalogue leaves a first start with nothing to own.
    engine::Resources::Load<VehicleCustomization>(content::kVehicleCustomizationName)
        ->Vehicles.clear();
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No owned vehicle to drive; back to the menu."));
    EXPECT_TRUE(engine::FindObjectsOfType<Vehicle>(true).empty()) << "nothing spawned";
    EXPECT_EQ(rt().ActiveScene().BuildIndex(), content::kMenuScene);
}

TEST_F(RunScene, ACarThatDidNotBecomeThePlayersIsStillTheRunsCar) {
    const content::RunSceneSheet& sheet = content::RunScenes().front();
    rt().RegisterScene(90, "NoPlayerRegistration", [&sheet] {
        content::BuildRunScene(sheet);
        engine::FindObjectOfType<VELK_SceneManager>()->registerLastVehicleAsPlayer = false;
    });
    rt().LoadScene(90);
    Tick(2, kStep);
    GameManager* run = GameManager::Existing();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(VELK_SceneManager::Existing()->activePlayerVehicle);
    ASSERT_TRUE(run->carRigidbody);
    EXPECT_EQ(run->carRigidbody->object().Name().find("Vehicles"), std::string::npos);
    EXPECT_TRUE(run->carRigidbody->object().GetComponent<VELK_CarController>());
    EXPECT_TRUE(run->carDamage);
}

TEST_F(RunScene, PauseRunsAtATenthAndItsButtonsLeaveAtFullSpeed) {
    GameManager* run = Start();
    ASSERT_NE(run, nullptr);
    engine::SceneObject* panel = nullptr;
    for (auto* p : engine::FindObjectsOfType<PausePanel>(true)) panel = &p->object();
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    panel->GetComponent<PausePanel>()->OnResume();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    run->EndGame();
    run->resetButton->Click();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Tick(2, kStep);
    EXPECT_EQ(rt().ActiveScene().BuildIndex(), content::kHighwayDayScene);
    EXPECT_FALSE(GameManager::Existing()->isGameOver) << "a fresh run";
    GameManager::Existing()->EndGame();
    GameManager::Existing()->backToMenuButton->Click();
    Tick(1, kStep);
    EXPECT_EQ(rt().ActiveScene().BuildIndex(), content::kMenuScene);
}

}  // namespace
