#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/ParentConstraint.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_BodyTilt.h"
#include "vehicle-framework/addons/VELK_BodyTilt_Anchor.h"
#include "vehicle-framework/addons/VELK_DetachablePart.h"
#include "vehicle-framework/addons/VELK_ParentConst.h"
#include "vehicle-framework/addons/VELK_Visual_Dashboard.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class BodyTilt : public testing_support::AddonFixture {
protected:
    // Wheels without models switch their parts off, so the test writes their slips itself.
    void Make(bool withWheels = true, bool withAero = false) {
        std::vector<WheelSheet> sheets = FourWheels();
        for (WheelSheet& sheet : sheets) sheet.withModel = false;
        car = MakeAddonCar(withWheels ? sheets : std::vector<WheelSheet>{},
                           [&](SceneObject& root, VELK_OtherAddons& holder) {
                               if (withAero) {
                                   aero = At(root, "Aero")->AddComponent<VELK_AeroDynamics>();
                                   At(aero->object(), "COM", {0.0f, 0.4f, 0.3f});
                               }
                               tilt = At(holder.object(), "Tilt")->AddComponent<VELK_BodyTilt>();
                           });
    }
    void SetSlip(float slip) {
        for (VELK_WheelCollider* wheel : wheels) wheel->wheelSlipAmountSideways = slip;
    }

    VELK_CarController* car = nullptr;
    VELK_AeroDynamics* aero = nullptr;
    VELK_BodyTilt* tilt = nullptr;
};

TEST_F(BodyTilt, RollFollowsTheMeanSidewaysSlipClampedToTheLimit) {
    Make();
    struct Case {
        float slip, roll;
    };
    const Case cases[] = {{0.5f, -1.0f},
                          {-2.0f, 2.0f},
                          {3.0f, -2.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        SetSlip(c.slip);
        Tick(1, 0.02f);  // one physics step
        EXPECT_FLOAT_EQ(tilt->currentAngle.x, c.roll);
        EXPECT_EQ(tilt->currentAngle.y, 0.0f);
    }
}

TEST_F(BodyTilt, WithoutWheelsTheRollStaysZero) {
    Make(false);
    Tick(10);
    EXPECT_EQ(tilt->currentAngle.x, 0.0f);
    EXPECT_EQ(tilt->acceleration, 0.0f);
}

TEST_F(BodyTilt, TheAnchorRollsAboutTheForwardAxisAndIsStraightenedByTheReset) {
    Make();
    SetSlip(0.5f);
    // A frame of 0.2 s or more takes the target at once.
    Tick(1, 0.2f);
    const engine::Quaternion target = engine::Euler(Vector3(0.0f, 0.0f, -1.0f));
    VELK_BodyTilt_Anchor* anchor = tilt->Anchor();
    EXPECT_EQ(anchor->name(), "VELK_BodyTilt_Anchor");
    EXPECT_EQ(anchor->transform().Parent(), &tilt->transform());
    EXPECT_LT(engine::QuaternionAngle(anchor->transform().LocalRotation(), target), 1e-3f);

    tilt->SetEnabled(false);
    EXPECT_EQ(tilt->currentAngle.x, 0.0f);
    EXPECT_LT(
        engine::QuaternionAngle(anchor->transform().LocalRotation(), engine::IdentityRotation()),
        1e-4f);
}

TEST_F(BodyTilt, TheAnchorSitsAtTheCentreOfMassMarkerWhenThereIsOne) {
    Make(true, true);
    Tick();
    EXPECT_LT(glm::distance(tilt->Anchor()->transform().Position(), aero->COM()->Position()),
              1e-4f);

    Make(true, false);
    Tick();
    EXPECT_LT(glm::distance(tilt->Anchor()->transform().Position(), tilt->transform().Position()),
              1e-4f);
}

TEST_F(BodyTilt, TargetsAreListedOnceAndTheirConstraintsFollowTheAnchor) {
    VELK_Visual_Dashboard* part = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* body = nullptr;
    Make(true);
    car->Rigid()->SetIsKinematic(true);
    Tick();
    VELK_BodyTilt_Anchor* anchor = tilt->Anchor();
    part = At(*At(car->object(), "Cockpit"), "Dash")->AddComponent<VELK_Visual_Dashboard>();
    panel = &part->object();
    body = At(*At(car->object(), "Model"), "Body", {0.0f, 1.0f, 0.0f});

    EXPECT_TRUE(anchor->AddComponentTarget(part));
    EXPECT_FALSE(anchor->AddComponentTarget(part));
    EXPECT_TRUE(anchor->AddTarget(&body->transform()));
    EXPECT_FALSE(anchor->AddTarget(&body->transform()));
    EXPECT_TRUE(tilt->CheckParentConsts());
    EXPECT_FALSE(tilt->CheckParentConsts());

    EXPECT_NE(panel->GetComponent<VELK_ParentConst>(), nullptr);
    engine::Transform* holder = body->transform().Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->object().Name(), "ParentConstraint_Body");
    EXPECT_EQ(holder->Parent()->object().Name(), "Model");
    auto* joint = holder->object().GetComponent<engine::ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.Get(), car->Rigid());
    EXPECT_EQ(joint->angularZMotion, engine::ConfigurableJointMotion::Locked);

    // Both keep their poses, then roll with the anchor.
    Tick();
    EXPECT_LT(
        glm::distance(body->transform().Position(), car->transform().TransformPoint({0, 1, 0})),
        1e-4f);
    SetSlip(-1.0f);
    Tick(1, 0.2f);
    EXPECT_NEAR(engine::EulerAngles(panel->transform().Rotation()).z, 2.0f, 0.01f);
    EXPECT_NEAR(engine::EulerAngles(body->transform().Rotation()).z, 2.0f, 0.01f);
}

