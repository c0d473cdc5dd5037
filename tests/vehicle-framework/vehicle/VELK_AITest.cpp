#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_AIBrakeZone.h"
#include "vehicle-framework/vehicle/VELK_AIWaypointsContainer.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Waypoint.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;
using Mode = VELK_AI::NavigationMode;
using testing_support::ReferenceCar;

// The reference car with an input part and an AI driver (at bumper height) on the fixture's
// road, which is walkable ground for the navigation mesh.
class AiDriver : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        StaticBox("NavGround", Vector3(0.0f, -0.5f, 150.0f), Vector3(60.0f, 1.0f, 400.0f))
            ->AddComponent<engine::NavMeshWalkable>();
    }
    static SceneObject* StaticBox(const std::string& name, Vector3 centre, Vector3 size) {
        SceneObject* box = SceneObject::Create(name);
        box->transform().SetPosition(centre);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        return box;
    }
    // The circuit's points, in order; the container collects them when it is created.
    VELK_AIWaypointsContainer* Circuit(const std::vector<Vector3>& points, float speed = 100.0f) {
        SceneObject* root = SceneObject::Create("Waypoints");
        for (const Vector3& p : points) {
            SceneObject* point = Child(*root, "Waypoint");
            point->transform().SetPosition(p);
            point->AddComponent<VELK_Waypoint>()->targetSpeed = speed;
        }
        return root->AddComponent<VELK_AIWaypointsContainer>();
    }
    VELK_AI* SpawnAi() {
        car = SpawnReferenceCar();
        input = Child(car.car->object(), "Inputs")->AddComponent<VELK_Input>();
        SceneObject* addons = Child(car.car->object(), "OtherAddons");
        addons->AddComponent<VELK_OtherAddons>();
        SceneObject* driver = Child(*addons, "AI");
        driver->transform().SetLocalPosition(Vector3(0.0f, 0.6f, 0.0f));
        ai = driver->AddComponent<VELK_AI>();
        Step();
        return ai;
    }
    // Where the AI stands, `ahead` metres in front and `right` to its right.
    Vector3 Ahead(float ahead, float right = 0.0f) const {
        const engine::Transform& t = ai->transform();
        return t.Position() + t.Forward() * ahead + t.Right() * right;
    }
    // One physics step of the AI alone, at a speed the controller would have mirrored.
    void StepAt(float speedKmh) {
        car.car->speed = speedKmh;
        ai->OnPhysicsStep();
    }

    ReferenceCar car;
    VELK_Input* input = nullptr;
    VELK_AI* ai = nullptr;
};

TEST_F(AiDriver, TheDriverAnnouncesTheVehicleAndTakesItsInputs) {
    int spawned = 0, aiSpawned = 0, aiDestroyed = 0;
    auto a = VELK_Events::OnVELKSpawned.Subscribe([&](VELK_CarController*) { ++spawned; });
    auto b = VELK_Events::OnVELKAISpawned.Subscribe([&](VELK_CarController*) { ++aiSpawned; });
    auto c = VELK_Events::OnVELKAIDestroyed.Subscribe([&](VELK_CarController*) { ++aiDestroyed; });
    Circuit({Vector3(0.0f, 0.0f, 100.0f)});
    SpawnAi();
    EXPECT_EQ(aiSpawned, 1);
    spawned = 0;
    EXPECT_TRUE(car.car->externalControl);
    EXPECT_TRUE(input->overridePlayerInputs);
    EXPECT_NE(ai->navigator.Get(), nullptr);
    EXPECT_TRUE(ai->detector->isTrigger());
    EXPECT_EQ(ai->object().Layer(), engine::Physics::NameToLayer("Ignore Raycast"));

    // Switching the controller off and on: the vehicle with a driver is not announced by it.
    car.car->SetEnabled(false);
    car.car->SetEnabled(true);
    EXPECT_EQ(spawned, 0);

    ai->SetEnabled(false);
    EXPECT_EQ(aiDestroyed, 1);
    EXPECT_FALSE(car.car->externalControl);
    EXPECT_FALSE(input->overridePlayerInputs);
    car.car->SetEnabled(false);
    car.car->SetEnabled(true);
    EXPECT_EQ(spawned, 0) << "a driver switched off is still the vehicle's driver";
}

