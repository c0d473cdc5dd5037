#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

constexpr float kMass = 1000.0f;
constexpr float kStep = 0.02f;

class AeroDynamics : public testing_support::VehicleFixture {
protected:
    // A floating vehicle (no gravity, no colliders) with the aerodynamics part on a child at
    // `aeroOffset`, and a powered axle whose grounded flag the test sets.
    VELK_CarController* MakeCar(Vector3 aeroOffset = Vector3(0.0f)) {
        car = MakeVehicle("Car", [&](SceneObject& root) {
            SceneObject* aeroObject = Child(root, "Aero");
            aeroObject->transform().SetLocalPosition(aeroOffset);
            aero = aeroObject->AddComponent<VELK_AeroDynamics>();
            SceneObject* axles = Child(root, "Axles");
            axles->AddComponent<VELK_Axles>();
            axle = Child(*axles, "Axle")->AddComponent<VELK_Axle>();
            axle->isPower = true;
        });
        body = car->Rigid();
        body->SetMass(kMass);
        body->SetUseGravity(false);
        return car;
    }

    // The force the part put on the body in one physics step, in the body's axes, with the
    // controller reading `kmh` and the body moving forwards at `forwardMetres` per second.
    Vector3 ForceInOneStep(float kmh, float forwardMetres) {
        const Vector3 velocity = car->transform().Forward() * forwardMetres;
        body->SetVelocity(velocity);
        body->SetAngularVelocity(Vector3(0.0f));
        car->speed = kmh;
        // One frame of one step length: the step runs before the frame mirrors the speed.
        Tick(1, kStep);
        const Vector3 change = body->velocity() - velocity;
        return car->transform().InverseTransformDirection(change) * kMass / kStep;
    }

