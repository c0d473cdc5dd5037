#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "content/Catalogue.h"
#include "content/PlayerCamera.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleCustomization.h"
#include "game-scripts/VehicleSpawner.h"
#include "tests/support/BoxCar.h"
#include "tests/support/ReferenceCarFixture.h"
#include "tests/support/SineWithDwell.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// Each catalogue car against the figures a road car of its kind reaches: a standing start, a stop
// with anti-lock, a top-speed run and a constant-radius circle. The helpers that steer the body
// are off, so the tyres, brakes and anti-lock alone act; the driver's inputs reach the car
// through its input part unfiltered.
namespace {

using engine::Vector3;

constexpr float kG = 9.81f;

struct Bounds {
    float lo, hi;
};

struct CarCase {
    int index;
    std::string_view name;
    Bounds toHundred;   // s
    Bounds stop;        // m, 100-0 km/h
    Bounds grip;        // g, steady on the circle
    Bounds understeer;  // deg/g between 0.1 and 0.4 g
};

// A light front-driven hatch, a quick rear-driven coupé with an even weight split (closer to
// neutral, but still understeering), a heavy all-wheel-driven estate.
const CarCase kCases[] = {
    {0, "CityHatch", {10.5f, 13.5f}, {34.0f, 40.0f}, {0.8f, 0.95f}, {1.5f, 5.0f}},
    {1, "SportCoupe", {6.0f, 7.5f}, {33.0f, 40.0f}, {0.85f, 1.0f}, {0.2f, 1.5f}},
    {2, "TouringEstate", {7.5f, 9.5f}, {34.0f, 41.0f}, {0.8f, 0.95f}, {1.5f, 5.0f}},
};

constexpr int kScene = 91;

// The run's scene as the game builds it, on the box road; each car is spawned from a fresh copy of
// its catalogue record, as the garage's and the run's spawn do.
class CatalogueCarHandling : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        rt().RegisterScene(kScene, "CatalogueCarHandling", [] {
            testing_support::BoxCar::CreateGround();
            engine::SceneObject::Create("VELK_SceneManager")->AddComponent<VELK_SceneManager>();
            content::CreateGlobal();
            engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
            engine::SceneObject::Create("SpawnPoint");
        });
        rt().LoadScene(kScene);
        Step();
        catalogue = content::VehicleCustomizationAsset();
    }

    struct Car {
        VELK_CarController* car = nullptr;
        engine::Rigidbody* body = nullptr;
        VELK_Axle* front = nullptr;
        std::shared_ptr<VELK_Inputs> pedals;

        float SpeedKmh() const {
            return glm::dot(body->velocity(), car->transform().Forward()) * 3.6f;
        }
        Vector3 Position() const { return car->transform().Position(); }
        void Set(float throttle, float brake, float steer = 0.0f) const {
            pedals->throttleInput = throttle;
            pedals->brakeInput = brake;
            pedals->steerInput = steer;
        }
    };

    // tyresAlone: the helpers that steer the body are switched off.
    Car Spawn(int index, Vector3 position = Vector3(0.0f), bool tyresAlone = true) {
        engine::SceneObject* spawnPoint = nullptr;
        for (engine::SceneObject* root : rt().AllRoots())
            if (root->Name() == "SpawnPoint") spawnPoint = root;
        spawnPoint->transform().SetPosition(position);
        auto record = std::make_shared<SaveManager::VehicleInfo>(
            catalogue->Vehicles[static_cast<std::size_t>(index)]);
        Vehicle* vehicle = VehicleSpawner::Spawn(record, spawnPoint->transform());
        Car c;
        c.car = vehicle->velkVehicleController.Get();
        c.body = c.car->Rigid();
        c.front = c.car->FrontAxle();
        // Settled, and the behaviour preset applied, before the driver takes over.
        StepFor(1.0f);
        VELK_Input* input = c.car->Inputs();
        input->overridePlayerInputs = input->overrideExternalInputs = true;
        input->inputs = c.pedals = std::make_shared<VELK_Inputs>();
        if (tyresAlone) {
            VELK_Stability* aids = c.car->Stability();
            aids->steeringHelper = aids->tractionHelper = false;
        }
        return c;
    }

    std::shared_ptr<VehicleCustomization> catalogue;

    // 0-100 km/h, then the stop from there scaled to exactly 100 km/h.
    void Straight(const Car& car, float& toHundred, float& stop, int& longestLock) {
        car.Set(1.0f, 0.0f);
        int steps = 0;
        while (car.SpeedKmh() < 100.0f && steps < 3000) {
            Step();
            ++steps;
        }
        toHundred = steps * kStep;
        const float v0 = car.SpeedKmh() / 3.6f;
        const Vector3 start = car.Position();
        car.Set(0.0f, 1.0f);
        int run[4] = {0, 0, 0, 0};
        longestLock = 0;
        const std::vector<engine::Ref<VELK_WheelCollider>>& wheels = car.car->AllWheelColliders();
        for (int i = 0; i < 1000 && car.SpeedKmh() > 0.05f; ++i) {
            Step();
            if (car.SpeedKmh() < 10.0f) continue;
            for (std::size_t w = 0; w < 4; ++w) {
                const bool locked = std::abs(wheels[w]->WheelCollider()->rpm()) < 1.0f;
                run[w] = locked ? run[w] + 1 : 0;
                longestLock = std::max(longestLock, run[w]);
            }
        }
        const float scale = (100.0f / 3.6f / v0) * (100.0f / 3.6f / v0);
        stop = glm::length(car.Position() - start) * scale;
    }

    // Full throttle until the speed stops rising, on the road's whole length.
    float TopSpeed(const Car& car) {
        car.Set(1.0f, 0.0f);
        float top = 0.0f, fiveSecondsAgo = 0.0f;
        for (int i = 1; i <= 10000 && car.Position().z < 1950.0f; ++i) {
            Step();
            top = std::max(top, car.SpeedKmh());
            if (i % 250 != 0) continue;
            if (top - fiveSecondsAgo < 0.5f) break;
            fiveSecondsAgo = top;
        }
        return top;
    }

    // Speed held on a 40 m circle, raised in steps of 0.05 g until the car no longer holds the
    // line; the understeer gradient from the steer's slope, the grip from the last step held.
    void Circle(const Car& car, float& understeer, float& grip, bool& spun) {
        constexpr float kRadius = 40.0f;
        struct Point {
            float lateralG, steer;
        };
        std::vector<Point> points;
        float integral = 0.0f;
        bool held = true;
        spun = false;
        for (float targetG = 0.05f; targetG < 1.3f && held; targetG += 0.05f) {
            const float speed = std::sqrt(targetG * kG * kRadius);
            float sumSteer = 0.0f, sumG = 0.0f, worst = 0.0f;
            int samples = 0;
            for (int i = 0; i < 300; ++i) {
                const Vector3 p = car.Position();
                const float distance = glm::length(Vector3(p.x, 0.0f, p.z));
                const Vector3 radial = Vector3(p.x, 0.0f, p.z) / distance;
                const float error = distance - kRadius;
                const float radialSpeed = glm::dot(car.body->velocity(), radial);
                const float v = std::max(glm::length(car.body->velocity()), 1.0f);
                integral += error * kStep * 0.002f;
                const float curvature =
                    1.0f / kRadius + (0.5f * error + 1.4f * radialSpeed) / (v * v);
                const float steer =
                    std::clamp(curvature * 2.7f / glm::radians(35.0f) + integral, -1.0f, 1.0f);
                const float e = speed - car.SpeedKmh() / 3.6f;
                car.Set(std::clamp(0.3f + e * 0.5f, 0.0f, 1.0f),
                        e < -1.0f ? std::min(1.0f, -e * 0.2f) : 0.0f, steer);
                Step();
                // The body's heading against its path: a spinning car turns away from it.
                const Vector3 vel = car.body->velocity();
                const float drift = glm::degrees(std::acos(std::clamp(
                    glm::dot(glm::normalize(Vector3(vel.x, 0.0f, vel.z) + Vector3(0, 0, 1e-6f)),
                             car.car->transform().Forward()),
                    -1.0f, 1.0f)));
                if (glm::length(vel) > 3.0f && drift > 30.0f) spun = true;
                if (i >= 200) {
                    sumSteer += 0.5f * (car.front->leftWheelCollider->WheelCollider()->steerAngle +
                                        car.front->rightWheelCollider->WheelCollider()->steerAngle);
                    sumG += glm::length(vel) * car.body->angularVelocity().y / kG;
                    worst = std::max(worst, std::abs(error));
                    ++samples;
                }
            }
            held = worst < 1.0f && !spun;
            if (held) points.push_back({sumG / samples, sumSteer / samples});
        }
        float sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
        for (const Point& p : points) {
            if (p.lateralG < 0.09f || p.lateralG > 0.41f) continue;
            sx += p.lateralG;
            sy += p.steer;
            sxx += p.lateralG * p.lateralG;
            sxy += p.lateralG * p.steer;
            ++n;
        }
        understeer = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0f;
        grip = points.empty() ? 0.0f : points.back().lateralG;
    }
};