TEST_F(AiDriver, WaypointsArePassedWithinReachAndWrapIntoLapsUntilTheStopLap) {
    const Vector3 away(0.0f, 0.0f, 300.0f);
    VELK_AIWaypointsContainer* circuit = Circuit({away, away, away});
    SpawnAi();
    ai->stopAfterLap = true;
    ai->stopLap = 1;
    // A waypoint exactly where the driver stands is never passed.
    circuit->waypoints[0]->transform().SetPosition(ai->transform().Position());
    StepAt(0.0f);
    EXPECT_EQ(ai->currentWaypointIndex, 0);

    circuit->waypoints[0]->transform().SetPosition(Ahead(5.0f));
    circuit->waypoints[1]->transform().SetPosition(Ahead(19.0f));
    circuit->waypoints[2]->transform().SetPosition(Ahead(21.0f));
    StepAt(0.0f);
    StepAt(0.0f);
    EXPECT_EQ(ai->currentWaypointIndex, 2);
    StepAt(0.0f);
    EXPECT_EQ(ai->currentWaypointIndex, 2) << "21 m is beyond the 20 m reach";
    ai->nextWaypointPassDistance = 25;
    StepAt(0.0f);
    EXPECT_EQ(ai->currentWaypointIndex, 0);
    EXPECT_EQ(ai->lap, 1);
    EXPECT_EQ(ai->totalWaypointsPassed, 3);
    EXPECT_EQ(ai->throttleInput, 1.0f) << "the lap that reached the stop lap still drives";

    StepAt(30.0f);
    EXPECT_EQ(ai->throttleInput, 0.0f);
    EXPECT_EQ(ai->brakeInput, 0.0f);
    EXPECT_EQ(ai->handbrakeInput, 1.0f);
    EXPECT_EQ(ai->currentWaypointIndex, 0);
}

