#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::BoxCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using testing_support::HookRecorder;
using testing_support::PhysicsScene;

class Triggers : public testing_support::PhysicsTest {};

TEST_F(Triggers, TriggerAgainstTriggerEntersStaysEveryStepAndExits) {
    SceneObject* gate =
        PhysicsScene::StaticBox({0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 1.0f}, true, "gate");
    auto* onGate = gate->AddComponent<HookRecorder>();
    // A kinematic sensor carried through the gate, 0.1 m per step.
    SceneObject* sensor = SceneObject::Create("sensor");
    sensor->transform().SetPosition({0.0f, 0.0f, -2.0f});
    sensor->AddComponent<BoxCollider>()->SetIsTrigger(true);
    sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* onSensor = sensor->AddComponent<HookRecorder>();
    for (int i = 1; i <= 40; ++i) {
        sensor->transform().Translate({0.0f, 0.0f, 0.1f}, engine::Space::World);
        Step();
    }
    // Overlapping while |z| < 1 (touching faces count): 19 or 21 steps depending on rounding.
    EXPECT_EQ(onGate->Count("TriggerEnter"), 1);
    EXPECT_EQ(onGate->Count("TriggerExit"), 1);
    EXPECT_EQ(onSensor->Count("TriggerEnter"), 1);
    EXPECT_EQ(onSensor->Count("TriggerExit"), 1);
    EXPECT_EQ(onSensor->First("TriggerEnter")->other, "gate");
    EXPECT_EQ(onGate->First("TriggerEnter")->other, "sensor");
    const int stays = onGate->Count("TriggerStay");
    EXPECT_GE(stays, 17);
    EXPECT_LE(stays, 21);
    EXPECT_EQ(onSensor->Count("TriggerStay"), stays);
    // Stay comes every step between enter and exit, never before or after.
    long long previous = onGate->First("TriggerEnter")->frame;
    for (const auto& r : onGate->records) {
        if (r.hook != "TriggerStay") continue;
        EXPECT_EQ(r.frame, previous + 1);
        previous = r.frame;
    }
    EXPECT_EQ(onGate->records.back().hook, "TriggerExit");
    EXPECT_EQ(onGate->records.back().frame, previous + 1);
}

TEST_F(Triggers, StaticTriggersIgnoreStaticCollidersAndBodiesFallThroughTriggers) {
    SceneObject* zone = PhysicsScene::StaticBox({0.0f, 0.0f, 0.0f}, Vector3(4.0f), true, "zone");
    auto* onZone = zone->AddComponent<HookRecorder>();
    PhysicsScene::StaticBox({0.0f, 0.0f, 0.0f}, Vector3(1.0f), false, "rock");
    PhysicsScene::StaticBox({1.0f, 0.0f, 0.0f}, Vector3(1.0f), true, "other zone");
    SceneObject* box = PhysicsScene::DynamicBox({-1.5f, 5.0f, 0.0f}, Vector3(0.5f), 1.0f, "box");
    auto* onBox = box->AddComponent<HookRecorder>();
    Step(100);
    EXPECT_LT(box->transform().Position().y, -5.0f);
    EXPECT_EQ(onZone->Count("TriggerEnter"), 1);
    EXPECT_EQ(onZone->Count("TriggerExit"), 1);
    EXPECT_EQ(onZone->First("TriggerEnter")->other, "box");
    EXPECT_EQ(onBox->Count("TriggerEnter"), 1);
    EXPECT_EQ(onBox->Count("ContactBegin"), 0);
}

}  // namespace
