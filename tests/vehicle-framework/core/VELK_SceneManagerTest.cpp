#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPipelineData.h"
#include "engine/tasks/TaskPool.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

constexpr const char* kProbeWarning =
    "Multithreading is disabled on this platform, async can't be used with it. Regular methods "
    "will be used.";

class SceneManager : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        settings = VELK_Settings::Instance();
    }
    static std::vector<VELK_CarController*> Listed(const VELK_SceneManager& m) {
        std::vector<VELK_CarController*> out;
        for (const auto& v : m.allVehicles) out.push_back(v.Get());
        return out;
    }
    // Counts the player-vehicle change events and the vehicles they carried.
    struct ChangeLog {
        int changed = 0;
        std::vector<VELK_CarController*> changedTo;
        engine::Subscription a = VELK_Events::OnVehicleChanged.Subscribe([this] { ++changed; });
        engine::Subscription b = VELK_Events::OnVehicleChangedToVehicle.Subscribe(
            [this](VELK_CarController* v) { changedTo.push_back(v); });
    };

    std::shared_ptr<VELK_Settings> settings;
};

TEST_F(SceneManager, VehiclesEnabledInTurnAreListedAndTheLastIsThePlayer) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    ChangeLog changes;
    VELK_CarController* first = MakeVehicle("First");
    VELK_CarController* second = MakeVehicle("Second");
    EXPECT_EQ(Listed(*manager), (std::vector<VELK_CarController*>{first, second}));
    EXPECT_EQ(manager->activePlayerVehicle.Get(), second);
    EXPECT_EQ(changes.changed, 0) << "announced in the next frame";

    Tick();
    EXPECT_EQ(changes.changed, 1);
    EXPECT_EQ(changes.changedTo, std::vector<VELK_CarController*>{second});
    Tick();
    EXPECT_EQ(changes.changed, 1);

    // The same vehicle again changes nothing; a different one is announced.
    manager->RegisterPlayer(second);
    Tick();
    EXPECT_EQ(changes.changed, 1);
    manager->RegisterPlayer(first);
    Tick();
    EXPECT_EQ(changes.changedTo, (std::vector<VELK_CarController*>{second, first}));
}

TEST_F(SceneManager, DisabledPlayerLeavesTheListButStaysThePlayer) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    VELK_CarController* car = MakeVehicle();
    car->SetEnabled(false);
    EXPECT_TRUE(manager->allVehicles.empty());
    EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    car->SetEnabled(true);
    EXPECT_EQ(Listed(*manager), std::vector<VELK_CarController*>{car}) << "listed once";
    engine::Destroy(&car->object());
    Tick();
    EXPECT_TRUE(manager->allVehicles.empty());
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr);
}

TEST_F(SceneManager, AnnouncementsOnlyListWhenNotRegisteringTheLastVehicleOrForAI) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    VELK_CarController* ai = MakeVehicle("AI");
    ai->SetEnabled(false);  // announced by its driver instead
    manager->activePlayerVehicle = nullptr;
    VELK_Events::Event_OnVELKAISpawned(ai);
    VELK_Events::Event_OnVELKAISpawned(ai);
    EXPECT_EQ(Listed(*manager), std::vector<VELK_CarController*>{ai});
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr);
    VELK_Events::Event_OnVELKAIDestroyed(ai);
    EXPECT_TRUE(manager->allVehicles.empty());

    manager->registerLastVehicleAsPlayer = false;
    VELK_CarController* car = MakeVehicle();
    EXPECT_EQ(Listed(*manager), std::vector<VELK_CarController*>{car});
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr);
}

TEST_F(SceneManager, RegisteringAndDeregisteringThePlayer) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    manager->registerLastVehicleAsPlayer = false;
    VELK_CarController* car = MakeVehicle();

    manager->RegisterPlayer(nullptr);
    manager->RegisterPlayer(nullptr, false);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr) << "a missing vehicle changes nothing";

    manager->RegisterPlayer(car, false);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    EXPECT_FALSE(car->canControl);
    Tick();

    car->canControl = true;
    manager->DeRegisterPlayer();
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr);
    EXPECT_FALSE(car->canControl);
    EXPECT_EQ(manager->lastActivePlayerVehicle.Get(), car);
    manager->DeRegisterPlayer();  // nothing to act on
}