TEST_F(AiDriver, PedalsFollowTheSpeedTheDistanceAndTheLimit) {
    VELK_AIWaypointsContainer* circuit = Circuit({Vector3(0.0f)});
    SpawnAi();
    struct Case {
        float speed, target, distance;
        bool limit;
        float throttle, brake;
    };
    const Case cases[] = {
        // Braking for a 40 km/h waypoint at 60 km/h starts within 40 m.
        {60.0f, 40.0f, 39.0f, false, 0.0f, 1.0f},
        {60.0f, 40.0f, 41.0f, false, 1.0f, 0.0f},
        // Short of the waypoint's speed: the throttle makes up the difference.
        {60.0f, 60.5f, 30.0f, false, 0.5f, 0.0f},
        // The limiter: full to 90 km/h, falling to nothing at 100.
        {90.0f, 300.0f, 180.0f, true, 1.0f, 0.0f},
        {95.0f, 300.0f, 180.0f, true, 0.5f, 0.0f},
        {100.0f, 300.0f, 180.0f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ai->limitSpeed = c.limit;
        circuit->waypoints[0]->targetSpeed = c.target;
        circuit->waypoints[0]->transform().SetPosition(Ahead(c.distance));
        StepAt(c.speed);
        EXPECT_NEAR(ai->throttleInput, c.throttle, 0.02f) << c.speed << " " << c.distance;
        EXPECT_NEAR(ai->brakeInput, c.brake, 0.02f) << c.speed << " " << c.distance;
        EXPECT_EQ(ai->handbrakeInput, 0.0f);
    }
}

TEST_F(AiDriver, AFollowerBrakesNearItsTargetAndHoldsTheHandbrakeAtAStandstill) {
    SpawnAi();
    ai->navigationMode = Mode::FollowTarget;
    SceneObject* leader = StaticBox("Leader", Vector3(0.0f), Vector3(1.0f));
    leader->SetTag("Player");
    ai->targetChase = &leader->transform();

    // Half the stop distance ahead above 5 km/h: f = 0.5, throttle -2 and brake 2.5 clamp to
    // nothing and a full brake.
    leader->transform().SetPosition(ai->navigator->transform().Position() +
                                    ai->transform().Forward() * 15.0f);
    StepAt(20.0f);
    EXPECT_NEAR(ai->PathLength(), 15.0f, 1.0f);
    EXPECT_EQ(ai->throttleInput, 0.0f);
    EXPECT_EQ(ai->brakeInput, 1.0f);
    EXPECT_EQ(ai->handbrakeInput, 0.0f);
    // At a standstill a brake of half or more becomes the handbrake.
    StepAt(0.0f);
    EXPECT_EQ(ai->brakeInput, 0.0f);
    EXPECT_EQ(ai->handbrakeInput, 1.0f);
    // Far behind: full throttle.
    leader->transform().SetPosition(Ahead(150.0f));
    StepAt(20.0f);
    EXPECT_EQ(ai->throttleInput, 1.0f);
}

TEST_F(AiDriver, AStuckCarReversesAfterTwoSecondsUntilFourHavePassed) {
    SpawnAi();
    ai->navigationMode = Mode::Off;
    car.car->KillEngine();
    StepFor(1.9f);
    EXPECT_FALSE(ai->reversingNow);
    StepFor(0.2f);
    EXPECT_TRUE(ai->reversingNow);
    EXPECT_EQ(ai->brakeInput, 1.0f) << "a full brake at a standstill drives backwards";
    EXPECT_EQ(ai->throttleInput, 0.0f);
    StepFor(1.8f);
    EXPECT_TRUE(ai->reversingNow);
    StepFor(0.2f);
    EXPECT_FALSE(ai->reversingNow);
    EXPECT_LT(ai->resetTime, 0.1f);
}

TEST_F(AiDriver, ABrakeZoneCapsTheSpeedWhileTheCarIsInIt) {
    Circuit({Vector3(0.0f, 0.0f, 300.0f)});
    SpawnAi();
    SceneObject* zoneObject = SceneObject::Create("BrakeZone");
    zoneObject->transform().SetPosition(car.Position() + Vector3(0.0f, 1.0f, 0.0f));
    auto* box = zoneObject->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(10.0f, 4.0f, 10.0f));
    auto* zone = zoneObject->AddComponent<VELK_AIBrakeZone>();
    zone->targetSpeed = 50.0f;
    Step(2);
    ASSERT_EQ(ai->brakeZone.Get(), zone);

    StepAt(40.0f);
    EXPECT_EQ(ai->throttleInput, 1.0f) << "below the zone's speed";
    StepAt(80.0f);
    EXPECT_EQ(ai->throttleInput, 0.0f);
    EXPECT_EQ(ai->brakeInput, 1.0f);

    zoneObject->transform().SetPosition(Vector3(0.0f, 1.0f, -500.0f));
    Step(2);
    EXPECT_EQ(ai->brakeZone.Get(), nullptr);
}

TEST_F(AiDriver, AChaserPicksTheNearestTaggedObjectInItsRadius) {
    SpawnAi();
    ai->navigationMode = Mode::ChaseTarget;
    ai->startChaseDistance = 60;
    auto target = [&](const char* name, float ahead, const char* tag) {
        SceneObject* box = StaticBox(name, Ahead(ahead, 8.0f), Vector3(1.0f));
        box->SetTag(tag);
        return box;
    };
    target("Bystander", 10.0f, "Untagged");
    SceneObject* far = target("Far", 40.0f, "Player");
    SceneObject* nearer = target("Near", 20.0f, "Player");
    target("OutOfReach", 100.0f, "Player");
    Step(3);
    ASSERT_EQ(ai->targetChase.Get(), &nearer->transform());
    EXPECT_EQ(ai->targetsInZone.size(), 2u);
    EXPECT_EQ(ai->detector->radius(), 60.0f);

    nearer->SetActive(false);
    Step(2);
    EXPECT_EQ(ai->targetChase.Get(), &far->transform());
    EXPECT_EQ(ai->targetsInZone.size(), 1u);

    // With nothing to chase the car holds still.
    far->SetActive(false);
    Step(2);
    EXPECT_EQ(ai->targetChase.Get(), nullptr);
    EXPECT_EQ(ai->handbrakeInput, 1.0f);
}

