#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/PlayerCamera.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/VectorExpect.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_CinematicCamera.h"
#include "vehicle-framework/vehicle/VELK_Exterior_Cameras.h"
#include "vehicle-framework/vehicle/VELK_FixedCamera.h"
#include "vehicle-framework/vehicle/VELK_HoodCamera.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

// The player camera on a tiny vehicle floating at the origin (a body without gravity), so every
// pose the camera takes comes from its own rules.
namespace {

using Mode = VELK_Camera::CameraMode;
using engine::SceneObject;
using engine::Vector3;

// A visible box, so the bounds measurement sees a model of known extent.
SceneObject* Model(const std::string& name, float size) {
    SceneObject* model = SceneObject::Create(name);
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::MeshBuilder::Box(Vector3(size)));
    model->AddComponent<engine::MeshRenderer>();
    return model;
}

class PlayerCamera : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        manager = VELK_SceneManager::Instance();
        SceneObject* rig = engine::Instantiate(
            *engine::Resources::Load<engine::Template>(content::kPlayerCameraPath));
        camera = rig->GetComponent<VELK_Camera>();
    }

    // The scene manager points the camera at the vehicle as it registers.
    VELK_CarController* Car(bool withHoodMount = false) {
        VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
            root.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
            if (!withHoodMount) return;
            SceneObject* addons = Child(root, "OtherAddons");
            addons->AddComponent<VELK_OtherAddons>();
            SceneObject* cameras = Child(*addons, "ExteriorCameras");
            cameras->AddComponent<VELK_Exterior_Cameras>();
            SceneObject* hood = Child(*cameras, "HoodCamera");
            hood->transform().SetLocalPosition(Vector3(0.0f, 1.2f, 0.7f));
            hood->AddComponent<VELK_HoodCamera>();
        });
        return car;
    }

    engine::Transform& Rig() { return camera->transform(); }

    VELK_SceneManager* manager = nullptr;
    VELK_Camera* camera = nullptr;
};

TEST_F(PlayerCamera, SceneManagerKnowsTheCameraAndPointsItAtThePlayerVehicle) {
    EXPECT_EQ(manager->activePlayerCamera.Get(), camera);
    ASSERT_NE(camera->pivot.Get(), nullptr);
    EXPECT_EQ(camera->actualCamera->transform().Parent(), &camera->pivot->transform());

    VELK_CarController* car = Car();
    EXPECT_EQ(camera->cameraTarget.playerVehicle.Get(), car);

    VELK::ChangeCamera();
    EXPECT_EQ(camera->cameraMode, Mode::FIXED) << "the facade cycles through the scene manager";

    manager->DeRegisterPlayer();
    EXPECT_EQ(camera->cameraTarget.playerVehicle.Get(), nullptr);
    EXPECT_EQ(Rig().Parent(), nullptr);
}

TEST_F(PlayerCamera, ThirdPersonRigAtRestBehindACarAtTheOrigin) {
    camera->TPSAutoFocus = false;
    Car();
    Tick(30);

    // 6.5 behind and 1.5 above the point 0.2 ahead of the origin, pitched 7.5 degrees down.
    testing_support::ExpectVectorNear(Rig().Position(), Vector3(0.0f, 1.5f, 0.2f - 6.5f), 1e-3f);
    testing_support::ExpectVectorNear(
        Rig().Forward(), engine::Euler(Vector3(7.5f, 0.0f, 0.0f)) * Vector3(0, 0, 1), 1e-3f);
    EXPECT_FLOAT_EQ(camera->targetFieldOfView, 40.0f);
    EXPECT_NEAR(camera->actualCamera->fieldOfView, 40.0f, 1e-3f);

    // The first follow algorithm rests at the same place.
    camera->tPSMode = VELK_Camera::TPSMode::TPS1;
    Tick(30);
    testing_support::ExpectVectorNear(Rig().Position(), Vector3(0.0f, 1.5f, 0.2f - 6.5f), 1e-3f);
}

TEST_F(PlayerCamera, ThirdPersonTiltGrowsWithSidewaysSpeed) {
    camera->TPSAutoFocus = false;
    VELK_CarController* car = Car();
    Tick();
    car->Rigid()->SetVelocity(Vector3(20.0f, 0.0f, 0.0f));
    Tick();
    EXPECT_NEAR(camera->TPSTiltAngle, 6.0f, 1e-4f) << "0.4 of 15 degrees";
    camera->tPSMode = VELK_Camera::TPSMode::TPS1;
    car->Rigid()->SetVelocity(Vector3(20.0f, 0.0f, 0.0f));
    Tick();
    EXPECT_NEAR(camera->TPSTiltAngle, 1.2f, 1e-4f) << "15 x 20 / 250 degrees";
}

