#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "arcade-vehicle/AngularVelocityReducer.h"
#include "arcade-vehicle/CarSwitcher.h"
#include "arcade-vehicle/CollisionSpark.h"
#include "arcade-vehicle/CustomBodyFriction.h"
#include "arcade-vehicle/LocalAxisTorqueController.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "arcade-vehicle/ResetVehicle.h"
#include "content/ArcadeDemo.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/arcade-vehicle/ArcadeFixture.h"

namespace {

using arcade_testing::ArcadeCar;
using engine::KeyCode;
using engine::LogLevel;
using engine::Vector3;

engine::Contact ContactAt(Vector3 point, Vector3 impulse = Vector3(0.0f)) {
    engine::Contact contact;
    contact.impulse = impulse;
    engine::ContactPoint p;
    p.point = point;
    p.normal = Vector3(0.0f, 1.0f, 0.0f);
    contact.contacts.push_back(p);
    return contact;
}

class ArcadeCompanions : public arcade_testing::ArcadeFixture {
protected:
    // A free body without gravity.
    engine::Rigidbody* FreeBody(float mass = 1.0f) {
        engine::SceneObject* object = engine::SceneObject::Create("Body");
        object->AddComponent<engine::BoxCollider>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->angularDrag = 0.0f;
        return body;
    }
};

class EnableCounter : public engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(ArcadeCompanions, BodyFrictionGripsOnTopAndSlidesUnderneath) {
    Ground();
    ArcadeCar car = SpawnCar();
    StepFor(1.0f);
    auto* friction = car.root->GetComponent<Tevrin::CustomBodyFriction>();
    const engine::PhysicsMaterial& material = *friction->bodyFrictionMaterial;
    auto* collider = car.root->GetComponentInChildren<engine::BoxCollider>();
    EXPECT_EQ(collider->sharedMaterial, friction->bodyFrictionMaterial);
    EXPECT_EQ(material.frictionCombine, engine::PhysicsMaterialCombine::Minimum);