    VELK_CarController* car = nullptr;
    VELK_AeroDynamics* aero = nullptr;
    VELK_Axle* axle = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(AeroDynamics, DownForceAndDragAt90KmhMatchTheHandWorkedValues) {
    MakeCar();
    car->transform().SetRotation(engine::Euler(Vector3(0, 35, 0)));
    Tick(1, kStep);  // start: the centre of mass moves to the marker
    // Down: 10 N per km/h x 90 = 900 N. Drag: 10 x 50 x 90 / 180 = 250 N. Airborne: no rolling
    // resistance.
    const Vector3 force = ForceInOneStep(90.0f, 25.0f);
    EXPECT_NEAR(force.y, -900.0f, 1.0f);
    EXPECT_NEAR(force.z, -250.0f, 1.0f);
    EXPECT_NEAR(force.x, 0.0f, 1.0f);

    // Past 180 km/h the drag stays at its full 500 N; the down force keeps growing.
    const Vector3 fast = ForceInOneStep(250.0f, 250.0f / 3.6f);
    EXPECT_NEAR(fast.y, -2500.0f, 2.0f);
    EXPECT_NEAR(fast.z, -500.0f, 1.0f);
}

TEST_F(AeroDynamics, DragAndRollingResistanceOpposeTheWayTheBodyMoves) {
    MakeCar();
    Tick(1, kStep);
    axle->isGrounded = true;
    struct Case {
        const char* what;
        int direction;  // the gear's: -1 in reverse
        float metresPerSecond;
        float throttle;
        float expectedZ;  // drag + rolling resistance along the body's forward axis
    };
    // Drag 10 x 50 x 36 / 180 = 100 N; rolling resistance 10 x 1 x 15 = 150 N off the throttle.
    const Case cases[] = {
        {"forwards in a forward gear", 1, 10.0f, 0.0f, -250.0f},
        {"rolling backwards in a forward gear", 1, -10.0f, 0.0f, 250.0f},
        {"reversing in reverse", -1, -10.0f, 0.0f, 250.0f},
        {"rolling forwards in reverse", -1, 10.0f, 0.0f, -250.0f},
        {"forwards at full throttle", 1, 10.0f, 1.0f, -100.0f},
        {"forwards at half throttle", 1, 10.0f, 0.5f, -175.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->direction = c.direction;
        car->throttleInput_P = c.throttle;
        Tick(2, kStep);  // the axle takes the throttle, then the controller averages it
        EXPECT_FLOAT_EQ(car->throttleInput_V, c.throttle);
        const float kmh = c.metresPerSecond * 3.6f;
        EXPECT_NEAR(ForceInOneStep(kmh, c.metresPerSecond).z, c.expectedZ, 1.0f);
    }
}

TEST_F(AeroDynamics, RollingResistanceIsFullAt1KmhAndOnlyOnTheGround) {
    MakeCar();
    Tick(1, kStep);
    // At 0.5 km/h: half of 150 N, plus drag of 10 x 50 x 0.5 / 180.
    axle->isGrounded = true;
    EXPECT_NEAR(ForceInOneStep(0.5f, 0.5f / 3.6f).z, -75.0f - 500.0f * 0.5f / 180.0f, 0.5f);
    EXPECT_NEAR(ForceInOneStep(1.0f, 1.0f / 3.6f).z, -150.0f - 500.0f / 180.0f, 0.5f);
    axle->isGrounded = false;
    EXPECT_NEAR(ForceInOneStep(1.0f, 1.0f / 3.6f).z, -500.0f / 180.0f, 0.5f);
}

TEST_F(AeroDynamics, CentreOfMassSitsAtTheMarkerInTheBodysFrame) {
    // The part's object is offset from the body; the marker's place still lands where it is.
    MakeCar(Vector3(0.0f, 0.0f, 1.0f));
    engine::Transform* marker = aero->COM();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->object().Name(), "COM");
    EXPECT_EQ(marker->Parent(), &aero->transform());
    EXPECT_EQ(marker->LocalPosition(), Vector3(0.0f, -0.3f, 0.0f));
    Tick(1, kStep);
    const Vector3 com = body->centerOfMass();
    EXPECT_NEAR(com.y, -0.3f, 1e-5f);
    EXPECT_NEAR(com.z, 1.0f, 1e-5f);

    // Moved later: followed only with the dynamic setting.
    marker->SetLocalPosition(Vector3(0.0f, -0.5f, 0.4f));
    Tick(1, kStep);
    EXPECT_NEAR(body->centerOfMass().y, -0.3f, 1e-5f);
    aero->dynamicCOM = true;
    Tick(1, kStep);
    EXPECT_NEAR(body->centerOfMass().y, -0.5f, 1e-5f);
    EXPECT_NEAR(body->centerOfMass().z, 1.4f, 1e-5f);
}

TEST_F(AeroDynamics, MarkerIsTheAuthoredChildAndIsFoundAgainOnceDestroyed) {
    SceneObject* authored = nullptr;
    car = MakeVehicle("Car", [&](SceneObject& root) {
        SceneObject* aeroObject = Child(root, "Aero");
        aero = aeroObject->AddComponent<VELK_AeroDynamics>();
        authored = Child(*aeroObject, "COM");
        authored->transform().SetLocalPosition(Vector3(0.0f, -0.6f, 0.2f));
    });
    Tick(1, kStep);
    EXPECT_EQ(aero->COM(), &authored->transform());
    EXPECT_NEAR(car->Rigid()->centerOfMass().y, -0.6f, 1e-5f);

    engine::Destroy(authored);
    Tick(1, kStep);
    engine::Transform* again = aero->COM();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->LocalPosition(), Vector3(0.0f, -0.3f, 0.0f));
    EXPECT_EQ(aero->COM(), again) << "kept from then on";
}

TEST_F(AeroDynamics, IsTheVehiclesPartWhereverItSits) {
    VELK_AeroDynamics* nested = nullptr;
    car = MakeVehicle("Car", [&](SceneObject& root) {
        nested = Child(*Child(root, "Body"), "Aero")->AddComponent<VELK_AeroDynamics>();
    });
    EXPECT_EQ(car->_aero.Get(), nested) << "registered from two levels down";
    engine::Destroy(&nested->object());
    Tick();
    EXPECT_EQ(car->AeroDynamics(), nullptr);
    SceneObject* direct = Child(car->object(), "Aero");
    auto* added = direct->AddComponent<VELK_AeroDynamics>();
    EXPECT_EQ(car->AeroDynamics(), added) << "a new one takes the place";
}

