#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/PlayerCamera.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game-scripts/Global.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleSpawner.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// Vehicle records applied to the content's catalogue cars, spawned as the garage and the run do.
namespace {

using engine::LogLevel;
using Info = SaveManager::VehicleInfo;

class VehicleRecords : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        global = content::CreateGlobal()->GetComponent<Global>();
        spawnPoint = &engine::SceneObject::Create("SpawnPoint")->transform();
    }

    // A fresh copy of catalogue entry i, as an owned record.
    std::shared_ptr<Info> Record(int i) const {
        auto record = std::make_shared<Info>(global->VehicleCustomization->Vehicles[i]);
        record->SuspensionData =
            std::make_shared<SaveManager::SuspensionData>(*record->SuspensionData);
        return record;
    }

    Vehicle* Spawn(const std::shared_ptr<Info>& record) {
        return VehicleSpawner::Spawn(record, *spawnPoint);
    }

    // Front-left, front-right, rear-left, rear-right.
    static std::vector<VELK_WheelCollider*> Wheels(Vehicle& vehicle) {
        VELK_CarController& car = *vehicle.velkVehicleController;
        return {car.FrontAxle()->leftWheelCollider.Get(), car.FrontAxle()->rightWheelCollider.Get(),
                car.RearAxle()->leftWheelCollider.Get(), car.RearAxle()->rightWheelCollider.Get()};
    }

    Global* global = nullptr;
    engine::Transform* spawnPoint = nullptr;
};

TEST_F(VehicleRecords, RecordReachesEveryPartItNames) {
    std::shared_ptr<Info> record = Record(1);
    record->color = 3;
    record->Power = 300.0f;
    record->Steering = 0.35f;
    record->Mass = 1500.0f;
    record->Suspension = 41000.0f;
    record->GearShiftDelay = 0.3f;
    record->FinalGearRario = 3.55f;
    *record->SuspensionData = {-2.0f, -1.0f, 0.21f, 0.19f, -0.05f, 0.03f};
    Vehicle* vehicle = Spawn(record);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->VehicleInfo, record) << "the very record handed in";
    EXPECT_EQ(vehicle->transform().Parent(), spawnPoint);

    VELK_CarController& car = *vehicle->velkVehicleController;
    EXPECT_EQ(car.Engine()->maximumTorqueAsNM, 300.0f);
    EXPECT_EQ(car.Stability()->steerHelperStrength, 0.35f);
    EXPECT_EQ(car.Rigid()->mass(), 1500.0f);
    EXPECT_EQ(car.Gearbox()->shiftingTime, 0.3f);
    EXPECT_EQ(car.Differential()->finalDriveRatio, 3.55f);
    const std::vector<VELK_WheelCollider*> wheels = Wheels(*vehicle);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool front = i < 2;
        EXPECT_EQ(wheels[i]->WheelCollider()->suspensionSpring.spring, 41000.0f);
        EXPECT_EQ(wheels[i]->WheelCollider()->suspensionDistance, front ? 0.21f : 0.19f);
        EXPECT_EQ(wheels[i]->camber, front ? -2.0f : -1.0f);
        EXPECT_EQ(wheels[i]->offset, front ? -0.05f : 0.03f) << "stored in the wheel part's sign";
    }
    const engine::Color paint = global->VehicleCustomization->colors[3];
    for (const auto& renderer : vehicle->paintRenderers)
        EXPECT_EQ(renderer->sharedMaterial()->color(), paint);
    EXPECT_EQ(log.Count(LogLevel::Info, "ChangeColor"),
              static_cast<int>(vehicle->paintRenderers.size()))
        << "once per paint renderer";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Масса: 1500 кг"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Подвеска: 41000"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Управляемость: 0.35"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(VehicleRecords, GripReachesAllFourWheelsBothWays) {
    Vehicle* vehicle = Spawn(Record(0));
    const engine::WheelFrictionCurve before = Wheels(*vehicle)[0]->WheelCollider()->forwardFriction;
    log.Clear();
    vehicle->UpdateGrip(1.2f);
    for (VELK_WheelCollider* wheel : Wheels(*vehicle)) {
        for (const engine::WheelFrictionCurve& curve :
             {wheel->WheelCollider()->forwardFriction, wheel->WheelCollider()->sidewaysFriction}) {
            EXPECT_EQ(curve.extremumValue, 1.2f);
            EXPECT_FLOAT_EQ(curve.asymptoteValue, 0.96f);
            EXPECT_EQ(curve.extremumSlip, before.extremumSlip) << "the front-left's other values";
            EXPECT_EQ(curve.asymptoteSlip, before.asymptoteSlip);
        }
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Сцепление: 1.20"));
}