TEST_F(PlayerCamera, AutoFocusOfTwoModelsEndsOnTheirSummedExtent) {
    camera->TPSAutoFocus = false;
    Car();
    SceneObject* vehicle = Model("Vehicle", 4.0f);  // extent 2
    SceneObject* trailer = Model("Trailer", 6.0f);  // extent 3
    camera->StartRoutine(camera->AutoFocus(vehicle->transform(), trailer->transform()));

    // At time scale 0 the timer does not run and nothing moves.
    engine::Time::SetTimeScale(0.0f);
    Tick(120);
    EXPECT_FLOAT_EQ(camera->TPSDistance, 6.5f);
    engine::Time::SetTimeScale(1.0f);

    RunFor(1.0f);
    EXPECT_NEAR(camera->TPSDistance, 6.5f + 6.0f, 1e-3f) << "6 per second";
    EXPECT_FLOAT_EQ(camera->TPSHeight, 3.25f);
    // A value written meanwhile is where the ease goes on from; the end value comes at 3 s.
    RunFor(1.5f);
    camera->TPSDistance = 5.0f;
    RunFor(0.25f);
    EXPECT_NEAR(camera->TPSDistance, 5.0f + 1.5f, 1e-3f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(camera->TPSDistance, 14.5f);
    EXPECT_FLOAT_EQ(camera->TPSHeight, 3.25f);
}

TEST_F(PlayerCamera, ModeCycleTakesOnlyWhatTheFlagsAndMountsAllow) {
    Car();
    struct Case {
        const char* what;
        bool optional;
        bool top;
        std::vector<Mode> cycle;
    };
    const Case cases[] = {
        {"every optional mode off", false, false, {Mode::TPS, Mode::TPS}},
        {"no mounts", true, false, {Mode::FIXED, Mode::CINEMATIC, Mode::TPS}},
        {"no mounts, top view on",
         true,
         true,
         {Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->cameraMode = Mode::TPS;
        camera->cameraSwitchCount = 0;
        camera->useHoodCameraMode = camera->useWheelCameraMode = c.optional;
        camera->useFixedCameraMode = camera->useCinematicCameraMode = c.optional;
        camera->useTopCameraMode = c.top;
        for (Mode expected : c.cycle) {
            camera->ChangeCamera();
            EXPECT_EQ(camera->cameraMode, expected);
        }
    }

    // The change takes effect at the next after-frame step.
    camera->useFixedCameraMode = true;
    camera->cameraSwitchCount = 0;
    camera->ChangeCamera();
    ASSERT_EQ(camera->cameraMode, Mode::FIXED);
    EXPECT_EQ(Rig().Parent(), nullptr);
    Tick();
    EXPECT_EQ(Rig().Parent(), &VELK_FixedCamera::Instance()->transform());
    EXPECT_TRUE(VELK_FixedCamera::Instance()->canTrackNow);
}

TEST_F(PlayerCamera, MountModesHangTheRigOnTheirMountOrFallBackToThirdPerson) {
    // A forced hood mode on a vehicle without a hood mount has nothing to hang from.
    Car();
    camera->ChangeCamera(Mode::FPS);
    Tick();
    EXPECT_EQ(camera->cameraMode, Mode::TPS);
    EXPECT_EQ(Rig().Parent(), nullptr);

    VELK_CarController* mounted = Car(true);
    engine::Transform& hood =
        *mounted->transform().Find("OtherAddons")->Find("ExteriorCameras")->Find("HoodCamera");
    EXPECT_EQ(mounted->OtherAddonsManager()->ExteriorCameras()->HoodCamera(),
              hood.object().GetComponent<VELK_HoodCamera>());
    camera->ChangeCamera(Mode::FPS);
    Tick();
    EXPECT_EQ(camera->cameraMode, Mode::FPS);
    EXPECT_EQ(Rig().Parent(), &hood);
    testing_support::ExpectVectorNear(Rig().LocalPosition(), Vector3(0.0f), 1e-3f);
    EXPECT_FLOAT_EQ(camera->actualCamera->fieldOfView, camera->hoodCameraFOV);

    // The cinematic camera has its pivot as soon as it exists.
    camera->ChangeCamera(Mode::CINEMATIC);
    Tick();
    EXPECT_EQ(camera->cameraMode, Mode::CINEMATIC);
    ASSERT_NE(VELK_CinematicCamera::Instance()->pivot.Get(), nullptr);
    EXPECT_EQ(Rig().Parent(), &VELK_CinematicCamera::Instance()->pivot->transform());
}

TEST_F(PlayerCamera, MountsRegisterAndSettle) {
    // The exterior cameras fill the add-on holder's field wherever they sit under the vehicle.
    VELK_CarController* car = MakeVehicle("Car", [](SceneObject& root) {
        Child(root, "OtherAddons")->AddComponent<VELK_OtherAddons>();
        SceneObject* deep = Child(*Child(root, "Body"), "Cameras");
        deep->AddComponent<VELK_Exterior_Cameras>();
        SceneObject* hood = Child(*deep, "HoodCamera");
        hood->AddComponent<engine::Rigidbody>()->interpolation =
            engine::RigidbodyInterpolation::Interpolate;
        hood->AddComponent<engine::ConfigurableJoint>();
        hood->AddComponent<VELK_HoodCamera>();
    });
    auto* mounts = car->GetComponentInChildren<VELK_Exterior_Cameras>();
    EXPECT_EQ(car->OtherAddonsManager()->_exteriorCameras.Get(), mounts);
    EXPECT_TRUE(mounts->enabled());

    // A jointed hood mount is tied to the vehicle's body when it starts, and stops
    // interpolating one physics step after the hood mode resets.
    VELK_HoodCamera* hood = mounts->HoodCamera();
    ASSERT_NE(hood, nullptr);
    Tick(1, 0.02f);
    EXPECT_EQ(hood->GetComponent<engine::ConfigurableJoint>()->connectedBody.Get(), car->Rigid());
    camera->ChangeCamera(Mode::FPS);
    Tick(1, 0.02f);
    ASSERT_EQ(camera->cameraMode, Mode::FPS);
    Tick(1, 0.02f);
    EXPECT_EQ(hood->GetComponent<engine::Rigidbody>()->interpolation,
              engine::RigidbodyInterpolation::None);

    // Without a holder the add-on has no place: it is switched off.
    VELK_CarController* bare = MakeVehicle("Bare", [](SceneObject& root) {
        Child(root, "Cameras")->AddComponent<VELK_Exterior_Cameras>();
    });
    EXPECT_FALSE(bare->GetComponentInChildren<VELK_Exterior_Cameras>(true)->enabled());
}

TEST_F(PlayerCamera, HorizontalOrbitWorksForACarFacingYawZero) {
    camera->TPSAutoFocus = false;
    Car();
    Tick();
    engine::PointerEventData drag;
    drag.delta = engine::Vector2(300.0f, 0.0f);  // 30 degrees at the default speed
    camera->OnDrag(drag);
    Tick();
    // The first change starts the orbit at the car's heading, 0 here.
    EXPECT_TRUE(camera->orbiting);
    camera->OnDrag(drag);
    Tick(60);
    EXPECT_NEAR(camera->orbitX, 30.0f, 1e-4f);
    EXPECT_NEAR(engine::EulerAngles(Rig().Rotation()).y, 30.0f, 0.1f)
        << "the view turned to the orbit";
}

TEST_F(PlayerCamera, WallBetweenCarAndRigPullsTheRigInFrontOfIt) {
    camera->TPSAutoFocus = false;
    // The car's own body lies across the line to the rig: it is no wall.
    SceneObject* body = Child(Car()->object(), "Body");
    body->transform().SetLocalPosition(Vector3(0.0f, 0.55f, -1.0f));
    body->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 0.7f, 2.0f));
    Tick(5);
    testing_support::ExpectVectorNear(Rig().Position(), Vector3(0.0f, 1.5f, -6.3f), 1e-3f);

    // A wall 4 m behind: its near face at z = -3.9.
    testing_support::PhysicsScene::StaticBox(Vector3(0.0f, 1.0f, -4.0f),
                                             Vector3(10.0f, 6.0f, 0.2f));
    Tick();
    EXPECT_NEAR(Rig().Position().z, -3.9f + 0.2f, 1e-3f);
    Tick();
    EXPECT_NEAR(Rig().Position().z, -3.7f, 1e-3f) << "every after-frame step";
}

TEST_F(PlayerCamera, FixedCameraWidensAsTheCarComesCloseAndJumpsAhead) {
    Car();
    camera->ChangeCamera(Mode::FIXED);
    Tick();
    VELK_FixedCamera* fixed = VELK_FixedCamera::Instance();
    ASSERT_TRUE(fixed->canTrackNow);

    struct Case {
        float distance;
        float fieldOfView;
    };
    for (const Case c : {Case{3.0f, 65.5f}, Case{40.0f, 20.0f}}) {
        fixed->transform().SetPosition(Vector3(0.0f, 0.0f, c.distance));
        Tick();
        EXPECT_NEAR(camera->targetFieldOfView, c.fieldOfView, 1e-4f) << c.distance << " m";
        testing_support::ExpectVectorNear(fixed->transform().Position(),
                                          Vector3(0.0f, 0.0f, c.distance), 1e-3f);
        // Standing still, it only turns to the car.
        testing_support::ExpectVectorNear(fixed->transform().Forward(), Vector3(0.0f, 0.0f, -1.0f),
                                          1e-3f);
    }

    // Nothing ahead within 50 m: 45 m ahead, up to 15 degrees off the heading, 2.5 to 7.5 up.
    for (int i = 0; i < 20; ++i) {
        fixed->ChangePosition();
        const Vector3 at = fixed->transform().Position();
        EXPECT_NEAR(std::hypot(at.x, at.z), 45.0f, 1e-3f);
        EXPECT_LE(std::abs(glm::degrees(std::atan2(at.x, at.z))), 15.0f + 1e-3f);
        EXPECT_GE(at.y, 2.5f);
        EXPECT_LE(at.y, 7.5f);
    }
}

}  // namespace
