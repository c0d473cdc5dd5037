#include <gtest/gtest.h>

#include "content/AddonsDemo.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/ControllerHold.h"
#include "tests/support/PhysicsScene.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_Input.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using testing_support::ControllerHold;

// The content's trailer on a flat ground behind a towing car held in the air (kinematic, no
// colliders): the car's hitch sits 2.75 m behind it, the trailer's 2.75 m ahead of it.
class TruckTrailer : public testing_support::AddonFixture {
protected:
    void SetUp() override {
        AddonFixture::SetUp();
        testing_support::PhysicsScene::Ground();
    }

    void MakeCar() {
        car = MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons& holder) {
            hold = root.AddComponent<ControllerHold>();
            At(root, "Input")->AddComponent<VELK_Input>();
            SceneObject* hitch = At(holder.object(), "Hitch", {0.0f, 0.5f, -2.75f});
            auto* trigger = hitch->AddComponent<engine::BoxCollider>();
            trigger->SetSize({0.1f, 1.0f, 0.1f});
            trigger->SetIsTrigger(true);
            carAttacher = hitch->AddComponent<VELK_TrailerAttacher>();
        });
        car->Rigid()->SetIsKinematic(true);
    }

    // `before` may change the trailer before it wakes.
    template <class Before>
    VELK_TruckTrailer* MakeTrailer(float z, Before&& before) {
        auto source = engine::Resources::Load<engine::Template>(content::kTrailerPath);
        rt().BeginBatch();
        SceneObject* root = source->build();
        root->transform().SetPosition({0.0f, 0.0f, z});
        before(*root->GetComponent<VELK_TruckTrailer>());
        rt().EndBatch();
        return root->GetComponent<VELK_TruckTrailer>();
    }
    VELK_TruckTrailer* MakeTrailer(float z = -5.5f) {
        return MakeTrailer(z, [](VELK_TruckTrailer&) {});
    }

    void MoveCarTo(float z) { car->transform().SetPosition({0.0f, 0.0f, z}); }

    VELK_CarController* car = nullptr;
    ControllerHold* hold = nullptr;
    VELK_TrailerAttacher* carAttacher = nullptr;
};

TEST_F(TruckTrailer, HitchesByTheTriggerAndDrivesItsWheelsWithTheThrottle) {
    MakeCar();
    VELK_TruckTrailer* trailer = MakeTrailer();
    EXPECT_TRUE(trailer->attacher->enabled());
    Tick(2);
    EXPECT_EQ(carAttacher->attachedTrailer.Get(), trailer);
    EXPECT_EQ(trailer->carController.Get(), car);
    EXPECT_EQ(trailer->joint->connectedBody.Get(), car->Rigid());
    EXPECT_EQ(trailer->joint->xMotion, engine::ConfigurableJointMotion::Locked);
    EXPECT_FALSE(trailer->legs->ActiveSelf());

    hold->Set(&VELK_CarController::throttleInput_V, 0.7f);
    Tick(3);
    EXPECT_TRUE(trailer->attached);
    for (const auto& wheel : trailer->trailerWheels) {
        EXPECT_FLOAT_EQ(wheel.wheelCollider->motorTorque, 0.7f);
        EXPECT_EQ(wheel.wheelCollider->brakeTorque, 0.0f);
    }

    // The joint lost its body while the trailer still names its vehicle: it brakes.
    trailer->joint->connectedBody = nullptr;
    Tick(2);
    for (const auto& wheel : trailer->trailerWheels) {
        EXPECT_EQ(wheel.wheelCollider->motorTorque, 0.0f);
        EXPECT_EQ(wheel.wheelCollider->brakeTorque, 5000.0f);
    }
}

TEST_F(TruckTrailer, TheDetachButtonUnhitchesAndNoHitchIsTakenWithinTheCoolDown) {
    MakeCar();
    VELK_TruckTrailer* trailer = MakeTrailer();
    Tick(2);
    ASSERT_EQ(trailer->carController.Get(), car);
    RunFor(1.2f);

    VELK_InputManager::OnTrailerDetach.Raise();
    EXPECT_EQ(trailer->carController.Get(), nullptr);
    EXPECT_EQ(trailer->joint->connectedBody.Get(), nullptr);
    EXPECT_EQ(trailer->joint->xMotion, engine::ConfigurableJointMotion::Free);
    EXPECT_TRUE(trailer->legs->ActiveSelf());
    EXPECT_FLOAT_EQ(trailer->timer, 1.0f);

    // Pulled away and touched again half a second later: refused.
    MoveCarTo(3.0f);
    Tick(5);
    MoveCarTo(0.0f);
    RunFor(0.3f);
    EXPECT_EQ(trailer->carController.Get(), nullptr);
    // Once the cool-down has run out, a new touch hitches.
    RunFor(0.7f);
    MoveCarTo(3.0f);
    Tick(5);
    MoveCarTo(0.0f);
    Tick(3);
    EXPECT_EQ(trailer->carController.Get(), car);

    // A second detach on an unhitched trailer unhitches again and restarts the cool-down.
    VELK_InputManager::OnTrailerDetach.Raise();
    RunFor(0.5f);
    VELK_InputManager::OnTrailerDetach.Raise();
    EXPECT_FLOAT_EQ(trailer->timer, 1.0f);
}

