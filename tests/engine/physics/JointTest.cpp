/*
 * Checks how joints hold, limit, spring back, project and break, by loading jointed bodies and
 * comparing poses after a number of steps. A joint is configured right after it is added and
 * before the first Step, since the engine builds it from those settings and then fills in values
 * such as the connected anchor. Steady pushes come from a small component that acts in the
 * physics-step hook. The first test stands apart: it asks Bullet directly, with no scene, how its
 * rotate orders relate to the engine's Euler angles.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using testing_support::PhysicsScene;

constexpr float kRadians = glm::pi<float>() / 180.0f;

// Which of Bullet's rotate orders reads our Euler angles (z, then x, then y). Bullet's angles are
// those of the inverse turn, so ours come back negated, and under RO_ZXY, not the YXZ the names
// suggest.
TEST(BulletRotateOrder, ZXYReadsOurEulerAnglesNegated) {
    // These bodies join no world and need neither shape nor motion state; they only carry
    // transforms. `a` stays at identity, so the constraint measures the turn of `b` alone.
    btRigidBody a(1.0f, nullptr, nullptr, btVector3(1, 1, 1));
    btRigidBody b(1.0f, nullptr, nullptr, btVector3(1, 1, 1));
    const Vector3 cases[] = {{20.0f, 0.0f, 0.0f},  {0.0f, 35.0f, 0.0f},    {0.0f, 0.0f, -25.0f},
                             {15.0f, 30.0f, 0.0f}, {10.0f, -40.0f, 25.0f}, {-60.0f, 70.0f, 80.0f}};
    // Builds a fresh constraint per call, as the order is fixed at construction. It reads the
    // bodies' current transforms, so `b` must be posed before the call.
    auto angles = [&](RotateOrder order) {
        btTransform identity;
        identity.setIdentity();
        btGeneric6DofSpring2Constraint c(a, b, identity, identity, order);
        c.calculateTransforms();
        return Vector3(c.getAngle(0), c.getAngle(1), c.getAngle(2));
    };
    for (const Vector3& degrees : cases) {
        SCOPED_TRACE(::testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        const engine::Quaternion q = engine::Euler(degrees);
        btTransform pose;
        pose.setIdentity();
        pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        b.setCenterOfMassTransform(pose);
        const Vector3 expected = -degrees * kRadians;
        EXPECT_LT(glm::length(angles(RO_ZXY) - expected), 1e-4f);
        // For a turn about a single axis the order makes no difference, so only rows with two or
        // more non-zero angles can tell RO_YXZ from RO_ZXY.
        const bool mixed = (degrees.x != 0.0f) + (degrees.y != 0.0f) + (degrees.z != 0.0f) > 1;
        if (mixed) {
            EXPECT_GT(glm::length(angles(RO_YXZ) - expected), 1e-3f);
        }
    }
}

// Pushes its body every step.
struct Load : engine::Component {
    // Zero until a test sets it, and read afresh in each hook, so it can be assigned after the
    // component is added.
    Vector3 force{0.0f};
    Vector3 torque{0.0f};
    void OnPhysicsStep() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->AddForce(force);
        rb->AddTorque(torque);
    }
};

class Joints : public testing_support::PhysicsTest {
protected:
    // A test that wants one axis loose calls this first and then overrides that axis.
    static void LockAll(ConfigurableJoint& j) {
        j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
        j.angularXMotion = j.angularYMotion = j.angularZMotion = ConfigurableJointMotion::Locked;
    }
};

TEST_F(Joints, LockedConfigurableJointHoldsItsPoseUnderLoad) {
    // To the world, and between two bodies (a cantilever off a heavy base).
    SceneObject* held = PhysicsScene::DynamicBox({0.0f, 3.0f, 0.0f}, Vector3(1.0f), 10.0f, "held");
    held->transform().SetRotation(engine::Euler({0.0f, 30.0f, 0.0f}));
    auto* toWorld = held->AddComponent<ConfigurableJoint>();
    LockAll(*toWorld);
    toWorld->anchor = {0.0f, 0.5f, 0.0f};
    auto* load = held->AddComponent<Load>();
    // On 10 kg, 300 N alone would give 30 m/s², some 60 m in the two seconds simulated, so staying
    // within 1 cm is the joint's doing.
    load->force = {300.0f, 0.0f, 200.0f};
    load->torque = {0.0f, 50.0f, 30.0f};

    PhysicsScene::Ground();
    SceneObject* base = PhysicsScene::DynamicBox({10.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, 500.0f);
    SceneObject* arm = PhysicsScene::DynamicBox({12.5f, 0.5f, 0.0f}, {3.0f, 0.2f, 0.2f}, 20.0f);
    auto* between = arm->AddComponent<ConfigurableJoint>();
    LockAll(*between);
    // The arm's near end is at x = 12.5 − 1.5 = 11, right on the base's side face at 10 + 1. Seen
    // from the base's centre that is 1.0, the connected anchor expected below. The arm's underside
    // is at y = 0.4, so the ground doesn't help to carry it.
    between->anchor = {-1.5f, 0.0f, 0.0f};
    between->connectedBody = base->GetComponent<Rigidbody>();

    const Vector3 heldAt = held->transform().Position();
    const engine::Quaternion heldTurn = held->transform().Rotation();
    Step(2);
    // Taken in the base's frame, so a base that settles or tilts a little doesn't count as
    // movement of the joint.
    const Vector3 armInBase = base->transform().InverseTransformPoint(arm->transform().Position());
    EXPECT_NEAR(between->connectedAnchor.x, 1.0f, 1e-4f);  // set from the anchor at build
    Step(100);
    EXPECT_LT(glm::length(held->transform().Position() - heldAt), 0.01f);
    EXPECT_LT(engine::QuaternionAngle(held->transform().Rotation(), heldTurn), 1.0f);
    const Vector3 nowInBase = base->transform().InverseTransformPoint(arm->transform().Position());
    EXPECT_LT(glm::length(nowInBase - armInBase), 0.01f);
}

TEST_F(Joints, LimitedAndFreeMotions) {
    // Hanging from the world: y may drop 0.5 m, x is free, the rest is locked.
    SceneObject* box = PhysicsScene::DynamicBox({0.0f, 5.0f, 0.0f});
    auto* j = box->AddComponent<ConfigurableJoint>();
    j->xMotion = ConfigurableJointMotion::Free;
    j->yMotion = ConfigurableJointMotion::Limited;
    j->zMotion = ConfigurableJointMotion::Locked;
    j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
    j->linearLimit.limit = 0.5f;
    Step(2);
    // Equal pushes along x and z: the free axis travels 1 m in the second that follows, while the
    // locked one must absorb its share. The 0.5 m drop takes about 0.32 s, so y has reached its
    // limit by then.
    box->GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 1.0f});
    Step(50);
    const Vector3 p = box->transform().Position();
    EXPECT_NEAR(p.y, 4.5f, 0.02f);
    EXPECT_NEAR(p.x, 1.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
}

TEST_F(Joints, ASoftLimitGivesLikeASpring) {
    // 10 kg hanging on a limit of 0.5 m with a 500 N/m spring: it settles mg/k past the limit.
    SceneObject* box = PhysicsScene::DynamicBox({0.0f, 5.0f, 0.0f}, Vector3(1.0f), 10.0f);
    auto* j = box->AddComponent<ConfigurableJoint>();
    LockAll(*j);
    j->yMotion = ConfigurableJointMotion::Limited;
    j->linearLimit.limit = 0.5f;
    j->linearLimitSpring = {500.0f, 100.0f};
    // The stretch is 98.1 / 500 ≈ 0.196 m, giving y ≈ 4.30; five seconds let the swing die out
    // first.
    Step(250);
    EXPECT_NEAR(box->transform().Position().y, 4.5f - 10.0f * 9.81f / 500.0f, 0.03f);
}

TEST_F(Joints, ProjectionPutsADriftingBodyBackOnItsLockedMotions) {
    // A heavy load under a light link: the solver lets the load sag off its joint.
    auto chain = [&](float x, bool project) {
        // Both chains are alike but for projection. The link's underside and the load's anchor
        // meet at y = 4.9, so the joint starts with no error.
        SceneObject* link = PhysicsScene::DynamicBox({x, 5.0f, 0.0f}, Vector3(0.2f), 1.0f);
        auto* top = link->AddComponent<ConfigurableJoint>();
        top->xMotion = top->yMotion = top->zMotion = ConfigurableJointMotion::Locked;
        top->anchor = {0.0f, 0.1f, 0.0f};
        SceneObject* load = PhysicsScene::DynamicBox({x, 3.9f, 0.0f}, Vector3(1.0f), 2000.0f);
        auto* j = load->AddComponent<ConfigurableJoint>();
        LockAll(*j);
        j->anchor = {0.0f, 1.0f, 0.0f};
        j->connectedBody = link->GetComponent<Rigidbody>();
        if (project) {
            j->projectionMode = engine::JointProjectionMode::PositionAndRotation;
            // Sets the error allowed before correction; the 0.011 bound below adds 1 mm to it.
            j->projectionDistance = 0.01f;
        }
        load->AddComponent<Load>()->force = {30000.0f, 0.0f, 0.0f};
        return std::pair{link, load};
    };
    auto [freeLink, freeLoad] = chain(0.0f, false);
    auto [projectedLink, projectedLoad] = chain(5.0f, true);
    Step(50);
    // The gap between the two anchors in world space. The connected anchor is filled in when the
    // joint is built, so this makes sense only after a step.
    auto error = [](SceneObject* link, SceneObject* load) {
        const auto* j = load->GetComponent<ConfigurableJoint>();
        return glm::length(load->transform().TransformPoint(j->anchor) -
                           link->transform().TransformPoint(j->connectedAnchor));
    };
    EXPECT_GT(error(freeLink, freeLoad), 0.05f);
    EXPECT_LT(error(projectedLink, projectedLoad), 0.011f);
}

TEST_F(Joints, HingeTurnsAboutItsAxisWithinItsLimits) {
    engine::Physics::SetGravity(Vector3(0.0f));
    SceneObject* door = PhysicsScene::DynamicBox({0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.1f}, 5.0f);
    auto* hinge = door->AddComponent<engine::HingeJoint>();
    hinge->axis = {0.0f, 1.0f, 0.0f};
    hinge->anchor = {-0.5f, 0.0f, 0.0f};
    hinge->useLimits = true;
    hinge->limits = {-10.0f, 45.0f};
    door->GetComponent<Rigidbody>()->angularDrag = 0.0f;
    door->AddComponent<Load>()->torque = {0.0f, 5.0f, 0.0f};  // a positive turn about +y
    // About its edge the door has an inertia near 5 · 1² / 3 ≈ 1.67 kg·m², so 5 N·m gives 3 rad/s²
    // and about 21° after half a second, between the two bounds.
    Step(25);
    EXPECT_GT(hinge->angle(), 10.0f);
    EXPECT_LT(hinge->angle(), 45.0f);
    // The edge at the hinge stays put.
    EXPECT_LT(glm::length(door->transform().TransformPoint({-0.5f, 0.0f, 0.0f}) -
                          Vector3(0.0f, 1.0f, 0.0f)),
              0.01f);
    Step(100);
    EXPECT_NEAR(hinge->angle(), 45.0f, 2.0f);
    // The door started unturned, so its yaw must agree with the hinge's own angle, sign included.
    EXPECT_NEAR(engine::EulerAngles(door->transform().Rotation()).y, 45.0f, 2.0f);
}

TEST_F(Joints, ABreakForceBreaksTheJointAndRemovesIt) {
    SceneObject* weak = PhysicsScene::DynamicBox({0.0f, 5.0f, 0.0f}, Vector3(1.0f), 10.0f);
    auto* snapped = weak->AddComponent<ConfigurableJoint>();
    LockAll(*snapped);
    // The weight is 10 · 9.81 ≈ 98 N, between this limit and the 500 N given to the other joint.
    snapped->breakForce = 50.0f;  // below its weight
    SceneObject* strong = PhysicsScene::DynamicBox({5.0f, 5.0f, 0.0f}, Vector3(1.0f), 10.0f);
    auto* holding = strong->AddComponent<ConfigurableJoint>();
    LockAll(*holding);
    holding->breakForce = 500.0f;
    Step(50);
    // Asks the object instead of using `snapped`, because the component is gone once its joint
    // breaks.
    EXPECT_EQ(weak->GetComponent<ConfigurableJoint>(), nullptr);
    EXPECT_LT(weak->transform().Position().y, 2.0f);
    EXPECT_EQ(strong->GetComponent<ConfigurableJoint>(), holding);
    EXPECT_NEAR(strong->transform().Position().y, 5.0f, 0.01f);
}

}  // namespace