TEST_F(SceneManager, CreationAppliesTheEngineSettingsOnce) {
    settings->fixedTimeStep = 0.01f;
    settings->maxFPS = 30;
    bool telemetryBuilt = false;
    settings->useTelemetry = true;
    settings->VELKTelemetry = std::make_shared<engine::Template>(
        engine::Template{"Telemetry", [&] {
                             telemetryBuilt = true;
                             return SceneObject::Create("Telemetry");
                         }});
    settings->autoSyncTransforms = !engine::Physics::autoSyncTransforms();
    VELK_SceneManager::Instance();
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_EQ(engine::Physics::autoSyncTransforms(), settings->autoSyncTransforms);
    EXPECT_TRUE(telemetryBuilt);
}

TEST_F(SceneManager, CreationLeavesTheEngineAloneWhenNotOverriding) {
    settings->overrideFixedTimeStep = false;
    settings->overrideFPS = false;
    settings->overrideAutoSyncTransforms = false;
    settings->fixedTimeStep = 0.01f;
    const bool autoSync = engine::Physics::autoSyncTransforms();
    settings->autoSyncTransforms = !autoSync;
    VELK_SceneManager::Instance();
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
    EXPECT_EQ(engine::Physics::autoSyncTransforms(), autoSync);
}

TEST_F(SceneManager, ProbeFindsWorkerTasksUsableWhenTheyComeBack) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    Tick();
    EXPECT_TRUE(manager->asyncAttempted);
    engine::TaskPool::RunManual();
    RunFor(0.5f);
    EXPECT_TRUE(manager->asyncReceived);
    EXPECT_FALSE(manager->mutlithreadingSupported) << "decides after one second";
    RunFor(0.6f);
    EXPECT_TRUE(manager->mutlithreadingSupported);
    EXPECT_EQ(log.Count(LogLevel::Warning, kProbeWarning), 0);
}

TEST_F(SceneManager, ProbeWarnsOnceWhenTheTaskNeverReturns) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    RunFor(3.0f);
    EXPECT_TRUE(manager->asyncAttempted);
    EXPECT_FALSE(manager->asyncReceived);
    EXPECT_FALSE(manager->mutlithreadingSupported);
    EXPECT_EQ(log.Count(LogLevel::Warning, kProbeWarning), 1);
}

TEST_F(SceneManager, ProbeIsSkippedQuietlyWhenMultithreadingIsOff) {
    settings->multithreading = false;
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    manager->mutlithreadingSupported = true;
    Tick();
    EXPECT_FALSE(manager->mutlithreadingSupported);
    EXPECT_FALSE(manager->asyncAttempted);
    RunFor(2.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(SceneManager, MainCameraGetsPostProcessingHalfASecondAfterStart) {
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    auto* data = camObject->AddComponent<engine::CameraPipelineData>();
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    Tick();
    EXPECT_EQ(manager->activeMainCamera.Get(), camera);
    EXPECT_FALSE(data->renderPostProcessing);
    RunFor(0.55f);
    EXPECT_TRUE(data->renderPostProcessing);

    // The main camera is kept when none is found any more.
    camObject->SetActive(false);
    Tick();
    EXPECT_EQ(manager->activeMainCamera.Get(), camera);
}

TEST_F(SceneManager, MissingPipelineDataOnTheMainCameraIsReported) {
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    VELK_SceneManager::Instance();
    RunFor(0.6f);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "'CameraPipelineData' component couldn't found on the VELK_Camera! Please "
                        "select the 'actual camera' of the VELK_Camera in your editor, it will add "
                        "the missing component to the camera. Otherwise you can't see the "
                        "lensflares along with post processing effects."),
              1);
}

