#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Maps.h"
#include "content/PlayerCamera.h"
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/store/SaveStore.h"
#include "game-scripts/Global.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/run/GameManager.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// A saved vehicle record edited by hand: each figure outside what a road car can have is refused
// with a warning naming the vehicle and the field, and the car gets the catalogue's value.
namespace {

using engine::LogLevel;
using Info = SaveManager::VehicleInfo;
using Data = SaveManager::SuspensionData;

constexpr float kStep = 0.02f;
constexpr float kHuge = 3e38f;

class VehicleRecordRanges : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        VehicleFixture::TearDown();
    }

    // Catalogue vehicle 1 as the save holds it, owned and selected.
    static Info Stock() {
        engine::SceneObject* holder = content::CreateGlobal();
        Info entry = holder->GetComponent<Global>()->VehicleCustomization->Vehicles[1];
        engine::Destroy(holder);
        entry.SuspensionData = std::make_shared<Data>(*entry.SuspensionData);
        return entry;
    }
};

// What the spawned car has of one stored figure.
using Reading = std::function<float(VELK_CarController&)>;

engine::WheelCollider& FrontLeft(VELK_CarController& car) {
    return *car.FrontAxle()->leftWheelCollider->WheelCollider();
}

TEST_F(VehicleRecordRanges, AFigureOutOfRangeInTheSaveIsRefusedAndTheCatalogueUsed) {
    struct Case {
        const char* field;
        std::function<void(Info&)> edit;
        Reading reading;
        float stock;
    };
    const Info stock = Stock();
    const Data& geometry = *stock.SuspensionData;
    auto mass = [](VELK_CarController& car) { return car.Rigid()->mass(); };
    auto power = [](VELK_CarController& car) { return car.Engine()->maximumTorqueAsNM; };
    auto finalDrive = [](VELK_CarController& car) { return car.Differential()->finalDriveRatio; };
    auto spring = [](VELK_CarController& car) { return FrontLeft(car).suspensionSpring.spring; };
    const std::vector<Case> cases{
        {"Mass", [](Info& i) { i.Mass = 0.0f; }, mass, stock.Mass},
        {"Mass", [](Info& i) { i.Mass = 1e-30f; }, mass, stock.Mass},
        {"Mass", [](Info& i) { i.Mass = kHuge; }, mass, stock.Mass},
        {"Power", [](Info& i) { i.Power = -300.0f; }, power, stock.Power},
        {"Power", [](Info& i) { i.Power = kHuge; }, power, stock.Power},
        {"FinalGearRario", [](Info& i) { i.FinalGearRario = -4.0f; }, finalDrive,
         stock.FinalGearRario},
        {"Suspension", [](Info& i) { i.Suspension = kHuge; }, spring, stock.Suspension},
        {"Grip", [](Info& i) { i.Grip = -1.0f; },
         [](VELK_CarController& car) { return FrontLeft(car).forwardFriction.extremumValue; },
         stock.Grip},
        {"Steering", [](Info& i) { i.Steering = 40.0f; },
         [](VELK_CarController& car) { return car.Stability()->steerHelperStrength; },
         stock.Steering},
        {"GearShiftDelay", [](Info& i) { i.GearShiftDelay = -1.0f; },
         [](VELK_CarController& car) { return car.Gearbox()->shiftingTime; }, stock.GearShiftDelay},
        {"frontHeight", [](Info& i) { i.SuspensionData->frontHeight = 50.0f; },
         [](VELK_CarController& car) { return FrontLeft(car).suspensionDistance; },
         geometry.frontHeight},
        {"rearCampber", [](Info& i) { i.SuspensionData->rearCampber = 400.0f; },
         [](VELK_CarController& car) { return car.RearAxle()->leftWheelCollider->camber; },
         geometry.rearCampber},
        {"frontOffset", [](Info& i) { i.SuspensionData->frontOffset = -9.0f; },
         [](VELK_CarController& car) { return car.FrontAxle()->rightWheelCollider->offset; },
         geometry.frontOffset},
    };
    for (const Case& c : cases) {
        Info record = stock;
        record.SuspensionData = std::make_shared<Data>(geometry);
        c.edit(record);
        SaveManager::Progression progression;
        progression.selectedVehicle = record.index;
        engine::SaveStore::Batch()
            .Put("Progression", progression)
            .Put("Vehicles", std::vector<Info>{record})
            .Commit();
        log.Clear();
        rt().LoadScene(content::kHighwayDayScene);
        Tick(2, kStep);
        GameManager* run = GameManager::Existing();
        ASSERT_TRUE(run && run->carRigidbody);
        auto* car = run->carRigidbody->object().GetComponent<VELK_CarController>();
        ASSERT_NE(car, nullptr);
        SCOPED_TRACE(c.field);

        EXPECT_EQ(c.reading(*car), c.stock) << "the catalogue's value";
        const std::string named =
            std::string("Vehicle 1 (") + content::kCataloguePaths[1].data() + "): " + c.field + " ";
        EXPECT_EQ(log.CountContaining(named), 1) << named;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "that one figure only";
        // The car stands still, right way up, as a car of that catalogue entry would.
        Tick(25, kStep);
        EXPECT_LT(glm::length(run->carRigidbody->velocity()) * 3.6f, 10.0f);
        EXPECT_GT(run->carRigidbody->transform().Up().y, 0.95f);
        engine::SaveStore::Reset();
    }
}

