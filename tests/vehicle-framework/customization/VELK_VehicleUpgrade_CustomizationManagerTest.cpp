#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"

#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using customization_test::CustomizedCar;
using engine::Color;

engine::WheelCollider& Collider(VELK_WheelCollider* wheel) {
    return *wheel->WheelCollider();
}

class CustomizationManager : public customization_test::CustomizedCarFixture {
protected:
    void SetUp() override {
        CustomizedCarFixture::SetUp();
        car = SpawnCustomized();
        Settle();
    }
    // Front-left, front-right.
    engine::WheelCollider& FL() { return Collider(car.parts.wheels[0]); }
    engine::WheelCollider& FR() { return Collider(car.parts.wheels[1]); }
    const VELK_CustomizationData& Record() { return *car.tuning->customizationData; }

    CustomizedCar car;
};

TEST_F(CustomizationManager, SuspensionDistancesAndTargetsAreClampedAsWrittenAndStored) {
    const struct {
        float distance, stored;
    } distances[] = {{0.005f, 0.05f}, {0.01f, 0.05f}, {0.011f, 0.011f}, {0.3f, 0.3f}};
    for (const auto& c : distances) {
        car.tuning->SetFrontSuspensionsDistances(c.distance);
        EXPECT_FLOAT_EQ(FL().suspensionDistance, c.stored) << c.distance;
        EXPECT_FLOAT_EQ(FR().suspensionDistance, c.stored) << c.distance;
        EXPECT_FLOAT_EQ(Record().suspensionDistanceFront, c.stored) << c.distance;
    }
    const struct {
        float target, stored, onColliders;
    } targets[] = {{1.4f, 1.0f, 0.0f}, {-0.2f, 0.0f, 1.0f}, {0.25f, 0.25f, 0.75f}};
    for (const auto& c : targets) {
        car.tuning->SetFrontSuspensionsTargetPos(c.target);
        EXPECT_FLOAT_EQ(FL().suspensionSpring.targetPosition, c.onColliders) << c.target;
        EXPECT_FLOAT_EQ(FR().suspensionSpring.targetPosition, c.onColliders) << c.target;
        EXPECT_FLOAT_EQ(Record().suspensionTargetFront, c.stored) << c.target;
    }
    // Every setter stored the loadout with the record in it.
    const auto stored =
        engine::FromJson<VELK_CustomizationLoadout>(engine::Preferences::GetString(kKey));
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored.Value().customizationData->suspensionTargetFront, 0.25f);
}

TEST_F(CustomizationManager, ASpringChangeGivesBothWheelsTheLeftWheelsDamper) {
    FL().suspensionSpring.damper = 3000.0f;
    FR().suspensionSpring.damper = 4000.0f;
    car.tuning->SetFrontSuspensionsSpringForce(45000.0f);
    EXPECT_FLOAT_EQ(FL().suspensionSpring.spring, 45000.0f);
    EXPECT_FLOAT_EQ(FR().suspensionSpring.spring, 45000.0f);
    EXPECT_FLOAT_EQ(FR().suspensionSpring.damper, 3000.0f);
    EXPECT_FLOAT_EQ(Record().suspensionSpringForceFront, 45000.0f);
}

TEST_F(CustomizationManager, HeadlightColourReachesTheHeadlightsOnly) {
    VELK_Lights* lights = car.parts.car->Lights();
    ASSERT_TRUE(lights);
    const Color green(0.1f, 0.9f, 0.2f, 1.0f);
    std::vector<std::pair<VELK_Light*, Color>> others;
    for (const auto& light : lights->lights) {
        if (light->lightType != VELK_Light::LightType::Headlight_LowBeam &&
            light->lightType != VELK_Light::LightType::Headlight_HighBeam)
            others.emplace_back(light.Get(), light->GetLightColor());
    }
    ASSERT_FALSE(others.empty());
    car.tuning->SetHeadlightsColor(green);
    for (VELK_Light* light : lights->Headlights()) EXPECT_EQ(light->GetLightColor(), green);
    for (const auto& [light, before] : others) EXPECT_EQ(light->GetLightColor(), before);
    EXPECT_EQ(Record().headlightColor, green);
}