TEST_F(VehicleRecords, WholeNumbersInTheLogRoundHalfToEven) {
    Vehicle* vehicle = Spawn(Record(0));
    struct Case {
        float power;
        const char* line;
    };
    for (const Case c : {Case{2.5f, "Мощность: 2 Нм"}, Case{3.5f, "Мощность: 4 Нм"},
                         Case{230.0f, "Мощность: 230 Нм"}}) {
        log.Clear();
        vehicle->UpdatePower(c.power);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line)) << c.line;
    }
}

TEST_F(VehicleRecords, GarageSliderAndRecordAgreeOnTheOffsetSign) {
    std::shared_ptr<Info> record = Record(0);
    record->SuspensionData->frontOffset = -0.1f;
    Vehicle* vehicle = Spawn(record);
    const std::vector<VELK_WheelCollider*> wheels = Wheels(*vehicle);
    EXPECT_EQ(wheels[0]->offset, -0.1f);
    EXPECT_EQ(wheels[1]->offset, -0.1f);

    record->SuspensionData->frontOffset = 0.0f;
    vehicle->SetFrontSuspensionOffset(0.1f);
    vehicle->SetRearSuspensionHeight(0.24f);
    EXPECT_EQ(wheels[1]->offset, -0.1f);
    vehicle->SaveSuspensionData();
    EXPECT_EQ(record->SuspensionData->frontOffset, -0.1f);
    EXPECT_EQ(record->SuspensionData->rearHeight, 0.24f);
}

TEST_F(VehicleRecords, RecordsTheSystemNeverBuildsAreAppliedSafely) {
    // A colour outside the palette leaves the paint; no suspension data leaves the geometry.
    std::shared_ptr<Info> record = Record(0);
    record->color = 99;
    record->SuspensionData = nullptr;
    Vehicle* vehicle = Spawn(record);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(log.CountContaining("is outside the paint palette"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "ChangeColor"), 0);
    for (VELK_WheelCollider* wheel : Wheels(*vehicle))
        EXPECT_EQ(wheel->WheelCollider()->suspensionDistance, 0.2f) << "the template's travel";
    EXPECT_EQ(vehicle->velkVehicleController->Engine()->maximumTorqueAsNM, record->Power)
        << "the other values still apply";

    // A vehicle without the parts a record writes: each missing one is named, nothing breaks.
    log.Clear();
    VELK_CarController* bare = MakeVehicle("Bare");
    auto* onBare = bare->object().AddComponent<Vehicle>();
    onBare->SetVehicleInfo(Record(0));
    for (const char* missing :
         {"Front axle not found on the vehicle Bare.", "Rear axle not found on the vehicle Bare.",
          "VELK_Engine not found on the vehicle Bare.",
          "VELK_Stability not found on the vehicle Bare.",
          "VELK_Gearbox not found on the vehicle Bare.",
          "VELK_Differential not found on the vehicle Bare."})
        EXPECT_TRUE(log.Contains(LogLevel::Error, missing)) << missing;
    EXPECT_EQ(bare->Rigid()->mass(), Record(0)->Mass) << "what it has still takes the record";
}

TEST_F(VehicleRecords, RimChangeLeavesEachHolderWithTheNewRimOnly) {
    Vehicle* vehicle = Spawn(Record(0));
    vehicle->ChangeWheel(1);
    Tick();
    ASSERT_EQ(vehicle->wheels.size(), 4u);
    for (const auto& holder : vehicle->wheels) {
        ASSERT_EQ(holder->ChildCount(), 1);
        EXPECT_EQ(holder->GetChild(0)->object().Name(), "Rim_Sport(Clone)");
        EXPECT_EQ(holder->GetChild(0)->LocalPosition(), engine::Vector3(0.0f));
    }
    vehicle->ChangeWheel(7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid rim index 7."));
}

TEST_F(VehicleRecords, SavedPathIsOnlyAResourceKey) {
    const char* paths[] = {"/etc/passwd",
                           "../Vehicles/CityHatch",
                           "Vehicles/../Vehicles/CityHatch",
                           "C:\\Vehicles\\CityHatch",
                           "Vehicles/NoSuchCar",
                           ""};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        log.Clear();
        std::shared_ptr<Info> record = Record(1);
        record->Pathf = path;
        Vehicle* vehicle = Spawn(record);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->object().Name(), "SportCoupe(Clone)") << "the catalogue's car for id 1";
        EXPECT_EQ(log.CountContaining("using the catalogue's \"Vehicles/SportCoupe\""), 1);
        EXPECT_EQ(record->Pathf, path) << "the record is left as saved";
    }

    // No template by either path: nothing is spawned, and the spawn point is cleared as usual.
    std::shared_ptr<Info> lost = Record(1);
    lost->Pathf = "../x";
    lost->index = 42;
    Tick();
    EXPECT_EQ(Spawn(lost), nullptr);
    EXPECT_EQ(log.CountContaining("nothing spawned"), 1);
    Tick();
    EXPECT_EQ(spawnPoint->ChildCount(), 0);
    EXPECT_EQ(VehicleSpawner::Spawn(nullptr, *spawnPoint), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VehicleInfo is null."));
}

}  // namespace