TEST_F(AiDriver, ObstacleRaysSteerAwayAndNeverSeeTheCarItself) {
    Circuit({Vector3(0.0f, 0.0f, 300.0f)});
    SpawnAi();
    const float frontZ = car.front->leftWheelCollider->transform().LocalPosition().z;
    struct Case {
        const char* what;
        float angle;  // of the pole seen from the rays' origin; NaN: no pole
        float driverZ;
        float rayInput;
        bool hit;
    };
    const Case cases[] = {
        // A right-hand ray hitting at 2 m of 10 steers left by 0.8.
        {"pole on the right", 10.0f, 0.0f, -0.8f, true},
        {"pole on the left", -30.0f, 0.0f, 0.8f, true},
        {"pole ahead: the centre ray never steers", 0.0f, 0.0f, 0.0f, true},
        // The driver placed behind the car casts its rays through the car's own body.
        {"own body", NAN, -4.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        ai->transform().SetLocalPosition(Vector3(0.0f, 0.6f, c.driverZ));
        SceneObject* pole = nullptr;
        if (!std::isnan(c.angle)) {
            const engine::Transform& t = ai->transform();
            const Vector3 origin = t.Position() + t.Forward() * frontZ;
            const Vector3 direction = engine::AngleAxis(c.angle, t.Up()) * t.Forward();
            // A thin pole whose near face stands 2 m out along the ray.
            pole = StaticBox("Pole", origin + direction * 2.05f, Vector3(0.1f, 2.0f, 0.1f));
            pole->transform().SetRotation(t.Rotation() * engine::Euler(Vector3(0, c.angle, 0)));
        }
        StepAt(20.0f);
        EXPECT_NEAR(ai->rayInput, c.rayInput, 0.02f) << c.what;
        EXPECT_EQ(ai->raycasting, c.hit) << c.what;
        EXPECT_EQ(ai->obstacle.Get(), pole) << c.what;
        if (pole) engine::Destroy(pole);
        Step();
    }
}

TEST_F(AiDriver, SteeringInReverseKeepsItsSide) {
    VELK_AIWaypointsContainer* circuit = Circuit({Vector3(0.0f)});
    SpawnAi();
    ai->useRaycasts = false;
    circuit->waypoints[0]->transform().SetPosition(Ahead(60.0f, 20.0f));
    // The navigator plans towards the waypoint in this step; its wish steers from the next.
    StepAt(-10.0f);
    std::vector<float> steer;
    for (int i = 0; i < 6; ++i) {
        car.car->direction = -1;
        StepAt(-10.0f);
        steer.push_back(ai->steerInput);
    }
    // The waypoint lies to the right; in reverse the output is the steering's mirror, growing
    // steadily as it is smoothed.
    for (std::size_t i = 0; i < steer.size(); ++i) {
        EXPECT_LT(steer[i], 0.0f) << i;
        if (i > 0) {
            EXPECT_LT(steer[i], steer[i - 1]) << i;
        }
    }
}

TEST_F(AiDriver, AMissingOrEmptyCircuitIsReportedEveryStepAndHoldsTheCar) {
    SpawnAi();
    log.Clear();
    StepAt(0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Waypoints Container Couldn't Found!"), 1);
    EXPECT_EQ(ai->handbrakeInput, 1.0f);

    ai->waypointsContainer =
        SceneObject::Create("Empty")->AddComponent<VELK_AIWaypointsContainer>();
    StepAt(0.0f);
    StepAt(0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Waypoints Container Doesn't Have Any Waypoints!"), 2);
    EXPECT_EQ(ai->handbrakeInput, 1.0f);
}

}  // namespace
