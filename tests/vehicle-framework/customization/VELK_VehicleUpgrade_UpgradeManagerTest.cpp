#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Brake.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Engine.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Handling.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Speed.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using customization_test::CustomizedCar;
using engine::LogLevel;
using engine::Preferences;

class Upgrades : public customization_test::CustomizedCarFixture {
protected:
    CustomizedCar Car(const std::string& storedLoadout = "") {
        if (!storedLoadout.empty()) Preferences::SetString(kKey, storedLoadout);
        CustomizedCar car = SpawnCustomized([](engine::SceneObject& root, VELK_Customizer&) {
            root.GetComponentInChildren<VELK_Engine>(true)->maximumTorqueAsNM = 300.0f;
        });
        Settle();
        return car;
    }

    // A bare vehicle with the given axles (left wheels at these forward positions), optionally a
    // differential, and an upgrade manager; no customizer.
    VELK_VehicleUpgrade_UpgradeManager* Bare(const std::vector<float>& axleZ,
                                             std::vector<VELK_Axle*>& axles, bool differential) {
        VELK_CarController* car = MakeVehicle("Bare", [&](engine::SceneObject& root) {
            engine::SceneObject* holder = Child(root, "Axles");
            holder->AddComponent<VELK_Axles>();
            for (std::size_t i = 0; i < axleZ.size(); ++i) {
                auto* axle = Child(*holder, "Axle" + std::to_string(i))->AddComponent<VELK_Axle>();
                axle->maxBrakeTorque = 1000.0f * static_cast<float>(i + 1);
                engine::SceneObject* wheel = Child(axle->object(), "WheelCollider_L");
                wheel->transform().SetLocalPosition(engine::Vector3(-0.8f, 0.4f, axleZ[i]));
                axle->leftWheelCollider = wheel->AddComponent<VELK_WheelCollider>();
                axles.push_back(axle);
            }
            if (differential) Child(root, "Differential")->AddComponent<VELK_Differential>();
            Child(root, "Upgrades")->AddComponent<VELK_VehicleUpgrade_UpgradeManager>();
        });
        return car->GetComponentInChildren<VELK_VehicleUpgrade_UpgradeManager>();
    }
};

TEST_F(Upgrades, EngineLevelsBlendFromTheDefaultToTheEfficiency) {
    const CustomizedCar car = Car();
    const float expected[] = {312.0f, 324.0f, 336.0f, 348.0f, 360.0f};
    for (int level = 1; level <= 5; ++level) {
        car.upgrades->UpgradeEngine();
        EXPECT_EQ(car.upgrades->EngineLevel(), level);
        EXPECT_NEAR(car.parts.engine->maximumTorqueAsNM, expected[level - 1], 1e-3f);
        EXPECT_EQ(car.customizer->GetLoadout().engineLevel, level);
    }
    // A sixth call changes nothing and stores nothing.
    Preferences::DeleteKey(kKey);
    car.upgrades->UpgradeEngine();
    EXPECT_EQ(car.upgrades->EngineLevel(), 5);
    EXPECT_NEAR(car.parts.engine->maximumTorqueAsNM, 360.0f, 1e-3f);
    EXPECT_FALSE(Preferences::HasKey(kKey));

    car.upgrades->Restore();
    EXPECT_EQ(car.upgrades->EngineLevel(), 0);
    EXPECT_FLOAT_EQ(car.parts.engine->maximumTorqueAsNM, 300.0f);
}

TEST_F(Upgrades, AStoredLevelAboveFiveIsIgnoredAndTheOthersApply) {
    const CustomizedCar car = Car(R"({"engineLevel": 7, "brakeLevel": 5})");
    EXPECT_EQ(car.upgrades->EngineLevel(), 0);
    EXPECT_FLOAT_EQ(car.parts.engine->maximumTorqueAsNM, 300.0f);
    EXPECT_EQ(car.upgrades->BrakeLevel(), 5);
    // Every axle takes the front axle's captured torque, raised.
    const float upgraded = car.upgrades->Brake()->defBrake * 1.2f;
    EXPECT_GT(upgraded, 0.0f);
    EXPECT_FLOAT_EQ(car.parts.front->maxBrakeTorque, upgraded);
    EXPECT_FLOAT_EQ(car.parts.rear->maxBrakeTorque, upgraded);
}

