#include <gtest/gtest.h>

#include <cmath>

#include "content/AddonsDemo.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_GasStation.h"
#include "vehicle-framework/customization/VELK_RepairStation.h"
#include "vehicle-framework/customization/VELK_SpeedLimiter.h"
#include "vehicle-framework/customization/VELK_SpikeStrip.h"
#include "vehicle-framework/customization/VELK_Teleporter.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using testing_support::ReferenceCar;

class Stations : public testing_support::ReferenceCarFixture {
protected:
    // A trigger box standing on the road.
    template <class T>
    T* Zone(const std::string& name, Vector3 centre, Vector3 size) {
        SceneObject* zone = SceneObject::Create(name);
        zone->transform().SetPosition(centre);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return zone->AddComponent<T>();
    }
};

TEST_F(Stations, SpikeStripFlattensOnlyTheWheelsOverIt) {
    ReferenceCar car = SpawnReferenceCar();
    Step(10);
    const float frontZ = car.wheels[0]->transform().Position().z;
    Zone<VELK_SpikeStrip>("Spikes", {0.0f, 0.5f, frontZ}, {4.0f, 1.6f, 0.8f});
    Step(3);
    EXPECT_TRUE(car.wheels[0]->deflated);
    EXPECT_TRUE(car.wheels[1]->deflated);
    EXPECT_FALSE(car.wheels[2]->deflated);
    EXPECT_FALSE(car.wheels[3]->deflated);
}

TEST_F(Stations, SpikeStripAsksForTheDentedLook) {
    ReferenceCar car = SpawnReferenceCar();
    Step(10);
    VELK_Damage* damage = car.car->Damage();
    ASSERT_NE(damage, nullptr);
    const float frontZ = car.wheels[0]->transform().Position().z;
    Zone<VELK_SpikeStrip>("Spikes", {0.0f, 0.5f, frontZ}, {4.0f, 1.6f, 0.8f});
    Step();
    // A repair asked for while a wheel is over the strip is overruled by the dent request.
    damage->repairNow = true;
    Step();
    EXPECT_FALSE(damage->repairNow);
    EXPECT_FALSE(damage->repaired);
}

TEST_F(Stations, RepairStationAsksForARepair) {
    ReferenceCar car = SpawnReferenceCar();
    Step(5);
    VELK_Damage* damage = car.car->Damage();
    ASSERT_NE(damage, nullptr);
    bool asked = false;
    Zone<VELK_RepairStation>("Repair", {0.0f, 1.0f, 30.0f}, {6.0f, 3.0f, 6.0f});
    car.body->transform().SetPosition({0.0f, 0.05f, 30.0f});
    for (int i = 0; i < 3 && !asked; ++i) {
        Step();
        asked = damage->repairNow || damage->repaired;
    }
    EXPECT_TRUE(asked);
}

TEST_F(Stations, GasStationRefuelsOnlyVehiclesWithATankAndDamage) {
    engine::SceneObject* police =
        engine::Instantiate(*engine::Resources::Load<engine::Template>(content::kPoliceCarPath),
                            Vector3(10.0f, 0.0f, 0.0f), engine::IdentityRotation());
    auto* car = police->GetComponent<VELK_CarController>();
    Step(5);
    VELK_FuelTank* tank = car->OtherAddonsManager()->FuelTank();
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(car->Damage(), nullptr);
    tank->fuelTankCapacity = 10.0f;
    auto* station = Zone<VELK_GasStation>("Gas", {10.0f, 1.0f, 0.0f}, {6.0f, 3.0f, 8.0f});
    station->refillSpeed = 5.0f;
    Step(50);
    EXPECT_GT(tank->fuelTankCapacity, 10.0f + 5.0f * 0.5f);

    // Without a damage part the station gives nothing.
    engine::Destroy(car->Damage());
    Step();
    tank->fuelTankCapacity = 10.0f;
    Step(50);
    EXPECT_LE(tank->fuelTankCapacity, 10.0f);
}

TEST_F(Stations, SpeedLimitZoneGivesEachBodyItsOwnDampingBack) {
    ReferenceCar a = SpawnReferenceCar({0.0f, 0.0f, 0.0f});
    ReferenceCar b = SpawnReferenceCar({5.0f, 0.0f, 0.0f});
    a.body->drag = 0.05f;
    b.body->drag = 0.3f;
    auto* zone = Zone<VELK_SpeedLimiter>("Limit", {2.5f, 1.0f, 0.0f}, {12.0f, 3.0f, 8.0f});
    a.body->SetVelocity({0.0f, 0.0f, -8.0f});  // reversing
    Step(3);
    EXPECT_GE(a.body->drag, 0.0f) << "never negative";
    EXPECT_NEAR(b.body->drag, std::abs(b.car->speed) * 0.02f, 0.01f);
    EXPECT_FLOAT_EQ(zone->defaultDrag, 0.05f);

    for (ReferenceCar* car : {&a, &b}) {
        car->body->transform().SetPosition(car->Position() + Vector3(0.0f, 0.0f, 100.0f));
        car->body->SetVelocity(Vector3(0.0f));
    }
    Step(2);
    EXPECT_FLOAT_EQ(a.body->drag, 0.05f);
    EXPECT_FLOAT_EQ(b.body->drag, 0.3f);
}

TEST_F(Stations, SpeedLimitZoneLeavesAnUncapturedBodyAlone) {
    ReferenceCar car = SpawnReferenceCar({0.0f, 0.0f, 0.0f});
    car.body->drag = 0.2f;
    auto* zone = Zone<VELK_SpeedLimiter>("Limit", {0.0f, 1.0f, 0.0f}, {6.0f, 3.0f, 8.0f});
    // An exit with nothing captured gives nothing back (no -1 on the body).
    SceneObject* stranger = SceneObject::Create("Stranger");
    auto* collider = stranger->AddComponent<engine::BoxCollider>();
    zone->OnTriggerExit(*collider);
    zone->OnTriggerExit(*car.car->GetComponentInChildren<engine::BoxCollider>());
    EXPECT_FLOAT_EQ(car.body->drag, 0.2f);
}

TEST_F(Stations, TeleporterMovesVehiclesButNotTheirSensors) {
    VELK_SceneManager::Instance();
    SceneObject* target = SceneObject::Create("Spawn");
    target->transform().SetPosition({0.0f, 0.5f, 300.0f});
    ReferenceCar car = SpawnReferenceCar({0.0f, 0.0f, 0.0f});
    Step(5);

    // A sensor volume of the car reaching into the teleporter does not count.
    SceneObject* sensor = Child(car.car->object(), "Sensor");
    sensor->transform().SetLocalPosition({0.0f, 1.0f, 10.0f});
    auto* sensorBox = sensor->AddComponent<engine::BoxCollider>();
    sensorBox->SetSize({1.0f, 1.0f, 1.0f});
    sensorBox->SetIsTrigger(true);
    auto* teleporter = Zone<VELK_Teleporter>("Teleporter", {0.0f, 1.0f, 10.0f}, {4.0f, 2.0f, 2.0f});
    teleporter->spawnPoint = &target->transform();
    Step(3);
    EXPECT_LT(car.Position().z, 5.0f);

    car.body->transform().SetPosition({0.0f, 0.5f, 10.0f});
    Step(2);
    EXPECT_NEAR(car.Position().z, 300.0f, 0.5f);
}

}  // namespace