TEST_F(SceneManager, DestroyedManagerStopsListeningAndTheNextReadMakesANewOne) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    const int before = VELK_Events::OnVELKSpawned.HandlerCount();
    engine::Destroy(&manager->object());
    Tick();
    EXPECT_EQ(VELK_Events::OnVELKSpawned.HandlerCount(), before - 1);
    VELK_SceneManager* fresh = VELK_SceneManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->object().Name(), "VELK_SceneManager");
}

TEST_F(SceneManager, TransportResetsTheBodyUnlessToldNotTo) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    VELK_CarController* car = MakeVehicle();
    engine::Rigidbody* body = car->Rigid();
    struct Case {
        bool useFlagForm;
        bool resetVelocity;
        bool expectStill;
    };
    for (const Case c :
         {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        body->SetVelocity(engine::Vector3(3, 0, 4));
        body->SetAngularVelocity(engine::Vector3(0, 1, 0));
        const engine::Vector3 to(1, 2, 3);
        if (c.useFlagForm)
            manager->Transport(car, to, engine::IdentityRotation(), c.resetVelocity);
        else
            manager->Transport(car, to, engine::IdentityRotation());
        EXPECT_EQ(car->transform().Position(), to);
        EXPECT_EQ(body->velocity() == engine::Vector3(0), c.expectStill);
        EXPECT_EQ(body->angularVelocity() == engine::Vector3(0), c.expectStill);
    }
}

TEST_F(SceneManager, SceneWithoutTerrainsLeavesTheTableUninitialized) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    RunFor(0.5f);
    EXPECT_TRUE(manager->allTerrains.empty());
    EXPECT_TRUE(manager->terrains.empty());
    EXPECT_FALSE(manager->terrainsInitialized);
}

// A terrain with a 2 x 2 alpha map of three layers, or without data.
engine::Terrain* MakeTerrain(const char* name, bool withData,
                             std::shared_ptr<engine::PhysicsMaterial> material = nullptr) {
    SceneObject* o = SceneObject::Create(name);
    auto* terrain = o->AddComponent<engine::Terrain>();
    auto* collider = o->AddComponent<engine::TerrainCollider>();
    collider->sharedMaterial = std::move(material);
    if (!withData) return terrain;
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeights(2, 2, {0, 0, 0, 0});
    data->SetAlphamaps(2, 2, 3, std::vector<float>(12, 1.0f / 3.0f));
    terrain->terrainData = data;
    collider->SetTerrainData(data);
    return terrain;
}

TEST_F(SceneManager, TerrainTableIsBuiltTwoPhysicsStepsAfterStart) {
    auto grass = std::make_shared<engine::PhysicsMaterial>();
    engine::Terrain* hills = MakeTerrain("Hills", true, grass);
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    Tick(2);  // start, then the first physics step
    EXPECT_EQ(manager->allTerrains.size(), 1u);
    EXPECT_FALSE(manager->terrainsInitialized);
    RunFor(0.1f);
    ASSERT_TRUE(manager->terrainsInitialized);
    ASSERT_EQ(manager->terrains.size(), 1u);
    const VELK_SceneManager::Terrains& t = manager->terrains[0];
    EXPECT_EQ(t.terrain.Get(), hills);
    EXPECT_EQ(t.mTerrainData, hills->terrainData);
    EXPECT_EQ(t.terrainCollider, grass);
    EXPECT_EQ(t.alphamapWidth, 2);
    EXPECT_EQ(t.alphamapHeight, 2);
    EXPECT_EQ(t.mSplatmapData.values.size(), 12u);
    EXPECT_FLOAT_EQ(t.mNumTextures, 3.0f);
}

TEST_F(SceneManager, TerrainWithoutDataLeavesTheTableUnfinished) {
    MakeTerrain("Flat", true);
    MakeTerrain("Hills", false);
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    RunFor(0.5f);
    EXPECT_EQ(manager->allTerrains.size(), 2u);
    EXPECT_EQ(manager->terrains.size(), 2u);
    EXPECT_FALSE(manager->terrainsInitialized);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Terrain data of the Hills is missing! Check the terrain data..."),
              1);
}

}  // namespace
