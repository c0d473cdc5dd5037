#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/DamagedCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::Vector3;

class DamagedReferenceCar : public testing_support::DamagedCarFixture {
protected:
    Vector3 WheelCentre(int i) const {
        Vector3 position;
        engine::Quaternion rotation;
        car.wheels[i]->WheelCollider()->GetWorldPose(position, rotation);
        return position;
    }
    bool MeshesUndamaged() const {
        for (std::size_t i = 0; i < damage->meshFilters.size(); ++i) {
            if (damage->meshFilters[i]->sharedMesh()->vertices() !=
                damage->originalMeshData[i].meshVerts)
                return false;
        }
        return true;
    }
};

TEST_F(DamagedReferenceCar, DentsTheBodyButNeverTheWheels) {
    ASSERT_GE(damage->meshFilters.size(), 2u);
    for (const auto& filter : damage->meshFilters) {
        for (const VELK_WheelCollider* wheel : car.wheels)
            EXPECT_FALSE(filter->transform().IsChildOf(*wheel->wheelModel)) << filter->name();
    }
    EXPECT_EQ(damage->originalWheelData.size(), 4u);
    EXPECT_EQ(damage->lights.size(), 11u);
    EXPECT_EQ(damage->saveName, "ReferenceCar");

    HitAt(Vector3(0.0f, 0.6f, 2.3f), 3.0f);
    Step();
    EXPECT_FALSE(MeshesUndamaged());
}

TEST_F(DamagedReferenceCar, AWheelPushedPastItsLimitIsTornOff) {
    const Vector3 rest = car.wheels[0]->transform().LocalPosition();
    HitAt(WheelCentre(0), 10.0f);
    Step();
    EXPECT_NEAR(glm::distance(car.wheels[0]->transform().LocalPosition(), rest), 0.2f, 1e-4f);
    EXPECT_TRUE(car.wheels[0]->WheelCollider()->enabled()) << "0.2 m is within 0.25";
    EXPECT_TRUE(engine::FindObjectsOfType<engine::MeshCollider>().empty());

    HitAt(WheelCentre(0), 10.0f);
    Step();
    EXPECT_FALSE(car.wheels[0]->WheelCollider()->enabled());
    EXPECT_TRUE(car.wheels[1]->WheelCollider()->enabled());
    const std::vector<engine::MeshCollider*> loose =
        engine::FindObjectsOfType<engine::MeshCollider>();
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_TRUE(loose[0]->convex());
    EXPECT_EQ(loose[0]->object().Name(), "Mesh Collider");
    EXPECT_NE(loose[0]->attachedRigidbody(), nullptr);
    EXPECT_NE(loose[0]->attachedRigidbody(), car.body);
    Step(2);
    EXPECT_FALSE(car.wheels[0]->wheelModel->object().ActiveSelf()) << "the copy takes its place";
}

TEST_F(DamagedReferenceCar, WithoutAMaximumNoWheelIsTornOff) {
    damage->maximumDamage = 0.0f;
    for (int i = 0; i < 4; ++i) HitAt(WheelCentre(0), 10.0f);
    Step();
    EXPECT_TRUE(car.wheels[0]->WheelCollider()->enabled());
    EXPECT_NEAR(glm::distance(car.wheels[0]->transform().LocalPosition(),
                              damage->originalWheelData[0].wheelPosition),
                0.8f, 1e-3f);
}

TEST_F(DamagedReferenceCar, RepairRestoresEveryVertexWheelAndLamp) {
    VELK_Light* lamp = car.car->Lights()->Headlights().front();
    HitAt(lamp->transform().Position(), 10.0f);
    for (int i = 0; i < 2; ++i) HitAt(WheelCentre(0), 10.0f);
    car.wheels[3]->Deflate();
    car.wheels[2]->transform().SetLocalRotation(engine::Euler(Vector3(0.0f, 10.0f, 0.0f)));
    Step();
    ASSERT_TRUE(lamp->broken);
    ASSERT_FALSE(car.wheels[0]->WheelCollider()->enabled());
    ASSERT_TRUE(car.wheels[3]->deflated);
    ASSERT_FALSE(MeshesUndamaged());

    VELK::Repair(car.car);
    Step();
    EXPECT_TRUE(damage->repaired);
    EXPECT_FALSE(damage->repairNow);
    EXPECT_TRUE(MeshesUndamaged());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(car.wheels[i]->transform().LocalPosition(),
                  damage->originalWheelData[i].wheelPosition);
        EXPECT_EQ(car.wheels[i]->transform().LocalRotation(), engine::IdentityRotation());
        EXPECT_TRUE(car.wheels[i]->WheelCollider()->enabled());
    }
    EXPECT_FALSE(car.wheels[3]->deflated);
    EXPECT_FALSE(lamp->broken);
    EXPECT_FLOAT_EQ(lamp->strength, lamp->orgStrength);
}

TEST_F(DamagedReferenceCar, RepairWithoutAVehicleOrPlayerDoesNothing) {
    HitAt(WheelCentre(0), 5.0f);
    VELK::Repair(nullptr);
    VELK::Repair();
    EXPECT_FALSE(damage->repairNow);
}

// The car driven into a wall: the controller raises its event, then the damage dents the body
// and the particles throw a spark.
TEST_F(DamagedReferenceCar, ACrashDentsTheCarAndThrowsSparks) {
    engine::SceneObject* barrier = engine::SceneObject::Create("Barrier");
    barrier->transform().SetPosition(Vector3(0.0f, 1.0f, 20.0f));
    barrier->AddComponent<engine::BoxCollider>()->SetSize(Vector3(6.0f, 2.0f, 1.0f));
    bool deformedAtEvent = true;
    int events = 0;
    engine::Subscription token =
        VELK_Events::OnVELKCollision.Subscribe([&](VELK_CarController*, const engine::Contact&) {
            if (events++ == 0) deformedAtEvent = damage->deformingNow;
        });
    car.body->SetVelocity(Vector3(0.0f, 0.0f, 14.0f));
    StepFor(2.0f);

    EXPECT_GT(events, 0);
    EXPECT_FALSE(deformedAtEvent) << "the event comes before the damage";
    EXPECT_TRUE(damage->deformed);
    EXPECT_FALSE(MeshesUndamaged());
    int sparks = 0;
    for (const auto& spark : car.car->Particles()->contactSparkeList)
        sparks += spark->time() > 0.0f ? 1 : 0;
    EXPECT_GE(sparks, 1);
}

}  // namespace
