#include "vehicle-framework/addons/VELK_Damage.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/store/Preferences.h"
#include "engine/tasks/TaskPool.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_DamageData.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::Vector3;

constexpr float kScale = 7500.0f;  // contact impulse per unit of damage

// A contact from a wall on layer `layer`, touching at `point`, of scaled strength `impulse`.
engine::Contact Hit(engine::SceneObject& wall, Vector3 point, float impulse) {
    engine::Contact contact;
    contact.otherObject = &wall;
    contact.impulse = Vector3(0.0f, 0.0f, -impulse * kScale);
    contact.relativeVelocity = Vector3(0.0f, 0.0f, -10.0f);
    contact.contacts.push_back({point, Vector3(0.0f, 0.0f, -1.0f)});
    return contact;
}

// A body with no wheels: one mesh 2 m ahead of the vehicle's origin whose vertices lie along x
// at 0, 0.25, 0.5, 0.75 and 1 m from the point the wall touches.
class DentFixture : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        wall = engine::SceneObject::Create("Wall");
        car = MakeVehicle("Dented", [this](engine::SceneObject& root) {
            // Held still, so the contact stays where the panel is.
            root.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
            engine::SceneObject* body = Child(root, "Body");
            body->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 2.0f));
            auto mesh = std::make_shared<engine::Mesh>("Panel");
            mesh->SetVertices({{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 0, 0}, {0.75f, 0, 0}, {1, 0, 0}});
            filter = body->AddComponent<engine::MeshFilter>();
            filter->SetSharedMesh(mesh);
            damage = Child(root, "Damage")->AddComponent<VELK_Damage>();
        });
        Tick();
    }
    std::vector<Vector3> Shown() const { return filter->sharedMesh()->vertices(); }
    void HitPanel(float impulse) { damage->OnCollision(Hit(*wall, Vector3(0, 0, 2), impulse)); }

    engine::SceneObject* wall = nullptr;
    VELK_CarController* car = nullptr;
    engine::MeshFilter* filter = nullptr;
    VELK_Damage* damage = nullptr;
};

TEST_F(DentFixture, RegistersAndKeepsCopiesOfTheMesh) {
    EXPECT_EQ(car->Damage(), damage);
    ASSERT_EQ(damage->meshFilters.size(), 1u);
    EXPECT_EQ(damage->originalMeshData[0].meshVerts, Shown());
    EXPECT_TRUE(filter->sharedMesh()->IsDynamic());
    EXPECT_TRUE(damage->repaired);
    EXPECT_FALSE(damage->deformingNow);
}

TEST_F(DentFixture, ImpulseBelowTheMinimumDoesNothingAndAboveTenIsCapped) {
    damage->maximumDamage = 0.0f;
    struct Case {
        float impulseLength;
        bool counts;
        float move;  // of the vertex at the contact
    };
    for (const Case c :
         {Case{3000.0f, false, 0.0f}, Case{3750.0f, true, 0.05f}, Case{100000.0f, true, 1.0f}}) {
        SCOPED_TRACE(c.impulseLength);
        damage->Reload();
        damage->damagedMeshData = damage->originalMeshData;
        HitPanel(c.impulseLength / kScale);
        EXPECT_EQ(damage->deformingNow, c.counts);
        EXPECT_EQ(damage->repaired, !c.counts);
        Tick();
        EXPECT_NEAR(glm::distance(Shown()[0], damage->originalMeshData[0].meshVerts[0]), c.move,
                    1e-5f);
    }
}

TEST_F(DentFixture, DentFadesWithDistanceAndStopsAtTheRadius) {
    HitPanel(1.0f);
    EXPECT_TRUE(Shown() == damage->originalMeshData[0].meshVerts) << "shown on the next frame";
    Tick();
    const std::vector<Vector3> shown = Shown();
    // 0.1 m at the contact, pushed away from the vehicle's centre, fading to 0 at 0.75 m.
    const float expected[] = {0.1f, 0.1f * 2.0f / 3.0f, 0.1f / 3.0f, 0.0f, 0.0f};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        const Vector3 moved = shown[j] - damage->originalMeshData[0].meshVerts[j];
        EXPECT_NEAR(moved.z, -expected[j], 1e-5f);
        EXPECT_NEAR(moved.x, 0.0f, 1e-6f);
    }
    EXPECT_TRUE(damage->deformed);
    EXPECT_FALSE(damage->deformingNow);
}

TEST_F(DentFixture, MaximumDamageHoldsVerticesOnItsSphere) {
    HitPanel(10.0f);
    HitPanel(10.0f);
    Tick();
    EXPECT_NEAR(glm::distance(Shown()[0], damage->originalMeshData[0].meshVerts[0]), 0.5f, 1e-5f);
}

TEST_F(DentFixture, ContactsFilteredOutChangeNothing) {
    wall->SetLayer(3);
    damage->damageFilter = ~(1u << 3);
    HitPanel(5.0f);
    damage->damageFilter = ~0u;
    // A mesh whose nearest vertex is out of reach is not dented either.
    damage->OnCollision(Hit(*wall, Vector3(0, 0, 4), 5.0f));
    Tick();
    EXPECT_TRUE(Shown() == damage->originalMeshData[0].meshVerts);
    EXPECT_TRUE(damage->damagedMeshData[0].meshVerts == damage->originalMeshData[0].meshVerts);
}

TEST_F(DentFixture, AContactDropsAPendingRepairAndARepairStartsFromTheUndamagedShape) {
    HitPanel(2.0f);
    Tick();
    damage->repairNow = true;
    HitPanel(2.0f);
    EXPECT_FALSE(damage->repairNow);
    Tick();

    VELK::Repair(car);
    Tick();
    EXPECT_TRUE(damage->repaired);
    EXPECT_TRUE(Shown() == damage->originalMeshData[0].meshVerts);
    HitPanel(1.0f);
    Tick();
    EXPECT_NEAR(Shown()[0].z, -0.1f, 1e-5f) << "one dent deep, not three";
}

TEST_F(DentFixture, BackgroundPassesWriteTheirSnapshotOnceTheWorkerIsDone) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    Tick();
    manager->mutlithreadingSupported = true;

    HitPanel(1.0f);
    Tick();
    EXPECT_TRUE(damage->deformed);
    EXPECT_TRUE(Shown() == damage->originalMeshData[0].meshVerts) << "not before the worker ran";
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_NEAR(Shown()[0].z, -0.1f, 1e-5f);

    VELK::Repair(car);
    Tick();
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_TRUE(Shown() == damage->originalMeshData[0].meshVerts);
    EXPECT_TRUE(damage->repaired);

    // Destroyed while a pass waits: nothing more is written.
    HitPanel(1.0f);
    Tick();
    const std::shared_ptr<engine::Mesh> mesh = filter->sharedMesh();
    engine::Destroy(&damage->object());
    Tick();
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_NEAR(mesh->vertices()[0].z, 0.0f, 1e-6f);
}

TEST(VELK_DamagePassOrder, AnOlderPassLandingLastIsDropped) {
    VELK_Damage::PassOrder order;
    order.Reset(2);
    const std::uint64_t first = order.Start(0);
    const std::uint64_t second = order.Start(0);
    const std::uint64_t other = order.Start(1);
    EXPECT_TRUE(order.Accept(0, second));
    EXPECT_FALSE(order.Accept(0, first)) << "would put back the older shape";
    EXPECT_TRUE(order.Accept(1, other)) << "each mesh counts its own passes";
    EXPECT_TRUE(order.Accept(0, order.Start(0)));
}

}  // namespace
