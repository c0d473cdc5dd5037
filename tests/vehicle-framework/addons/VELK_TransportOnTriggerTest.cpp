#include <gtest/gtest.h>

#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_TransportOnTrigger.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using testing_support::PhysicsScene;

class TransportOnTrigger : public testing_support::AddonFixture {
protected:
    // A zone ahead of a car driving into it at 5 m/s; the target far to the side, turned.
    void Make(bool withTarget = true) {
        car = MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons&) {
            At(root, "Collider")->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
        });
        car->Rigid()->SetVelocity({0.0f, 0.0f, 5.0f});
        SceneObject* zone =
            PhysicsScene::StaticBox({0.0f, 0.0f, 4.0f}, {4.0f, 4.0f, 1.0f}, true, "Zone");
        transport = zone->AddComponent<VELK_TransportOnTrigger>();
        made = {&car->object(), zone};
        if (!withTarget) return;
        SceneObject* target = SceneObject::Create("Target");
        target->transform().SetPositionAndRotation({100.0f, 0.0f, 0.0f},
                                                   engine::Euler({0.0f, 90.0f, 0.0f}));
        transport->transportToHere = &target->transform();
    }

    VELK_CarController* car = nullptr;
    VELK_TransportOnTrigger* transport = nullptr;
    std::vector<SceneObject*> made;
};

TEST_F(TransportOnTrigger, MovesAVehicleAndKeepsOrClearsItsVelocityAndHeadingAsSet) {
    struct Case {
        bool resetVelocity, resetRotation;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.resetVelocity);
        Make();
        transport->resetVelocity = c.resetVelocity;
        transport->resetRotation = c.resetRotation;
        Tick(60);
        const Vector3 at = car->transform().Position();
        EXPECT_GT(at.x, 99.0f);
        const float speed = glm::length(car->Rigid()->velocity());
        const float yaw = engine::EulerAngles(car->transform().Rotation()).y;
        if (c.resetVelocity)
            EXPECT_LT(speed, 0.01f);
        else
            EXPECT_NEAR(speed, 5.0f, 0.01f);
        EXPECT_NEAR(yaw, c.resetRotation ? 90.0f : 0.0f, 0.01f);
        for (SceneObject* object : made) engine::Destroy(object);
        Tick();
    }
}

TEST_F(TransportOnTrigger, TriggersPropsAndAMissingTargetMoveNothing) {
    Make(false);
    // Another zone carried through, and a loose box without a vehicle.
    SceneObject* sensor = PhysicsScene::StaticBox({2.0f, 0.0f, 4.0f}, Vector3(0.5f), true, "S");
    sensor->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    SceneObject* prop = PhysicsScene::DynamicBox({-1.5f, 0.0f, 4.0f}, Vector3(0.5f), 1.0f, "P");
    prop->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    Tick(60);
    EXPECT_NEAR(prop->transform().Position().x, -1.5f, 0.01f);
    // The car passed through without a target to go to: not to the origin, still on its way.
    EXPECT_GT(car->transform().Position().z, 4.0f);
    EXPECT_EQ(log.CountContaining("transportToHere is not set"), 1);
}

}  // namespace
