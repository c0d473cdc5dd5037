#include "game-scripts/run/GameManager.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleSpawner.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/TrafficPooler.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

constexpr float kHighSpeedKmh = 120.0f;
constexpr float kGameOverTimeScale = 0.26f;
constexpr int kMenuScene = 0;
// A car on the road never has its body origin this far below the surface.
constexpr float kBelowRoadMetres = 0.5f;

}  // namespace

void GameManager::DeclareMethods(engine::MethodTable& table) {
    table.Add("UpdateScore", &GameManager::UpdateScore);
    table.Add("EndGame", &GameManager::EndGame);
    table.Add("AddNearMiss", &GameManager::AddNearMiss);
}

float GameManager::ScoreSum(float distanceKm, std::int32_t misses, float highSpeedSeconds) {
    const float a = distanceKm / 3.81f * 47.0f;
    const float b = static_cast<float>(misses) / 12.0f * 151.0f;
    const float c = highSpeedSeconds / 62.0f * 520.0f;
    return (a + b) + c;
}

std::int32_t GameManager::RoundScore(float sum) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(sum)));
}

float GameManager::DamageFor(float kmh, float minSpeed, float maxSpeed, float maxDamage) {
    if (kmh < minSpeed) return 0.0f;
    const float t =
        maxSpeed == minSpeed ? 0.0f : engine::Clamp01((kmh - minSpeed) / (maxSpeed - minSpeed));
    return t * maxDamage;
}

std::shared_ptr<SaveManager::VehicleInfo> GameManager::FindVehicle() {
    SaveManager* save = SaveManager::Instance();
    if (std::shared_ptr<SaveManager::VehicleInfo> selected = save->GetSelectedVehicle())
        return selected;
    // A hand-edited save can select an id that no record carries: drive the first owned car
    // rather than a missing one, and make the selection say so.
    for (const std::shared_ptr<SaveManager::VehicleInfo>& record : save->Vehicles) {
        if (!record) continue;
        engine::LogWarning(
            *this, fmt::format(
                       "No owned vehicle has the selected id {}; driving owned vehicle {} instead.",
                       save->PlayerProgression.selectedVehicle, record->index));
        save->PlayerProgression.selectedVehicle = record->index;
        save->Save();
        return record;
    }
    return nullptr;
}

void GameManager::OnStart() {
    std::shared_ptr<SaveManager::VehicleInfo> record = FindVehicle();
    if (!record) {
        engine::LogError(*this, "No owned vehicle to drive; back to the menu.");
        engine::Runtime::Get().LoadScene(kMenuScene);
        return;
    }
    if (spawnPoint) roadHeight_ = spawnPoint->Position().y;
    SpawnVehicle(record);
    if (carRigidbody) lastPositionZ = carRigidbody->transform().Position().z;
    if (healthSlider) {
        healthSlider->SetMinValue(0.0f);
        healthSlider->SetMaxValue(100.0f);
    }
    if (cam) {
        cam->TPSDistance = 5.8f;
        cam->TPSHeight = 1.8f;
    }
    TrafficPooler::Instance()->Init();
    if (resetButton) resetClicked_ = resetButton->clicked.Subscribe([this] { Restart(); });
    if (backToMenuButton)
        backClicked_ = backToMenuButton->clicked.Subscribe([this] { BackToMenu(); });
}

void GameManager::SpawnVehicle(const std::shared_ptr<SaveManager::VehicleInfo>& info) {
    if (!info) {
        engine::LogError(*this, "VehicleInfo is null.");
        return;
    }
    if (!spawnPoint) {
        engine::LogError(*this, "GameManager has no spawn point; nothing spawned.");
        return;
    }
    Vehicle* spawned = VehicleSpawner::Spawn(info, *spawnPoint);

    VELK_CarController* car = nullptr;
    if (VELK_SceneManager* manager = VELK_SceneManager::Existing())
        car = manager->activePlayerVehicle.Get();
    // Without a scene manager, or with registration of the last vehicle switched off, nothing
    // made the new car the player's: it is still the car this run drives.
    if (!car && spawned) {
        car = spawned->velkVehicleController.Get();
        if (!car) car = spawned->GetComponentInChildren<VELK_CarController>(true);
    }
    carRigidbody = car ? car->Rigid() : nullptr;
    if (!carRigidbody) {
        engine::LogError(*this, "The spawned vehicle has no body to drive.");
        return;
    }
    carDamage = carRigidbody->object().GetComponent<CarDamage>();
    if (!carDamage) carDamage = carRigidbody->object().AddComponent<CarDamage>();
}

void GameManager::OnFrame() {
    if (isGameOver || !carRigidbody) return;
    const engine::Vector3 position = carRigidbody->transform().Position();
    if (carDamage && carDamage->health <= 0.0f) {
        gameOverReason = "The car is wrecked.";
        EndGame();
    } else if (position.y < roadHeight_ - fallDepth) {
        gameOverReason = "The car fell off the road.";
        EndGame();
    }

    // A fall is neither distance nor speed on the road.
    const bool onRoad = !BelowRoad(position.y);
    const float z = position.z;
    if (onRoad && z - lastPositionZ > 0.0f) totalDistance += (z - lastPositionZ) / 1000.0f;
    lastPositionZ = z;

    if (onRoad && glm::length(carRigidbody->velocity()) * 3.6f > kHighSpeedKmh)
        highSpeedTime += engine::Time::DeltaTime();

    UpdateScore();
    RefreshHud();
}

bool GameManager::BelowRoad(float y) const {
    return y < roadHeight_ - kBelowRoadMetres;
}

void GameManager::UpdateScore() {
    score = RoundScore(ScoreSum(totalDistance, nearMisses, highSpeedTime));
}

void GameManager::RefreshHud() {
    if (scoreText) scoreText->text = "SCORE: " + std::to_string(score);
    if (distanceText) distanceText->text = fmt::format("{:.2f}", totalDistance);
    const float health = carDamage ? carDamage->health : 0.0f;
    if (healthSlider) healthSlider->SetValue(health);
    if (healthText) healthText->text = fmt::format("{:.0f}%", health);
}

void GameManager::EndGame() {
    if (isGameOver) return;
    isGameOver = true;
    if (gameOverPanel) gameOverPanel->SetActive(true);
    engine::Time::SetTimeScale(kGameOverTimeScale);
    if (finalDistance) finalDistance->text = fmt::format("DISTANCE: {:.2f} km", totalDistance);
    if (finalScore) finalScore->text = "SCORE: " + std::to_string(score);
    money = static_cast<float>(RoundScore(ScoreSum(totalDistance, nearMisses, highSpeedTime)));
    if (finalMoneyText) finalMoneyText->text = fmt::format("TOTAL: ${:.0f}", money);

    SaveManager* save = SaveManager::Instance();
    save->AddMoney(money);
    save->AddXP(money / 10.0f);
    save->Save();
}

void GameManager::Restart() {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.LoadScene(runtime.ActiveScene().Name());
    engine::Time::SetTimeScale(1.0f);
}

void GameManager::BackToMenu() {
    engine::Runtime::Get().LoadScene(kMenuScene);
    engine::Time::SetTimeScale(1.0f);
}
