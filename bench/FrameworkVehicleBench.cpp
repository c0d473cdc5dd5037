// Framework vehicles (the content's reference car: engine, clutch, gearbox, differential, axles,
// wheel parts, wheel colliders and body) driving on a road of box segments, stepped at 50 Hz with
// one frame per step, against Bullet's own raycast vehicles of the same mass, shape and wheels in
// a bare world. Both sides run in the same benchmark run, one after the other in each iteration;
// the ratio is of the median step per car. The first run uses the framework's settings, whose
// fixed wheel colliders sub-step the tyres 6 times above 5 m/s; the second leaves the colliders'
// own sub-steps, to show what that setting costs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BareBulletWorld.h"
#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "content/Assets.h"
#include "content/ReferenceCar.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 750;
constexpr int kCars = 12;
constexpr int kSegments = 40;
constexpr float kSegmentLength = 50.0f;
constexpr float kRoadWidth = 40.0f;
constexpr float kThrottle = 0.6f;
// The reference car's figures.
constexpr float kMass = 1400.0f;
constexpr float kRadius = 0.31f;
constexpr float kTravel = 0.2f;
constexpr float kSpring = 32000.0f;
constexpr float kDamper = 3200.0f;
constexpr float kWheelOriginY = kRadius + kTravel * 0.5f;
// About what the reference car's first gear hands each front wheel at this throttle.
constexpr float kWheelTorque = 900.0f;

float CarX(int i) {
    return -15.0f + 10.0f * static_cast<float>(i % 4);
}
float CarZ(int i) {
    return 10.0f + 20.0f * static_cast<float>(i / 4);
}

struct FrameworkScene : bench::ContentRuntime {
    std::vector<VELK_CarController*> cars;

    explicit FrameworkScene(bool fixedWheelColliders) : ContentRuntime(kDt) {
        // Roads carry the road's material, so the wheels never look for terrains. The scene
        // manager stays out: its per-frame camera search is the scene's cost, not the cars'.
        VELK_Settings::Instance()->useFixedWheelColliders = fixedWheelColliders;
        const auto asphalt = VELK_GroundMaterials::Instance()->frictions[0].groundMaterial;
        for (int i = 0; i < kSegments; ++i) {
            engine::SceneObject* road = engine::SceneObject::Create("Road");
            auto* box = road->AddComponent<engine::BoxCollider>();
            box->SetSize(engine::Vector3(kRoadWidth, 1.0f, kSegmentLength));
            box->sharedMaterial = asphalt;
            road->transform().SetPosition(
                engine::Vector3(0.0f, -0.5f, static_cast<float>(i) * kSegmentLength));
        }
        const auto source = engine::Resources::Load<engine::Template>(content::kReferenceCarPath);
        for (int i = 0; i < kCars; ++i) {
            engine::SceneObject* car = engine::Instantiate(
                *source, engine::Vector3(CarX(i), 0.0f, CarZ(i)), engine::IdentityRotation());
            cars.push_back(car->GetComponent<VELK_CarController>());
        }
        // Settled, then driving.
        rt->TickFrames(50, kDt);
        for (VELK_CarController* car : cars) car->throttleInput_P = kThrottle;
    }

    void Step() { rt->Tick(kDt); }
};

struct BulletScene : BareBulletWorld {
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    BulletScene() {
        for (int i = 0; i < kSegments; ++i) {
            AddBox(btVector3(kRoadWidth / 2, 0.5f, kSegmentLength / 2),
                   btVector3(0, -0.5f, static_cast<float>(i) * kSegmentLength), 0.0f);
        }
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        // The reference car's body and cabin boxes, about its centre of mass.
        auto body = std::make_unique<btBoxShape>(btVector3(0.9f, 0.35f, 2.3f));
        auto cabin = std::make_unique<btBoxShape>(btVector3(0.8f, 0.25f, 1.25f));
        auto chassis = std::make_unique<btCompoundShape>();
        const btVector3 com(0.0f, 0.5f, 0.25f);
        chassis->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.55f, 0) - com), body.get());
        chassis->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 1.15f, -0.2f) - com),
            cabin.get());
        btRaycastVehicle::btVehicleTuning tuning;
        // Bullet's suspension rates are per kilogram of chassis.
        tuning.m_suspensionStiffness = kSpring / kMass * 4.0f;
        tuning.m_suspensionDamping = kDamper / kMass * 4.0f;
        tuning.m_suspensionCompression = kDamper / kMass * 4.0f;
        tuning.m_maxSuspensionForce = 50000.0f;
        tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
        for (int i = 0; i < kCars; ++i) {
            btRigidBody* b = AddBody(chassis.get(), btVector3(CarX(i), 0.0f, CarZ(i)) + com, kMass);
            b->setActivationState(DISABLE_DEACTIVATION);
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, b, raycaster.get());
            vehicle->setCoordinateSystem(0, 1, 2);
            world.addAction(vehicle.get());
            for (int w = 0; w < 4; ++w) {
                const btVector3 at(w % 2 == 0 ? -0.78f : 0.78f, kWheelOriginY,
                                   w < 2 ? 1.35f : -1.35f);
                vehicle->addWheel(at - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel,
                                  kRadius, tuning, w < 2);
            }
            vehicles.push_back(std::move(vehicle));
        }
        shapes.push_back(std::move(body));
        shapes.push_back(std::move(cabin));
        shapes.push_back(std::move(chassis));
        for (int i = 0; i < 50; ++i) Step();
    }
    ~BulletScene() {
        for (auto& v : vehicles) world.removeAction(v.get());
    }

    void Step() {
        for (auto& v : vehicles) {
            for (int w = 0; w < 2; ++w) v->applyEngineForce(kWheelTorque / kRadius, w);
        }
        world.stepSimulation(kDt, 0);
    }
};

void BM_FrameworkVehicleAgainstRaycastVehicle(benchmark::State& state) {
    const bool fixedWheelColliders = state.range(0) != 0;
    std::vector<double> ours, bullet;
    for (auto _ : state) {
        {
            FrameworkScene scene(fixedWheelColliders);
            for (int i = 0; i < kSteps; ++i)
                ours.push_back(bench::Microseconds([&] { scene.Step(); }));
        }
        {
            BulletScene scene;
            for (int i = 0; i < kSteps; ++i)
                bullet.push_back(bench::Microseconds([&] { scene.Step(); }));
        }
    }
    const double oursPerCar = bench::Median(ours) / kCars;
    const double bulletPerCar = bench::Median(bullet) / kCars;
    const double ratio = bench::Ratio(oursPerCar, bulletPerCar);
    state.counters["ours_per_car_us"] = oursPerCar;
    state.counters["bullet_per_car_us"] = bulletPerCar;
    state.counters["ratio"] = ratio;
    std::printf(
        "framework vehicle (%s), %d cars, %d steps, median step per car: ours %.1f us (the "
        "framework's parts, four wheel casts and tyre sub-steps, the body in our world); "
        "Bullet's raycast vehicle %.1f us (four casts, its own suspension and friction, the body "
        "in a bare world); ratio %.2f (goal <= 2)\n",
        fixedWheelColliders ? "fixed wheel colliders" : "colliders' own sub-steps", kCars, kSteps,
        oursPerCar, bulletPerCar, ratio);
}
BENCHMARK(BM_FrameworkVehicleAgainstRaycastVehicle)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