TEST_F(BodyTilt, ADetachablePartTargetHangsOnItsNewHolderAndIsRepairedThere) {
    Make(true);
    car->Rigid()->SetIsKinematic(true);
    Tick();
    SceneObject* hood = At(*At(car->object(), "Model"), "Hood", {0.0f, 1.0f, 1.5f});
    auto* hoodBody = hood->AddComponent<engine::Rigidbody>();
    hoodBody->interpolation = engine::RigidbodyInterpolation::Interpolate;
    hood->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.4f, 0.05f, 1.0f));
    auto* hoodJoint = hood->AddComponent<engine::ConfigurableJoint>();
    hoodJoint->connectedBody = car->Rigid();
    auto* part = hood->AddComponent<VELK_DetachablePart>();
    Tick();

    ASSERT_TRUE(tilt->Anchor()->AddTarget(&hood->transform()));
    ASSERT_TRUE(tilt->CheckParentConsts());
    engine::Transform* holder = hood->transform().Parent();
    ASSERT_EQ(holder->object().Name(), "ParentConstraint_Hood");
    auto* holderBody = holder->object().GetComponent<engine::Rigidbody>();
    ASSERT_NE(holderBody, nullptr);
    EXPECT_EQ(holderBody->interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(hoodJoint->connectedBody.Get(), holderBody);
    EXPECT_EQ(hoodJoint->projectionMode, engine::JointProjectionMode::PositionAndRotation);
    EXPECT_EQ(hoodJoint->projectionAngle, 0.0f);
    EXPECT_EQ(hoodJoint->projectionDistance, 0.0f);
    EXPECT_EQ(hoodJoint->connectedMassScale, 0.0f);
    EXPECT_EQ(hoodBody->interpolation, engine::RigidbodyInterpolation::None);

    // Torn off and repaired, it is back on the holder, not on the vehicle's body.
    part->OnImpact(20.0f);
    ASSERT_TRUE(part->broken);
    part->OnRepair();
    EXPECT_EQ(hood->transform().Parent(), holder);
    EXPECT_EQ(part->Joint()->connectedBody.Get(), holderBody);
    EXPECT_LT(glm::distance(hood->transform().Position(),
                            car->transform().TransformPoint({0.0f, 1.0f, 1.5f})),
              1e-4f);
}

}  // namespace
