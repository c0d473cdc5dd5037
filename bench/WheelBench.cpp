// A box car on four wheel colliders plus 40 traffic boxes on a straight road of box segments,
// stepped at 50 Hz: our bodies and wheel colliders against Bullet's own raycast vehicle in a bare
// world holding the same scene. Both sides run in the same benchmark run; the ratio is of the
// median steps.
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
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 1500;
constexpr int kSegments = 24;
constexpr float kSegmentLength = 50.0f;
constexpr float kRoadWidth = 16.0f;
constexpr int kTraffic = 40;
constexpr float kTrafficMass = 1500.0f;
constexpr float kTrafficSpeed = 20.0f;
constexpr float kCarMass = 1200.0f;
constexpr float kRadius = 0.33f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4000.0f;
constexpr float kMotorTorque = 300.0f;
// Body centre above the road with the wheels at rest.
constexpr float kCarHeight = 0.3f + kTravel * 0.5f + kRadius;

float WheelX(int i) {
    return i % 2 == 0 ? -0.8f : 0.8f;
}
float WheelZ(int i) {
    return i < 2 ? 1.4f : -1.4f;
}
// Two lanes either side of the car's, staggered.
btVector3 TrafficPosition(int i) {
    const float x = (i % 2 == 0 ? -4.0f : 4.0f);
    return btVector3(x, 0.7f, 30.0f + 25.0f * static_cast<float>(i / 2));
}

// Keeps the traffic at its speed, as the game's traffic does by velocity blending.
struct TrafficDriver : engine::Component {
    std::vector<engine::Rigidbody*> cars;
    void OnPhysicsStep() override {
        for (engine::Rigidbody* b : cars) {
            const engine::Vector3 v = b->velocity();
            b->SetVelocity(engine::Vector3(0.0f, v.y, kTrafficSpeed));
        }
    }
};

struct OurScene {
    std::unique_ptr<engine::Runtime> rt;

    OurScene() {
        engine::Log::SetConsoleEnabled(false);
        rt = std::make_unique<engine::Runtime>(bench::HeadlessOptions());
        engine::Time::SetFixedDeltaTime(kDt);
        for (int i = 0; i < kSegments; ++i) {
            engine::SceneObject* road = engine::SceneObject::Create("Road");
            road->AddComponent<engine::BoxCollider>()->SetSize(
                engine::Vector3(kRoadWidth, 1.0f, kSegmentLength));
            road->transform().SetPosition(
                engine::Vector3(0.0f, -0.5f, static_cast<float>(i) * kSegmentLength));
        }
        auto* driver = engine::SceneObject::Create("Traffic")->AddComponent<TrafficDriver>();
        for (int i = 0; i < kTraffic; ++i) {
            engine::SceneObject* box = engine::SceneObject::Create("TrafficCar");
            box->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.8f, 1.4f, 4.5f));
            const btVector3 p = TrafficPosition(i);
            box->transform().SetPosition(engine::Vector3(p.x(), p.y(), p.z()));
            auto* body = box->AddComponent<engine::Rigidbody>();
            body->SetMass(kTrafficMass);
            body->SetVelocity(engine::Vector3(0.0f, 0.0f, kTrafficSpeed));
            driver->cars.push_back(body);
        }
        engine::SceneObject* car = engine::SceneObject::Create("Car");
        car->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.8f, 0.6f, 4.2f));
        car->transform().SetPosition(engine::Vector3(0.0f, kCarHeight, 5.0f));
        car->AddComponent<engine::Rigidbody>()->SetMass(kCarMass);
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* w = engine::SceneObject::Create("Wheel");
            w->transform().SetParent(&car->transform(), false);
            w->transform().SetLocalPosition(engine::Vector3(WheelX(i), -0.3f, WheelZ(i)));
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->radius = kRadius;
            wheel->suspensionDistance = kTravel;
            wheel->suspensionSpring = {kSpring, kDamper, 0.5f};
            if (i >= 2) wheel->motorTorque = kMotorTorque;
        }
    }

    void Step() { rt->Tick(kDt); }
};

// Bullet's own raycast vehicle in a bare world with the same scene.
struct BulletScene : BareBulletWorld {
    std::vector<btRigidBody*> traffic;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    BulletScene() {
        for (int i = 0; i < kSegments; ++i) {
            AddBox(btVector3(kRoadWidth / 2, 0.5f, kSegmentLength / 2),
                   btVector3(0, -0.5f, static_cast<float>(i) * kSegmentLength), 0.0f);
        }
        for (int i = 0; i < kTraffic; ++i) {
            btRigidBody* b = AddBox(btVector3(0.9f, 0.7f, 2.25f), TrafficPosition(i), kTrafficMass);
            b->setLinearVelocity(btVector3(0, 0, kTrafficSpeed));
            traffic.push_back(b);
        }
        btRigidBody* chassis =
            AddBox(btVector3(0.9f, 0.3f, 2.1f), btVector3(0, kCarHeight, 5.0f), kCarMass);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        // Bullet's suspension rates are per kilogram of chassis.
        tuning.m_suspensionStiffness = kSpring / kCarMass;
        tuning.m_suspensionDamping = kDamper / kCarMass;
        tuning.m_suspensionCompression = kDamper / kCarMass;
        tuning.m_maxSuspensionForce = 50000.0f;
        tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        for (int i = 0; i < 4; ++i) {
            vehicle->addWheel(btVector3(WheelX(i), -0.3f, WheelZ(i)), btVector3(0, -1, 0),
                              btVector3(-1, 0, 0), kTravel, kRadius, tuning, i < 2);
        }
    }
    ~BulletScene() { world.removeAction(vehicle.get()); }

    void Step() {
        for (btRigidBody* b : traffic) {
            const btVector3 v = b->getLinearVelocity();
            b->setLinearVelocity(btVector3(0, v.y(), kTrafficSpeed));
            b->activate();
        }
        for (int i = 2; i < 4; ++i) vehicle->applyEngineForce(kMotorTorque / kRadius, i);
        world.stepSimulation(kDt, 0);
    }
};

void BM_WheelSceneOursAgainstRaycastVehicle(benchmark::State& state) {
    std::vector<double> ours, bullet;
    for (auto _ : state) {
        {
            OurScene scene;
            for (int i = 0; i < kSteps; ++i)
                ours.push_back(bench::Microseconds([&] { scene.Step(); }));
        }
        {
            BulletScene scene;
            for (int i = 0; i < kSteps; ++i)
                bullet.push_back(bench::Microseconds([&] { scene.Step(); }));
        }
    }
    const double oursMedian = bench::Median(ours), bulletMedian = bench::Median(bullet);
    const double ratio = bench::Ratio(oursMedian, bulletMedian);
    state.counters["ours_median_us"] = oursMedian;
    state.counters["ours_p99_us"] = bench::Percentile(ours, 0.99);
    state.counters["bullet_median_us"] = bulletMedian;
    state.counters["bullet_p99_us"] = bench::Percentile(bullet, 0.99);
    state.counters["ratio"] = ratio;
    std::printf(
        "wheel scene, %d steps, median step: ours %.1f us (a box car on four wheel colliders "
        "and %d traffic boxes in our world); Bullet's raycast vehicle %.1f us (the same car and "
        "boxes in a bare world); ratio %.2f (goal <= 1.3)\n",
        kSteps, oursMedian, kTraffic, bulletMedian, ratio);
}
BENCHMARK(BM_WheelSceneOursAgainstRaycastVehicle)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