TEST_F(CatalogueCarHandling, EachCarMeetsTheFiguresOfItsKind) {
    for (const CarCase& c : kCases) {
        SCOPED_TRACE(c.name);
        float toHundred = 0, stop = 0, understeer = 0, grip = 0;
        int longestLock = 0;
        bool spun = false;
        {
            Car car = Spawn(c.index);
            Straight(car, toHundred, stop, longestLock);
        }
        const float top = TopSpeed(Spawn(c.index, Vector3(0.0f, 0.0f, -1950.0f)));
        {
            Car car = Spawn(c.index, Vector3(-40.0f, 0.0f, 0.0f));
            Circle(car, understeer, grip, spun);
        }
        std::printf(
            "[ catalogue ] %s: 0-100 km/h %.2f s, 100-0 km/h %.1f m (longest lock %d steps), "
            "top speed %.0f km/h, circle grip %.2f g, understeer %.2f deg/g%s\n",
            std::string(c.name).c_str(), toHundred, stop, longestLock, top, grip, understeer,
            spun ? ", spun" : "");
        EXPECT_GT(toHundred, c.toHundred.lo);
        EXPECT_LT(toHundred, c.toHundred.hi);
        EXPECT_GT(stop, c.stop.lo);
        EXPECT_LT(stop, c.stop.hi);
        EXPECT_LE(longestLock, 5) << "anti-lock keeps the wheels turning";
        EXPECT_GT(grip, c.grip.lo);
        EXPECT_LT(grip, c.grip.hi);
        EXPECT_GT(understeer, c.understeer.lo);
        EXPECT_LT(understeer, c.understeer.hi);
        EXPECT_FALSE(spun) << "steady on the circle up to its limit";
        // What the garage shows is what the car does.
        const auto& record = catalogue->Vehicles[static_cast<std::size_t>(c.index)];
        EXPECT_NEAR(record.Acceleration, toHundred, 0.3f);
        EXPECT_NEAR(record.Speed, top, 0.03f * top);
    }
}

