#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game-scripts/SaveManager.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class CarDamage;
class VELK_Camera;

// One drive on the endless road: spawns the selected owned vehicle, counts forward distance, time
// above 120 km/h and near misses into the score on the HUD, and at game over shows the result and
// pays the earnings into the save. The traffic reads the scene's mode, light and layer from here.
class GameManager : public VELK_Singleton<GameManager> {
public:
    enum class Mode : std::int32_t { OneWay = 0, TwoWay = 1, FreeRoam = 2 };
    enum class DayOrNight : std::int32_t { Day = 0, Night = 1, Rainy = 2 };

    Mode mode = Mode::OneWay;
    DayOrNight dayOrNight = DayOrNight::Day;
    // Exactly one bit: the traffic cars' physics layer.
    std::uint32_t trafficCarsLayer = 0;

    // Score and distance labels may be absent.
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::SceneObject> gameOverPanel;
    engine::Ref<engine::Text> finalScore;
    engine::Ref<engine::Text> finalDistance;
    engine::Ref<engine::Text> finalMoneyText;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::Button> backToMenuButton;
    engine::Ref<VELK_Camera> cam;
    engine::Ref<engine::Transform> spawnPoint;

    // km/h below which a contact costs nothing, and at and above which it costs maxDamagePerHit.
    float minImpactSpeed = 10.0f;
    float maxImpactSpeed = 200.0f;
    float maxDamagePerHit = 100.0f;
    // Metres below the road at which a car has fallen off for good and the run is over. The road
    // is the spawn point's height; a car below it has left the road, and nothing it does there
    // counts as distance or time at high speed.
    float fallDepth = 5.0f;

    engine::Ref<engine::Rigidbody> carRigidbody;
    engine::Ref<::CarDamage> carDamage;
    // Kilometres.
    float totalDistance = 0.0f;
    std::int32_t nearMisses = 0;
    // Seconds above 120 km/h.
    float highSpeedTime = 0.0f;
    float lastPositionZ = 0.0f;
    bool isGameOver = false;
    std::int32_t score = 0;
    // Earnings, set at game over.
    float money = 0.0f;
    // Why the run ended, for the text run; empty until then, and when it was ended from outside.
    std::string gameOverReason;

    void SpawnVehicle(const std::shared_ptr<SaveManager::VehicleInfo>& info);
    void UpdateScore();
    void EndGame();
    void AddNearMiss() { ++nearMisses; }
    float GetMoney() const { return money; }
    std::int32_t GetScore() const { return score; }

    // The score's three terms summed in single precision, as both the score and the earnings
    // take them.
    static float ScoreSum(float distanceKm, std::int32_t nearMisses, float highSpeedSeconds);
    // Halves go to the even neighbour.
    static std::int32_t RoundScore(float sum);
    // Health lost by a contact at the given relative speed.
    static float DamageFor(float kmh, float minSpeed, float maxSpeed, float maxDamage);

    static void DeclareMethods(engine::MethodTable& table);

    void OnStart() override;
    void OnFrame() override;

private:
    // The owned record the run drives: the selected one, else the first owned one (the selection
    // is repaired); none when nothing is owned.
    std::shared_ptr<SaveManager::VehicleInfo> FindVehicle();
    // Below the road's surface by more than a car's body can sink on it.
    bool BelowRoad(float y) const;
    void RefreshHud();
    void Restart();
    void BackToMenu();

    float roadHeight_ = 0.0f;
    engine::Subscription resetClicked_;
    engine::Subscription backClicked_;
};