TEST_F(Upgrades, TheFinalDriveFallsWithTheSpeedLevel) {
    const CustomizedCar car = Car();
    VELK_Differential* differential = car.parts.car->Differential();
    car.upgrades->UpgradeSpeedWithoutSave(5);
    EXPECT_EQ(car.upgrades->SpeedLevel(), 0);
    EXPECT_FLOAT_EQ(differential->finalDriveRatio, 4.0f);
    car.upgrades->UpgradeSpeedWithoutSave(3);
    EXPECT_EQ(car.upgrades->SpeedLevel(), 3);
    EXPECT_NEAR(differential->finalDriveRatio, 4.0f * 0.952f, 1e-5f);
    EXPECT_EQ(car.customizer->GetLoadout().speedLevel, 0) << "no refresh without save";
    for (int i = 0; i < 2; ++i) car.upgrades->UpgradeSpeed();
    EXPECT_NEAR(differential->finalDriveRatio, 4.0f * 0.92f, 1e-5f);
    EXPECT_EQ(car.customizer->GetLoadout().speedLevel, 5);
}

TEST_F(Upgrades, AMissingTargetIsReportedOnceAndTheUpgradeSwitchesOff) {
    // The reference car has no stability part.
    const CustomizedCar car = Car();
    Step(5);
    EXPECT_EQ(log.Count(LogLevel::Error, VELK_VehicleUpgrade_Handling::kMissingMessage), 1);
    EXPECT_FALSE(car.upgrades->Handling()->enabled());

    std::vector<VELK_Axle*> axles;
    VELK_VehicleUpgrade_UpgradeManager* bare = Bare({1.0f, -1.0f}, axles, false);
    bare->Speed()->Initialize();
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error, VELK_VehicleUpgrade_Speed::kMissingMessage), 1);
    EXPECT_FALSE(bare->Speed()->enabled());
    EXPECT_EQ(bare->SpeedLevel(), 0);
}

TEST_F(Upgrades, BrakesUpgradeEveryAxleAndRestoreTheFrontAndRear) {
    std::vector<VELK_Axle*> axles;
    VELK_VehicleUpgrade_UpgradeManager* manager = Bare({1.5f, -1.0f, -2.0f}, axles, true);
    manager->UpgradeBrakeWithoutSave(4);
    // Captured from the front axle.
    for (VELK_Axle* axle : axles) EXPECT_FLOAT_EQ(axle->maxBrakeTorque, 1160.0f);
    manager->Brake()->Restore();
    EXPECT_FLOAT_EQ(axles[0]->maxBrakeTorque, 1000.0f);
    EXPECT_FLOAT_EQ(axles[1]->maxBrakeTorque, 1160.0f);
    EXPECT_FLOAT_EQ(axles[2]->maxBrakeTorque, 1000.0f);
}

TEST_F(Upgrades, ASingleAxleCapturesFromItsOnlyAxleAndRestoreReportsTheMissingFront) {
    std::vector<VELK_Axle*> axles;
    VELK_VehicleUpgrade_UpgradeManager* manager = Bare({0.0f}, axles, true);
    manager->UpgradeBrakeWithoutSave(4);
    EXPECT_FLOAT_EQ(manager->Brake()->defBrake, 1000.0f);
    EXPECT_FLOAT_EQ(axles[0]->maxBrakeTorque, 1160.0f);
    log.Clear();
    manager->Brake()->Restore();
    EXPECT_EQ(manager->BrakeLevel(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, VELK_VehicleUpgrade_Brake::kMissingMessage), 1);
}

TEST_F(Upgrades, TheManagerMakesAMissingUpgradeOnFirstUse) {
    std::vector<VELK_Axle*> axles;
    VELK_VehicleUpgrade_UpgradeManager* manager = Bare({1.0f, -1.0f}, axles, true);
    VELK_VehicleUpgrade_Engine* engine = manager->Engine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->object().Name(), "Engine");
    EXPECT_EQ(engine->transform().Parent(), &manager->transform());
    EXPECT_EQ(manager->Engine(), engine);
}

}  // namespace
