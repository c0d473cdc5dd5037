#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::SceneObject;

class FrontRearAxle : public testing_support::VehicleFixture {
protected:
    // Axles in list order, each with a left wheel part at that local forward position.
    VELK_CarController* Vehicle(const std::vector<float>& leftWheelZ,
                                std::vector<VELK_Axle*>& axles) {
        return MakeVehicle("Vehicle", [&](SceneObject& root) {
            SceneObject* holder = Child(root, "Axles");
            holder->AddComponent<VELK_Axles>();
            for (std::size_t i = 0; i < leftWheelZ.size(); ++i) {
                auto* axle = Child(*holder, "Axle" + std::to_string(i))->AddComponent<VELK_Axle>();
                SceneObject* wheel = Child(axle->object(), "WheelCollider_L");
                wheel->transform().SetLocalPosition(engine::Vector3(-0.8f, 0.4f, leftWheelZ[i]));
                axle->leftWheelCollider = wheel->AddComponent<VELK_WheelCollider>();
                axles.push_back(axle);
            }
        });
    }
};

TEST_F(FrontRearAxle, FrontAndRearFollowTheLeftWheelsForwardPosition) {
    const struct {
        std::vector<float> z;
        int front, rear;
    } cases[] = {
        {{1.2f, -1.4f}, 0, 1},
        {{-1.4f, 1.2f}, 1, 0},
        {{1.5f, -1.0f, -2.0f}, 0, 2},
        // On a tie the later axle in the list wins both.
        {{0.5f, 0.5f}, 1, 1},
    };
    for (const auto& c : cases) {
        std::vector<VELK_Axle*> axles;
        VELK_CarController* car = Vehicle(c.z, axles);
        EXPECT_EQ(car->FrontAxle(), axles[static_cast<std::size_t>(c.front)]);
        EXPECT_EQ(car->RearAxle(), axles[static_cast<std::size_t>(c.rear)]);
    }
    std::vector<VELK_Axle*> one;
    VELK_CarController* single = Vehicle({1.0f}, one);
    EXPECT_EQ(single->FrontAxle(), nullptr);
    EXPECT_EQ(single->RearAxle(), nullptr);
}

TEST_F(FrontRearAxle, TheWheelListIsLookedUpAgainWhileEmpty) {
    VELK_CarController* car = MakeVehicle();
    EXPECT_TRUE(car->AllWheelColliders().empty());
    SceneObject* deep = Child(*Child(car->object(), "Axles"), "Axle");
    auto* wheel = Child(*deep, "Wheel")->AddComponent<VELK_WheelCollider>();
    ASSERT_EQ(car->AllWheelColliders().size(), 1u);
    EXPECT_EQ(car->AllWheelColliders()[0].Get(), wheel);
}

}  // namespace
