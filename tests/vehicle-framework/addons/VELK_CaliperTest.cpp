#include <gtest/gtest.h>

#include "engine/math/Conventions.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_Caliper.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class Caliper : public testing_support::AddonFixture {};

TEST_F(Caliper, WithoutAWheelItLogsAndStaysOff) {
    VELK_Caliper* caliper = nullptr;
    MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons&) {
        caliper = At(root, "Caliper_X")->AddComponent<VELK_Caliper>();
    });
    EXPECT_FALSE(caliper->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "WheelCollider is not selected for this caliper named Caliper_X"),
              1);
}

TEST_F(Caliper, SteersAndTakesCamberAndCasterMirroredByTheWheelsSideButDoesNotSpin) {
    struct Case {
        const char* wheel;
        float side;
    };
    for (const Case& c : {Case{"Wheel_FR", 1.0f}, Case{"Wheel_FL", -1.0f}}) {
        SCOPED_TRACE(c.wheel);
        VELK_Caliper* caliper = nullptr;
        MakeAddonCar(FourWheels(), [&](SceneObject& root, VELK_OtherAddons&) {
            caliper = At(root, "Caliper")->AddComponent<VELK_Caliper>();
            for (VELK_WheelCollider* wheel : wheels)
                if (wheel->name() == c.wheel) caliper->wheelCollider = wheel;
        });
        VELK_WheelCollider* wheel = caliper->wheelCollider.Get();
        wheel->caster = 5.0f;
        wheel->camber = -2.0f;
        wheel->WheelCollider()->steerAngle = 10.0f;
        // Spin the wheel in the air: its model turns, the calliper must not.
        for (int i = 0; i < 30; ++i) {
            wheel->AddMotorTorque(200.0f);
            Tick();
        }
        ASSERT_GT(std::abs(wheel->WheelCollider()->rpm()), 10.0f);
        const SceneObject* pivot = caliper->newPivot.Get();
        ASSERT_NE(pivot, nullptr);
        EXPECT_EQ(caliper->transform().Parent(), &pivot->transform());
        const engine::Quaternion expected =
            engine::Euler(Vector3(c.side * 5.0f, 10.0f, c.side * -2.0f));
        EXPECT_LT(engine::QuaternionAngle(pivot->transform().LocalRotation(), expected), 0.01f);
        // At the model's centre, raised by half the travel along the pivot's up.
        const Vector3 offset = pivot->transform().Position() - wheel->wheelModel->Position();
        const float half = wheel->WheelCollider()->suspensionDistance * 0.5f;
        EXPECT_NEAR(glm::dot(offset, pivot->transform().Up()), half, 0.02f);
    }
}

TEST_F(Caliper, AWheelWhoseModelIsGoneLeavesTheCalliperWhereItWas) {
    VELK_Caliper* caliper = nullptr;
    MakeAddonCar(FourWheels(), [&](SceneObject& root, VELK_OtherAddons&) {
        caliper = At(root, "Caliper")->AddComponent<VELK_Caliper>();
        caliper->wheelCollider = wheels[0];
    });
    Tick();
    engine::Destroy(&wheels[0]->wheelModel->object());
    Tick();
    const Vector3 before = caliper->transform().Position();
    wheels[0]->WheelCollider()->steerAngle = 25.0f;
    Tick(5);
    EXPECT_EQ(caliper->transform().Position(), before);
}

}  // namespace