class UprightReset : public AeroDynamics {
protected:
    void SetUp() override {
        AeroDynamics::SetUp();
        MakeCar();
        car->transform().SetPosition(Vector3(5.0f, 1.0f, 2.0f));
    }
    void LieOver(float rollDegrees) {
        car->transform().SetRotation(engine::Euler(Vector3(0.0f, 30.0f, rollDegrees)));
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    bool WasReset() const { return car->transform().Position().y > 3.0f; }
};

TEST_F(UprightReset, AfterLyingOnItsSideLongerThanTheDelay) {
    LieOver(90.0f);
    RunFor(2.9f, kStep);
    EXPECT_FALSE(WasReset());
    EXPECT_NEAR(aero->autoResetTimer, 2.9f, 0.03f);
    RunFor(0.2f, kStep);
    ASSERT_TRUE(WasReset());
    EXPECT_NEAR(car->transform().Position().y, 4.0f, 1e-3f);
    EXPECT_NEAR(car->transform().Position().x, 5.0f, 1e-3f);
    EXPECT_LT(engine::QuaternionAngle(car->transform().Rotation(),
                                      engine::Euler(Vector3(0.0f, 30.0f, 0.0f))),
              0.01f)
        << "heading kept, upright";
    EXPECT_LT(aero->autoResetTimer, 0.2f) << "starts again from 0";
}

TEST_F(UprightReset, ShortEpisodesAddUpUntilAResetOrAReload) {
    LieOver(120.0f);
    RunFor(2.0f, kStep);
    LieOver(0.0f);
    RunFor(1.0f, kStep);
    EXPECT_NEAR(aero->autoResetTimer, 2.0f, 0.03f) << "righting itself keeps the time";
    LieOver(240.0f);
    RunFor(1.1f, kStep);
    EXPECT_TRUE(WasReset()) << "during the second episode";

    car->transform().SetPosition(Vector3(5.0f, 1.0f, 2.0f));
    LieOver(180.0f);
    RunFor(2.0f, kStep);
    aero->SetEnabled(false);
    aero->SetEnabled(true);
    EXPECT_EQ(aero->autoResetTimer, 0.0f);
}

TEST_F(UprightReset, CountsOnlySlowDynamicVehiclesLyingBetween60And300Degrees) {
    struct Case {
        const char* what;
        float roll;
        float kmh;
        bool kinematic;
        bool counted;
    };
    // A simulated pose reads back a hair off its authored angle, so the bounds are probed just
    // inside and outside.
    const Case cases[] = {
        {"roll 59.9", 59.9f, 0.0f, false, false},
        {"roll 60.1", 60.1f, 0.0f, false, true},
        {"roll 299.9", 299.9f, 0.0f, false, true},
        {"roll 300.1", 300.1f, 0.0f, false, false},
        {"roll 45", 45.0f, 0.0f, false, false},
        {"on its roof at 4.9 km/h", 180.0f, 4.9f, false, true},
        {"on its side at 5 km/h", 90.0f, 5.0f, false, false},
        {"reversing on its side at 5 km/h", 90.0f, -5.0f, false, false},
        {"kinematic", 90.0f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aero->autoResetTimer = 0.0f;
        body->SetIsKinematic(c.kinematic);
        LieOver(c.roll);
        // Held at the speed for the whole second; each frame would mirror the body's rest again.
        for (int i = 0; i < 50; ++i) {
            car->speed = c.kmh;
            Tick(1, kStep);
        }
        EXPECT_NEAR(aero->autoResetTimer, c.counted ? 1.0f : 0.0f, 1e-3f);
    }
    body->SetIsKinematic(false);
    aero->autoResetTimer = 0.0f;
    aero->autoReset = false;
    LieOver(90.0f);
    RunFor(1.0f, kStep);
    EXPECT_EQ(aero->autoResetTimer, 0.0f) << "switched off";
}

}  // namespace
