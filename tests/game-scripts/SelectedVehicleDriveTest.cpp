#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "content/PlayerCamera.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleSpawner.h"
#include "tests/support/BoxCar.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

// A scene as a run builds it: the framework's scene manager, a Global, the save manager and the
// player camera. The selected catalogue vehicle is spawned from its owned record, driven on the
// keyboard, and the camera follows it in third person.
namespace {

using engine::Vector3;

constexpr int kScene = 90;
constexpr float kStep = 0.02f;

class SelectedVehicleDrive : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
        rt().RegisterScene(kScene, "SelectedVehicleDrive", [] {
            testing_support::BoxCar::CreateGround();
            engine::SceneObject::Create("VELK_SceneManager")->AddComponent<VELK_SceneManager>();
            content::CreateGlobal();
            engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
            engine::Instantiate(
                *engine::Resources::Load<engine::Template>(content::kPlayerCameraPath));
            engine::SceneObject::Create("SpawnPoint");
        });
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(keys);
    }

    void StartScene() {
        rt().LoadScene(kScene);
        Tick(1, kStep);
    }

    std::shared_ptr<engine::ScriptedInput> keys;
};

TEST_F(SelectedVehicleDrive, EachCatalogueCarDrivesWithTheCameraBehindIt) {
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        StartScene();
        SaveManager* save = SaveManager::Instance();
        // A first start owns vehicle 0; the others are obtained and so selected.
        if (position > 0) save->BuyVehicle(position);
        const std::shared_ptr<SaveManager::VehicleInfo> record = save->GetSelectedVehicle();
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->index, position);

        engine::SceneObject* spawnPoint = nullptr;
        for (engine::SceneObject* root : rt().AllRoots())
            if (root->Name() == "SpawnPoint") spawnPoint = root;
        Vehicle* vehicle = VehicleSpawner::Spawn(record, spawnPoint->transform());
        ASSERT_NE(vehicle, nullptr);
        VELK_CarController* car = vehicle->velkVehicleController.Get();
        VELK_Camera* camera = VELK_SceneManager::Instance()->activePlayerCamera.Get();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(VELK_SceneManager::Instance()->activePlayerVehicle.Get(), car);
        EXPECT_EQ(camera->cameraTarget.playerVehicle.Get(), car);

        keys->Press(engine::KeyCode::W);
        Tick(static_cast<int>(5.0f / kStep), kStep);
        keys->Release(engine::KeyCode::W);

        const engine::Transform& body = car->transform();
        const float speed = std::abs(car->speed);
        const float travelled = body.Position().z;
        std::printf("[ drive ] %s: %.1f m in 5 s, %.1f km/h, mass %.0f kg\n",
                    car->object().Name().c_str(), travelled, speed, car->Rigid()->mass());
        EXPECT_GT(speed, 40.0f);
        EXPECT_GT(travelled, 25.0f);
        EXPECT_NEAR(body.Position().x, 0.0f, 0.5f) << "straight ahead";
        // Nobody steered: the counter-steer must not be chasing its own slip.
        EXPECT_LT(std::abs(car->FrontAxle()->steerAngle), 0.1f) << "steering at rest";

        // Third person: the auto focus has settled the distance and height on the car's size;
        // the rig sits that far behind and above the car and looks at it.
        EXPECT_EQ(camera->cameraMode, VELK_Camera::CameraMode::TPS);
        const engine::Transform& rig = camera->transform();
        const Vector3 toRig = rig.Position() - body.Position();
        const float behind = -glm::dot(toRig, body.Forward());
        EXPECT_NEAR(behind, camera->TPSDistance - 0.2f, 1.0f);
        EXPECT_GT(camera->TPSDistance, 5.0f);
        EXPECT_NEAR(toRig.y, camera->TPSHeight, 0.3f);
        EXPECT_LT(engine::Angle(rig.Forward(), -toRig), 20.0f) << "looking at the car";
        EXPECT_GT(camera->targetFieldOfView, camera->TPSMinimumFOV) << "wider at speed";
    }
}

}  // namespace