// What no save can hold (not a number, infinity) reaches a record from code: refused the same.
TEST_F(VehicleRecordRanges, AFigureThatIsNotFiniteIsRefused) {
    rt().LoadScene(content::kHighwayDayScene);
    Tick(2, kStep);
    GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody);
    auto* vehicle = run->carRigidbody->object().GetComponent<Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    const Info stock = *vehicle->VehicleInfo;
    auto record = std::make_shared<Info>(stock);
    record->SuspensionData = std::make_shared<Data>(*stock.SuspensionData);
    record->Mass = std::numeric_limits<float>::quiet_NaN();
    record->Power = std::numeric_limits<float>::infinity();
    record->SuspensionData->rearHeight = -std::numeric_limits<float>::infinity();
    log.Clear();
    vehicle->SetVehicleInfo(record);
    VELK_CarController& car = *vehicle->velkVehicleController;
    EXPECT_EQ(car.Rigid()->mass(), stock.Mass);
    EXPECT_EQ(car.Engine()->maximumTorqueAsNM, stock.Power);
    EXPECT_EQ(car.RearAxle()->leftWheelCollider->WheelCollider()->suspensionDistance,
              stock.SuspensionData->rearHeight);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
    EXPECT_EQ(record->Mass, stock.Mass) << "the record says what the car has";
}

// Every catalogue car, and every value the garage's sliders can set, lies inside the ranges.
TEST_F(VehicleRecordRanges, TheCatalogueAndTheGaragesTuningAreAccepted) {
    // As a scene would: the cars announce themselves to it, and without one they say so.
    VELK_SceneManager::Instance();
    engine::SceneObject* holder = content::CreateGlobal();
    const auto& catalogue = holder->GetComponent<Global>()->VehicleCustomization->Vehicles;
    engine::SceneObject* spawnPoint = engine::SceneObject::Create("SpawnPoint");
    for (const Info& entry : catalogue) {
        SCOPED_TRACE(entry.Pathf);
        for (int extreme = 0; extreme < 3; ++extreme) {
            auto record = std::make_shared<Info>(entry);
            record->SuspensionData = std::make_shared<Data>(*entry.SuspensionData);
            if (extreme == 1) {
                record->Power = 50.0f;
                record->Steering = 0.0f;
                record->Grip = 0.5f;
                record->Mass = 600.0f;
                record->Suspension = 10000.0f;
                *record->SuspensionData = {-20.0f, -20.0f, 0.02f, 0.02f, -0.2f, -0.2f};
            } else if (extreme == 2) {
                record->Power = 600.0f;
                record->Steering = 1.0f;
                record->Grip = 2.0f;
                record->Mass = 3000.0f;
                record->Suspension = 80000.0f;
                *record->SuspensionData = {20.0f, 20.0f, 0.5f, 0.5f, 0.2f, 0.2f};
            }
            log.Clear();
            engine::SceneObject* car = engine::Instantiate(
                *engine::Resources::Load<engine::Template>(std::string(entry.Pathf)),
                &spawnPoint->transform());
            car->GetComponent<Vehicle>()->SetVehicleInfo(record);
            EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0) << extreme;
            engine::Destroy(car);
        }
    }
}

}  // namespace