    struct Case {
        const char* what;
        bool grounded;
        float localY;
        float friction;
    };
    const Case cases[] = {{"roof on the ground", false, 0.3f, 0.5f},
                          {"underside", false, -0.2f, 0.0f},
                          {"on its wheels", true, 0.3f, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        car.controller->vehicleIsGrounded = k.grounded;
        friction->OnContactBegin(
            ContactAt(car.root->transform().TransformPoint(Vector3(0.0f, k.localY, 0.0f))));
        EXPECT_FLOAT_EQ(material.staticFriction, k.friction);
        EXPECT_FLOAT_EQ(material.dynamicFriction, k.friction);
        friction->OnContactEnd(engine::Contact{});
        EXPECT_FLOAT_EQ(material.staticFriction, 0.0f) << "a contact's end resets it";
    }

    // Landing resets it too.
    car.controller->vehicleIsGrounded = false;
    friction->OnContactBegin(ContactAt(car.root->transform().TransformPoint(Vector3(0, 1, 0))));
    car.controller->VehicleEvents.OnGrounded.Invoke();
    EXPECT_FLOAT_EQ(material.dynamicFriction, 0.0f);
}

TEST_F(ArcadeCompanions, ACarOnItsRoofScrapesToAStop) {
    struct Case {
        float upper;
        bool stops;
    };
    for (const Case& k : {Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(k.upper);
        engine::SceneObject* ground = Ground();
        ArcadeCar car = SpawnCar(
            Vector3(0.0f, 0.17f, 0.0f), engine::Euler(Vector3(0.0f, 0.0f, 180.0f)),
            [&](ArcadeCar& c) {
                c.root->GetComponent<Tevrin::CustomBodyFriction>()->UpperBodyFriction = k.upper;
            });
        StepFor(0.5f);
        car.body->SetVelocity(Vector3(0.0f, 0.0f, 6.0f));
        StepFor(3.0f);
        EXPECT_FALSE(car.controller->vehicleIsGrounded) << "its wheels point at the sky";
        if (k.stops) {
            EXPECT_LT(glm::length(car.body->velocity()), 0.1f);
        } else {
            EXPECT_GT(glm::length(car.body->velocity()), 5.0f);
        }
        engine::Destroy(car.root);
        engine::Destroy(ground);
        Step();
    }
}

TEST_F(ArcadeCompanions, BodyFrictionWithoutItsColliderLogs) {
    engine::SceneObject* object = engine::SceneObject::Create("Body");
    object->AddComponent<Tevrin::CustomBodyFriction>();
    Tick();
    EXPECT_EQ(log.Count(LogLevel::Error, "BodyFriction: bodyCollider is Null"), 1);
}

TEST_F(ArcadeCompanions, SparksOnlyAboveTheImpulseThreshold) {
    Ground();
    ArcadeCar car = SpawnCar();
    Step();
    auto* sparks = car.root->GetComponent<Tevrin::CollisionSpark>();
    engine::AudioSource* sound = sparks->CollisionAudioSource.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->spatialBlend, 1.0f);
    auto sparkCount = [] {
        int n = 0;
        for (engine::SceneObject* root : engine::Runtime::Get().AllRoots())
            n += root->Name() == "CollisionSpark(Clone)" ? 1 : 0;
        return n;
    };

    sparks->OnContactBegin(ContactAt(Vector3(1, 2, 3), Vector3(0.0f, 0.0f, 7000.0f)));
    EXPECT_EQ(sparkCount(), 0) << "exactly the threshold is not enough";
    EXPECT_TRUE(sound->OneShots().empty());

    sparks->OnContactBegin(ContactAt(Vector3(1, 2, 3), Vector3(0.0f, 5000.0f, -5000.0f)));
    EXPECT_EQ(sparkCount(), 1);
    ASSERT_EQ(sound->OneShots().size(), 1u);
    EXPECT_EQ(sound->OneShots()[0].clip, sparks->collision_sfx);
    RunFor(1.5f);
    EXPECT_EQ(sparkCount(), 0) << "the effect removes itself";
}

TEST_F(ArcadeCompanions, ACarDrivenIntoAWallThrowsSparks) {
    content::BuildArcadeCourse();
    ArcadeCar car = SpawnCar(Vector3(0.0f, 0.75f, 280.0f));
    StepFor(1.0f);
    car.body->SetVelocity(Vector3(0.0f, 0.0f, 15.0f));
    StepFor(2.0f);
    int sparks = 0;
    for (engine::SceneObject* root : engine::Runtime::Get().AllRoots())
        sparks += root->Name() == "CollisionSpark(Clone)" ? 1 : 0;
    EXPECT_GE(sparks, 1);
    EXPECT_LT(car.root->transform().Position().z, 300.0f) << "the wall stops it";
}

TEST_F(ArcadeCompanions, ResetLiftsAndUprightsTheCarKeepingItsVelocity) {
    ArcadeCar car =
        SpawnCar(Vector3(0.0f, 5.0f, 0.0f), engine::Euler(Vector3(30.0f, 45.0f, 170.0f)),
                 [](ArcadeCar& c) { c.body->SetUseGravity(false); });
    Step();
    const Vector3 velocity(2.0f, 0.0f, 1.0f);
    car.body->SetVelocity(velocity);
    car.body->SetAngularVelocity(Vector3(0.0f));
    const Vector3 before = car.root->transform().Position();
    input->Press(KeyCode::R);
    Step();
    input->Release(KeyCode::R);
    EXPECT_NEAR(glm::distance(car.root->transform().Position(),
                              before + velocity * kStep + Vector3(0.0f, 1.0f, 0.0f)),
                0.0f, 1e-4f);
    EXPECT_NEAR(
        engine::QuaternionAngle(car.root->transform().Rotation(), engine::IdentityRotation()), 0.0f,
        1e-3f);
    Step();
    EXPECT_NEAR(glm::distance(car.body->velocity(), velocity), 0.0f, 1e-4f);
}

TEST_F(ArcadeCompanions, ResetSceneReloadsTheActiveSceneAndQuitAsksTheRuntime) {
    content::RegisterScenes(rt());
    rt().LoadScene(content::kArcadeDemoSceneName);
    Tick();
    ASSERT_EQ(rt().ActiveScene().Name(), content::kArcadeDemoSceneName);
    auto* reset = engine::FindObjectOfType<Tevrin::ResetVehicle>();
    ASSERT_NE(reset, nullptr);
    const engine::Ref<engine::SceneObject> oldCar = &reset->object();
    reset->CallMethod("ResetScene");
    Tick();
    EXPECT_TRUE(oldCar.IsMissing());
    EXPECT_EQ(rt().ActiveScene().Name(), content::kArcadeDemoSceneName);
    EXPECT_NE(engine::FindObjectOfType<Tevrin::ResetVehicle>(), nullptr);

    engine::FindObjectOfType<Tevrin::ResetVehicle>()->Quit();
    EXPECT_TRUE(rt().QuitRequested());
}

TEST_F(ArcadeCompanions, CarSwitcherShowsOneCarAndRefusesAnIndexOutsideItsSet) {
    std::vector<engine::SceneObject*> cars;
    std::vector<EnableCounter*> counters;
    for (const char* name : {"A", "B", "C"}) {
        cars.push_back(engine::SceneObject::Create(name));
        counters.push_back(cars.back()->AddComponent<EnableCounter>());
    }
    auto* switcher = engine::SceneObject::Create("Switcher")->AddComponent<Tevrin::CarSwitcher>();
    switcher->cars = {cars[0], cars[1], cars[2]};
    Tick();
    EXPECT_TRUE(cars[0]->ActiveSelf());
    EXPECT_FALSE(cars[1]->ActiveSelf());
    EXPECT_FALSE(cars[2]->ActiveSelf());

    switcher->SwitchToCar(2);
    EXPECT_FALSE(cars[0]->ActiveSelf());
    EXPECT_TRUE(cars[2]->ActiveSelf());
    EXPECT_EQ(switcher->currentCarIndex, 2);

    const int enables = counters[2]->enables;
    switcher->SwitchToCar(2);
    EXPECT_TRUE(cars[2]->ActiveSelf());
    EXPECT_EQ(counters[2]->enables, enables + 1) << "the same car goes off and on again";

    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        log.Clear();
        switcher->SwitchToCar(index);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(cars[2]->ActiveSelf()) << "the shown car stays";
        EXPECT_EQ(switcher->currentCarIndex, 2);
    }
}

TEST_F(ArcadeCompanions, AngularVelocityReducerTakesAShareOfOneAxisSpin) {
    struct Case {
        const char* what;
        float percentage;
        Vector3 axis;
        Vector3 expected;
    };
    // Spin (1, 2, 3) rad/s.
    const Case cases[] = {
        {"half about y", 0.5f, {0, 1, 0}, {1, 1, 3}},
        {"clamped to all of it, never reversed", 2.0f, {0, 2, 0}, {1, 0, 3}},
        {"none", -1.0f, {0, 1, 0}, {1, 2, 3}},
        {"a zero axis changes nothing", 1.0f, {0, 0, 0}, {1, 2, 3}},
    };
    engine::Rigidbody* body = FreeBody();
    auto* reducer = body->object().AddComponent<AngularVelocityReducer>();
    Step();
    EXPECT_EQ(reducer->rb.Get(), body) << "found on its own object";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        body->SetAngularVelocity(Vector3(1.0f, 2.0f, 3.0f));
        reducer->CancelLocalAxisAngularSpeed(k.percentage, k.axis);
        EXPECT_NEAR(glm::distance(body->angularVelocity(), k.expected), 0.0f, 1e-5f);
    }