TEST_F(CustomizationManager, RestoreBringsBackTheCapturedValuesOnTheCarAndInTheLoadout) {
    const float camber = car.parts.wheels[0]->camber;
    const float distance = FL().suspensionDistance;
    const engine::JointSpring spring = FL().suspensionSpring;
    const VELK_Particles::WheelParticles& rearLeft = car.parts.car->Particles()->wheelParticles[2];
    const Color smoke = rearLeft.allWheelParticles.front()->main.startColor;
    car.tuning->SetSmokeColor(Color::Red());
    EXPECT_EQ(rearLeft.allWheelParticles.back()->main.startColor, Color::Red());
    car.tuning->SetFrontCambers(-4.0f);
    car.tuning->SetFrontSuspensionsDistances(0.12f);
    car.tuning->SetFrontSuspensionsSpringForce(20000.0f);
    car.tuning->SetAllSuspensionsTargetPos(0.9f);

    car.tuning->Restore();
    EXPECT_FLOAT_EQ(car.parts.wheels[1]->camber, camber);
    EXPECT_FLOAT_EQ(FR().suspensionDistance, distance);
    EXPECT_FLOAT_EQ(FR().suspensionSpring.spring, spring.spring);
    EXPECT_FLOAT_EQ(FR().suspensionSpring.targetPosition, spring.targetPosition);
    EXPECT_EQ(rearLeft.allWheelParticles.back()->main.startColor, smoke);
    const VELK_CustomizationData& loadoutRecord = *car.customizer->GetLoadout().customizationData;
    EXPECT_TRUE(loadoutRecord.initialized);
    EXPECT_FLOAT_EQ(loadoutRecord.cambersFront, camber);
    EXPECT_FLOAT_EQ(loadoutRecord.suspensionDistanceFront, distance);
    EXPECT_EQ(loadoutRecord.wheelSmokeColor, smoke);
}

class CustomizationManagerCapture : public customization_test::CustomizedCarFixture {};

TEST_F(CustomizationManagerCapture, AFreshLoadoutStartsFromTheCarsOwnValues) {
    const CustomizedCar car = SpawnCustomized([](engine::SceneObject& root, VELK_Customizer&) {
        for (auto* wheel : root.GetComponentsInChildren<engine::WheelCollider>(true))
            wheel->suspensionSpring.targetPosition = 0.3f;
    });
    Settle();
    const VELK_CustomizationData& record = *car.customizer->GetLoadout().customizationData;
    EXPECT_TRUE(record.initialized);
    EXPECT_FLOAT_EQ(record.suspensionTargetFront, 0.7f);
    EXPECT_FLOAT_EQ(record.suspensionTargetRear, 0.7f);
    for (VELK_WheelCollider* wheel : car.parts.wheels)
        EXPECT_FLOAT_EQ(Collider(wheel).suspensionSpring.targetPosition, 0.3f);
}

TEST_F(CustomizationManagerCapture, WithoutACustomizerTheInitializationEndsAfterTheDefaults) {
    VELK_CarController* vehicle = MakeVehicle("Bare", [](engine::SceneObject& root) {
        Child(root, "Tuning")->AddComponent<VELK_VehicleUpgrade_CustomizationManager>();
    });
    auto* manager = vehicle->GetComponentInChildren<VELK_VehicleUpgrade_CustomizationManager>();
    const auto own = manager->customizationData;
    manager->Initialize();
    Tick();
    EXPECT_TRUE(manager->customizationDataDefault->initialized);
    EXPECT_EQ(manager->customizationData, own);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Customizer component couldn't found on the Bare!"), 1);
}

TEST_F(CustomizationManagerCapture, SmokeCaptureSkipsWheelsWithoutASmokeSystem) {
    using Lists = VELK_VehicleUpgrade_CustomizationManager::SmokeLists;
    engine::SceneObject* object = engine::SceneObject::Create("Smoke");
    auto* red = object->AddComponent<engine::ParticleSystem>();
    red->main.startColor = Color::Red();
    auto* blue = object->AddComponent<engine::ParticleSystem>();
    blue->main.startColor = Color::Blue();

    Color color = Color::White();
    // A wheel with no systems and one whose first system is missing are passed over.
    EXPECT_TRUE(VELK_VehicleUpgrade_CustomizationManager::CaptureSmokeColor(
        Lists{{red}, {}, {engine::Ref<engine::ParticleSystem>(), blue}}, color));
    EXPECT_EQ(color, Color::Red());
    EXPECT_TRUE(
        VELK_VehicleUpgrade_CustomizationManager::CaptureSmokeColor(Lists{{red}, {blue}}, color));
    EXPECT_EQ(color, Color::Blue());
    color = Color::Green();
    EXPECT_FALSE(VELK_VehicleUpgrade_CustomizationManager::CaptureSmokeColor(
        Lists{{}, {engine::Ref<engine::ParticleSystem>()}}, color));
    EXPECT_EQ(color, Color::Green());

    VELK_VehicleUpgrade_CustomizationManager::PaintSmoke(
        Lists{{red, engine::Ref<engine::ParticleSystem>()}, {blue}}, Color::Yellow());
    EXPECT_EQ(red->main.startColor, Color::Yellow());
    EXPECT_EQ(blue->main.startColor, Color::Yellow());
}

}  // namespace