TEST_F(TruckTrailer, TheDetachButtonActsOnlyForTheDriversVehicleWithATrailerAndSaysSo) {
    VELK_Settings::Instance()->useInputDebugger = true;
    std::vector<std::string> texts;
    engine::Subscription informer = VELK_Events::OnVELKUIInformer.Subscribe(
        [&](const std::string& text) { texts.push_back(text); });
    MakeCar();
    Tick(2);
    VELK_InputManager::OnTrailerDetach.Raise();  // nothing hitched yet
    EXPECT_TRUE(texts.empty());

    VELK_TruckTrailer* trailer = MakeTrailer();
    Tick(2);
    ASSERT_EQ(trailer->carController.Get(), car);
    car->canControl = false;
    VELK_InputManager::OnTrailerDetach.Raise();
    EXPECT_EQ(trailer->carController.Get(), car);
    car->canControl = true;
    VELK_InputManager::OnTrailerDetach.Raise();
    EXPECT_EQ(trailer->carController.Get(), nullptr);
    EXPECT_EQ(texts, std::vector<std::string>{"Trailer Detached"});
}

TEST_F(TruckTrailer, AJointConnectedInTheSceneHitchesOnlyToAVehicle) {
    MakeCar();
    VELK_TruckTrailer* towed =
        MakeTrailer(-20.0f, [&](VELK_TruckTrailer& t) { t.joint->connectedBody = car->Rigid(); });
    Tick();
    EXPECT_EQ(towed->carController.Get(), car);
    EXPECT_EQ(towed->joint->connectedBody.Get(), car->Rigid());

    // Held by a plain body, the trailer is unhitched, and its wheels are left alone.
    SceneObject* post = testing_support::PhysicsScene::DynamicBox({10.0f, 2.0f, 0.0f});
    VELK_TruckTrailer* held = MakeTrailer(-40.0f, [&](VELK_TruckTrailer& t) {
        t.joint->connectedBody = post->GetComponent<engine::Rigidbody>();
    });
    Tick(3);
    EXPECT_EQ(held->carController.Get(), nullptr);
    EXPECT_EQ(held->joint->connectedBody.Get(), nullptr);
    EXPECT_EQ(held->joint->yMotion, engine::ConfigurableJointMotion::Free);
}

TEST_F(TruckTrailer, AWheelWithoutAModelLogsAndSwitchesTheTrailerOff) {
    VELK_TruckTrailer* trailer =
        MakeTrailer(0.0f, [](VELK_TruckTrailer& t) { t.trailerWheels[1].wheelModel = nullptr; });
    Tick(2);
    EXPECT_FALSE(trailer->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Trailer(Clone) wheel of the Trailer(Clone) is missing wheel model. This "
                        "wheel is disabled") +
                  log.Count(engine::LogLevel::Error,
                            "Trailer wheel of the Trailer is missing wheel model. This wheel is "
                            "disabled"),
              1);
}

TEST_F(TruckTrailer, AtRestTheWheelModelsStayPut) {
    VELK_TruckTrailer* trailer = MakeTrailer(0.0f);
    // Settled on its wheels and legs.
    RunFor(3.0f);
    ASSERT_TRUE(trailer->isSleeping) << glm::length(trailer->rigid->velocity());
    engine::Transform& model = *trailer->trailerWheels[0].wheelModel;
    model.SetPosition({5.0f, 5.0f, 5.0f});
    Tick(2);
    // Only carried by the barely creeping body, not put back on the wheel.
    EXPECT_LT(glm::distance(model.Position(), Vector3(5.0f, 5.0f, 5.0f)), 1e-3f);
}

TEST_F(TruckTrailer, TheAuthoringResetsGiveTheTrailerItsChildrenAndBothHitchesTheirTriggers) {
    rt().BeginBatch();
    SceneObject* root = SceneObject::Create("Bare Trailer");
    auto* trailer = root->AddComponent<VELK_TruckTrailer>();
    SceneObject* com = SceneObject::Create("COM");
    com->transform().SetParent(&root->transform(), false);
    com->transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    trailer->Reset();
    rt().EndBatch();
    // An existing child is kept; the missing ones are made at the origin.
    EXPECT_EQ(trailer->COM.Get(), &com->transform());
    EXPECT_EQ(com->transform().LocalPosition(), Vector3(0.0f, 0.4f, 0.0f));
    for (const char* name : {"Wheel Models", "Wheel Colliders"}) {
        engine::Transform* child = root->transform().Find(name);
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(child->LocalPosition(), Vector3(0.0f));
    }
    struct Case {
        VELK_TrailerAttacher* attacher;
        Vector3 position;
    };
    SceneObject* hitch = At(*root, "Car Hitch");
    auto* carHitch = hitch->AddComponent<VELK_TrailerAttacher>();
    carHitch->Reset();
    ASSERT_TRUE(trailer->attacher);
    EXPECT_EQ(trailer->attacher->object().Name(), "VELK_TrailerAttacher");
    for (const Case& c : {Case{trailer->attacher.Get(), {0.0f, 0.0f, 2.75f}},
                          Case{carHitch, {0.0f, 0.0f, -2.75f}}}) {
        SCOPED_TRACE(c.attacher->object().Name());
        EXPECT_EQ(c.attacher->transform().LocalPosition(), c.position);
        EXPECT_EQ(c.attacher->object().Layer(), engine::Physics::NameToLayer("Ignore Raycast"));
        ASSERT_TRUE(c.attacher->trigger);
        EXPECT_TRUE(c.attacher->trigger->isTrigger());
        EXPECT_EQ(c.attacher->trigger->size(), Vector3(0.1f, 1.0f, 0.1f));
    }
}

}  // namespace