    // The body's own axes: turned a quarter right, its right axis is world -z.
    body->transform().SetRotation(engine::Euler(Vector3(0.0f, 90.0f, 0.0f)));
    body->SetAngularVelocity(Vector3(1.0f, 2.0f, 3.0f));
    reducer->cancelAngularSpeed_local_X(1.0f);
    EXPECT_NEAR(glm::distance(body->angularVelocity(), Vector3(1.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
    body->SetAngularVelocity(Vector3(1.0f, 2.0f, 3.0f));
    reducer->cancelAngularSpeed_local_Z(1.0f);
    EXPECT_NEAR(glm::distance(body->angularVelocity(), Vector3(0.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ArcadeCompanions, AngularVelocityReducerWithoutABodyLogsAndDoesNothing) {
    auto* reducer = engine::SceneObject::Create("NoBody")->AddComponent<AngularVelocityReducer>();
    Tick();
    reducer->CancelLocalAxisAngularSpeed(1.0f, Vector3(0, 1, 0));
    reducer->cancelAngularSpeed_local_X(1.0f);
    reducer->cancelAngularSpeed_local_Y(1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Rigidbody not assigned or found!"), 3);
}

TEST_F(ArcadeCompanions, TorqueKeysSpinTheBodyRegardlessOfItsMass) {
    struct Case {
        const char* what;
        bool left, right;
        float change;  // of the spin about up over one step
    };
    const Case cases[] = {{"Q turns left", true, false, -0.2f},
                          {"E turns right", false, true, 0.2f},
                          {"both: left only", true, true, -0.2f}};
    for (float mass : {1.0f, 1000.0f}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << ", " << mass << " kg");
            engine::Rigidbody* body = FreeBody(mass);
            body->object().AddComponent<LocalAxisTorqueController>();
            k.left ? input->Press(KeyCode::Q) : input->Release(KeyCode::Q);
            k.right ? input->Press(KeyCode::E) : input->Release(KeyCode::E);
            Step();
            EXPECT_NEAR(body->angularVelocity().y, k.change, 1e-4f);
            engine::Destroy(&body->object());
        }
    }
}

}  // namespace