// The sine-with-dwell manoeuvre of the US stability-control standard (see
// tests/support/SineWithDwell.h) on each car as the game sets it up, its helpers included.
TEST_F(CatalogueCarHandling, EachCarsStabilityControlHoldsTheSineWithDwell) {
    for (const CarCase& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::SineWithDwell manoeuvre(
            [&](bool stabilityControl) {
                Car car = Spawn(c.index, Vector3(0.0f, 0.0f, -1850.0f), false);
                car.car->Stability()->ESP = stabilityControl;
                return testing_support::SineWithDwell::Car{
                    car.car, car.body, car.front, [car](float throttle, float brake, float steer) {
                        car.Set(throttle, brake, steer);
                    }};
            },
            [&](testing_support::SineWithDwell::Car& car) {
                rt().Destroy(&car.controller->object());
                Step();
            },
            [&] { Step(); });
        const float a = manoeuvre.SlowlyIncreasingSteer();
        ASSERT_GT(a, 10.0f);
        float worst1 = -1e9f, worst175 = -1e9f, leastDisplacement = 1e9f;
        for (float direction : {-1.0f, 1.0f}) {
            for (float amplitude : testing_support::SineWithDwell::Amplitudes(a)) {
                SCOPED_TRACE(testing::Message() << direction << " " << amplitude << " deg");
                const auto r = manoeuvre.Run(amplitude, direction, true);
                worst1 = std::max(worst1, r.ratioAt1);
                worst175 = std::max(worst175, r.ratioAt175);
                EXPECT_NEAR(r.entrySpeed, 80.0f, 2.0f);
                EXPECT_NE(r.peakYaw, 0.0f) << "the car answers the reversal";
                EXPECT_LE(r.ratioAt1, 0.35f);
                EXPECT_LE(r.ratioAt175, 0.20f);
                if (amplitude >= 5.0f * a - 0.01f) {
                    leastDisplacement = std::min(leastDisplacement, r.displacement);
                    EXPECT_GE(r.displacement, 1.83f);
                }
            }
        }
        std::printf(
            "[ catalogue ] %s sine with dwell: A = %.1f deg, worst yaw rate 1.0 s after %.1f%%, "
            "1.75 s after %.1f%%, least lateral displacement from 5 A %.2f m\n",
            std::string(c.name).c_str(), a, 100.0f * worst1, 100.0f * worst175, leastDisplacement);
    }
}

}  // namespace
