#include "vehicle-framework/addons/VELK_DetachablePart.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::ConfigurableJointMotion;
using engine::Vector3;

// A held body with a hood on a joint whose authored x turn is limited (a hinge).
class HoodFixture : public testing_support::VehicleFixture {
protected:
    engine::SceneObject* AddHood(engine::SceneObject& root, bool withJoint) {
        engine::SceneObject* hood = Child(root, "Hood");
        hood->transform().SetLocalPosition(Vector3(0.0f, 1.0f, 1.5f));
        hood->AddComponent<engine::Rigidbody>()->SetMass(10.0f);
        hood->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.4f, 0.05f, 1.0f));
        if (withJoint) {
            auto* joint = hood->AddComponent<engine::ConfigurableJoint>();
            joint->connectedBody = root.GetComponent<engine::Rigidbody>();
            joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
            joint->angularXMotion = ConfigurableJointMotion::Limited;
            joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
            joint->highAngularXLimit.limit = 60.0f;
        }
        return hood;
    }
    void Build(bool withJoint = true) {
        car = MakeVehicle("Car", [&](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 1.0f, 4.5f));
            root.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
            part = AddHood(root, withJoint)->AddComponent<VELK_DetachablePart>();
        });
        hood = &part->object();
        Tick();
    }
    ConfigurableJointMotion AngularX() const { return part->Joint()->angularXMotion; }

    VELK_CarController* car = nullptr;
    VELK_DetachablePart* part = nullptr;
    engine::SceneObject* hood = nullptr;
};

TEST_F(HoodFixture, LocksAtCreationAndKeepsTheAuthoredJoint) {
    engine::Physics::SetLayerName(8, "VELK_Vehicle");
    Build();
    EXPECT_EQ(AngularX(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(part->jointProperties.jointMotionAngularX, ConfigurableJointMotion::Limited);
    EXPECT_EQ(part->jointProperties.orgParent.Get(), &car->transform());
    ASSERT_EQ(part->partColliders.size(), 1u);
    EXPECT_EQ(part->partColliders[0]->excludeLayers, 1u << 8) << "it never touches the body";
}

TEST_F(HoodFixture, LoosensAtItsStrengthAndFallsOffAtTheSecondThreshold) {
    Build();
    part->OnImpact(10.0f);
    EXPECT_FLOAT_EQ(part->strength, 50.0f);
    EXPECT_FALSE(part->broken);
    EXPECT_EQ(AngularX(), ConfigurableJointMotion::Limited) << "loose: its authored freedom";

    part->OnImpact(10.0f);
    EXPECT_FLOAT_EQ(part->strength, 0.0f);
    EXPECT_TRUE(part->broken);
    EXPECT_EQ(hood->transform().Parent(), nullptr);
    EXPECT_EQ(part->Joint()->xMotion, ConfigurableJointMotion::Free);
    part->OnImpact(10.0f);
    EXPECT_FLOAT_EQ(part->strength, 0.0f) << "a broken part ignores hits";

    RunFor(4.9f);
    EXPECT_TRUE(hood->ActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(hood->ActiveSelf());
}

TEST_F(HoodFixture, ANonDetachablePartStaysLooseAndNeverGoesBelowZero) {
    Build();
    part->isDetachable = false;
    part->OnImpact(50.0f);
    EXPECT_FLOAT_EQ(part->strength, 0.0f);
    EXPECT_FALSE(part->broken);
    EXPECT_EQ(hood->transform().Parent(), &car->transform());
}

TEST_F(HoodFixture, RepairPutsItBackLockedActiveAndWhole) {
    Build();
    part->OnImpact(20.0f);
    RunFor(5.5f);
    ASSERT_FALSE(hood->ActiveSelf());
    engine::Destroy(part->Joint());
    Tick();

    part->OnRepair();
    EXPECT_TRUE(hood->ActiveSelf());
    EXPECT_FALSE(part->broken);
    EXPECT_FLOAT_EQ(part->strength, 100.0f);
    EXPECT_EQ(hood->transform().Parent(), &car->transform());
    EXPECT_EQ(hood->transform().LocalPosition(), Vector3(0.0f, 1.0f, 1.5f));
    ASSERT_NE(part->Joint(), nullptr) << "a lost joint is made anew";
    EXPECT_EQ(part->Joint()->connectedBody.Get(), car->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(AngularX(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(part->Joint()->projectionMode, engine::JointProjectionMode::PositionAndRotation);

    // It stays on the held body.
    RunFor(1.0f);
    EXPECT_NEAR(glm::distance(hood->transform().LocalPosition(), Vector3(0.0f, 1.0f, 1.5f)), 0.0f,
                0.01f);
}

TEST_F(HoodFixture, APartThatNeverHadAJointIgnoresRepair) {
    Build(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Configurable Joint not found for Hood!"));
    EXPECT_FALSE(part->enabled());
    part->OnImpact(30.0f);
    EXPECT_FLOAT_EQ(part->strength, 100.0f);

    hood->transform().SetLocalPosition(Vector3(0.3f, 1.0f, 1.5f));
    part->OnRepair();
    EXPECT_EQ(hood->GetComponent<engine::ConfigurableJoint>(), nullptr);
    EXPECT_EQ(hood->transform().LocalPosition(), Vector3(0.3f, 1.0f, 1.5f));
}

TEST_F(HoodFixture, TheDamagePartWearsItByDistanceAndRepairsIt) {
    Build();
    auto* damage = Child(car->object(), "Damage")->AddComponent<VELK_Damage>();
    Tick();
    ASSERT_EQ(damage->parts.size(), 1u);
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    engine::Contact contact;
    contact.otherObject = wall;
    contact.impulse = Vector3(0.0f, 0.0f, -4.0f * 7500.0f);
    // On the hood's collider: the full scaled impulse, 5 strength per unit.
    contact.contacts.push_back({Vector3(0.0f, 1.0f, 1.5f), Vector3(0.0f, 0.0f, -1.0f)});
    damage->OnCollision(contact);
    EXPECT_FLOAT_EQ(part->strength, 80.0f);
    // Beyond the reach: nothing.
    contact.contacts[0].point = Vector3(0.0f, 1.0f, 3.0f);
    damage->OnCollision(contact);
    EXPECT_FLOAT_EQ(part->strength, 80.0f);

    damage->repairNow = true;
    Tick();
    EXPECT_FLOAT_EQ(part->strength, 100.0f);
}

}  // namespace
