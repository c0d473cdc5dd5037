// Our rigid bodies and colliders against bare Bullet on the same scene: 40 boxes pushed along a
// straight road of flush box segments, stepped at 50 Hz. Both sides run in one benchmark run and
// report their median and 99th-percentile step times and the ratios.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kBoxes = 40;
constexpr int kSegments = 60;
constexpr float kSegmentLength = 20.0f;
constexpr int kSteps = 1500;
constexpr float kStep = 0.02f;
constexpr float kBoxMass = 1200.0f;
const btVector3 kBoxHalf(0.9f, 0.7f, 2.2f);
const btVector3 kSegmentHalf(6.0f, 0.25f, 0.5f * kSegmentLength);

btVector3 BoxStart(int i) {
    // Two lanes, spaced along the road, resting on it.
    return btVector3(i % 2 == 0 ? -2.5f : 2.5f, kBoxHalf.y(), 10.0f + 12.0f * (i / 2));
}

// Enough to hold the boxes near their speed against friction (µ = 0.5).
constexpr float kPush = 0.55f * kBoxMass * 9.81f;

struct Timings {
    std::vector<double> steps;  // µs
    double travelled = 0.0;     // mean distance of the boxes over the last run, a sanity check
    double Median() const { return bench::Median(steps); }
    double P99() const { return bench::Percentile(steps, 0.99); }
};

struct Driver : engine::Component {
    void OnPhysicsStep() override {
        GetComponent<engine::Rigidbody>()->AddForce({0.0f, 0.0f, kPush});
    }
};

void RunOurs(Timings& out) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt(bench::HeadlessOptions());
    auto surface = std::make_shared<engine::PhysicsMaterial>();
    surface->staticFriction = surface->dynamicFriction = 0.5f;
    for (int s = 0; s < kSegments; ++s) {
        engine::SceneObject* o = engine::SceneObject::Create("road");
        o->transform().SetPosition({0.0f, -kSegmentHalf.y(), kSegmentLength * (s + 0.5f)});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f * kSegmentHalf.x(), 2.0f * kSegmentHalf.y(), 2.0f * kSegmentHalf.z()});
        box->sharedMaterial = surface;
    }
    std::vector<engine::SceneObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("box");
        const btVector3 p = BoxStart(i);
        o->transform().SetPosition({p.x(), p.y(), p.z()});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f * kBoxHalf.x(), 2.0f * kBoxHalf.y(), 2.0f * kBoxHalf.z()});
        box->sharedMaterial = surface;
        boxes.push_back(o);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetMass(kBoxMass);
        rb->SetVelocity({0.0f, 0.0f, 10.0f});
        o->AddComponent<Driver>();
    }
    rt.Tick(kStep);
    out.steps.reserve(out.steps.size() + kSteps);
    for (int i = 0; i < kSteps; ++i)
        out.steps.push_back(bench::Microseconds([&] { rt.Tick(kStep); }));
    out.travelled = 0.0;
    for (int i = 0; i < kBoxes; ++i)
        out.travelled += (boxes[i]->transform().Position().z - BoxStart(i).z()) / kBoxes;
}

void RunBare(Timings& out) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape segmentShape(kSegmentHalf);
    btBoxShape boxShape(kBoxHalf);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Bullet multiplies the two frictions: √0.5 each gives the 0.5 of our side.
    const float friction = std::sqrt(0.5f);
    for (int s = 0; s < kSegments; ++s) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(0.0f, -kSegmentHalf.y(), kSegmentLength * (s + 0.5f)));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &segmentShape);
        info.m_startWorldTransform = t;
        info.m_friction = friction;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    std::vector<btRigidBody*> boxes;
    btVector3 inertia;
    boxShape.calculateLocalInertia(kBoxMass, inertia);
    for (int i = 0; i < kBoxes; ++i) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(BoxStart(i));
        btRigidBody::btRigidBodyConstructionInfo info(kBoxMass, nullptr, &boxShape, inertia);
        info.m_startWorldTransform = t;
        info.m_friction = friction;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        b->setLinearVelocity(btVector3(0.0f, 0.0f, 10.0f));
        world.addRigidBody(b);
        boxes.push_back(b);
    }
    auto step = [&] {
        for (btRigidBody* b : boxes) b->applyCentralForce(btVector3(0.0f, 0.0f, kPush));
        world.stepSimulation(kStep, 0);
    };
    step();
    out.steps.reserve(out.steps.size() + kSteps);
    for (int i = 0; i < kSteps; ++i) out.steps.push_back(bench::Microseconds(step));
    out.travelled = 0.0;
    for (int i = 0; i < kBoxes; ++i)
        out.travelled += (boxes[i]->getCenterOfMassPosition().z() - BoxStart(i).z()) / kBoxes;
    for (auto& b : bodies) world.removeRigidBody(b.get());
}

void BM_RoadBoxesOursAgainstBareBullet(benchmark::State& state) {
    Timings ours, bare;
    for (auto _ : state) {
        RunOurs(ours);
        RunBare(bare);
    }
    state.counters["ours_median_us"] = ours.Median();
    state.counters["ours_p99_us"] = ours.P99();
    state.counters["bullet_median_us"] = bare.Median();
    state.counters["bullet_p99_us"] = bare.P99();
    state.counters["ratio"] = bench::Ratio(ours.Median(), bare.Median());
    state.counters["ratio_p99"] = bench::Ratio(ours.P99(), bare.P99());
    state.counters["ours_travel_m"] = ours.travelled;
    std::printf(
        "road boxes, median step: ours %.1f us (boxes on a road in our world, friction combined "
        "per contact, contacts reported); bare Bullet %.1f us (the same boxes and road); ratio "
        "%.2f\n",
        ours.Median(), bare.Median(), bench::Ratio(ours.Median(), bare.Median()));
    state.counters["bullet_travel_m"] = bare.travelled;
}
BENCHMARK(BM_RoadBoxesOursAgainstBareBullet)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
