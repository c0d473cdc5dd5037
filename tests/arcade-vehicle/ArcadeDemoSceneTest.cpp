#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <vector>

#include "arcade-vehicle/CarSwitcher.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "arcade-vehicle/NitroBoost.h"
#include "arcade-vehicle/Skidmarks.h"
#include "content/ArcadeDemo.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade-vehicle/ArcadeFixture.h"

namespace {

using engine::KeyCode;

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class ArcadeDemoScene : public arcade_testing::ArcadeFixture {};

// Thirty seconds of a player on the demo course at 60 frames a second: over the ramps, round
// with the handbrake, nitro, a reset, reversing, and a switch to the other car and back.
TEST_F(ArcadeDemoScene, DrivesThirtySecondsWithScriptedKeys) {
    content::RegisterScenes(rt());
    ASSERT_TRUE(rt().HasScene(content::kArcadeDemoSceneName));
    rt().LoadScene(content::kArcadeDemoSceneName);
    // Built at the end of the first frame, started in the second.
    Tick(2);
    auto* switcher = engine::FindObjectOfType<Tevrin::CarSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_EQ(switcher->cars.size(), 2u);
    std::vector<Tevrin::MarvekVehicleController*> cars;
    for (const auto& car : switcher->cars)
        cars.push_back(car->GetComponent<Tevrin::MarvekVehicleController>());
    EXPECT_FALSE(switcher->cars[1]->ActiveSelf()) << "one car shown at a time";
    int boosts = 0;
    auto counted = cars[0]->GetComponent<Quillon::Utility::NitroBoost>()->OnBoostStart.Subscribe(
        [&] { ++boosts; });

    struct Span {
        float from, to;
        std::initializer_list<KeyCode> keys;
    };
    const Span script[] = {
        {0.5f, 5.0f, {KeyCode::W}},
        {5.0f, 6.5f, {KeyCode::W, KeyCode::D}},
        {6.5f, 7.5f, {KeyCode::W, KeyCode::D, KeyCode::Space}},
        {7.5f, 9.0f, {KeyCode::W, KeyCode::LeftShift}},
        {9.0f, 12.0f, {KeyCode::W, KeyCode::A}},
        {12.0f, 12.1f, {KeyCode::R}},
        {12.5f, 14.5f, {KeyCode::S}},
        {15.5f, 19.0f, {KeyCode::W, KeyCode::D}},
        {19.0f, 19.5f, {KeyCode::W, KeyCode::Q}},
        {19.5f, 20.0f, {KeyCode::W, KeyCode::E}},
        {21.0f, 26.0f, {KeyCode::W}},
        {26.0f, 28.0f, {KeyCode::W, KeyCode::A, KeyCode::Space}},
    };
    const engine::Vector3 start = switcher->cars[0]->transform().Position();
    float furthest = 0.0f;
    const int frames = 30 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        input->ReleaseAll();
        for (const Span& span : script)
            if (t >= span.from && t < span.to)
                for (KeyCode key : span.keys) input->Press(key);
        if (frame == 15 * 60) switcher->CallMethod("SwitchToCar", 1);
        if (frame == 21 * 60) switcher->CallMethod("SwitchToCar", 0);
        Tick();
        for (Tevrin::MarvekVehicleController* car : cars) {
            const engine::Rigidbody& body = *car->rb;
            ASSERT_TRUE(Finite(car->transform().Position())) << "frame " << frame;
            ASSERT_TRUE(Finite(body.velocity())) << "frame " << frame;
            ASSERT_TRUE(Finite(body.angularVelocity())) << "frame " << frame;
        }
        furthest =
            std::max(furthest, glm::distance(switcher->cars[0]->transform().Position(), start));
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
    EXPECT_GT(furthest, 100.0f);
    EXPECT_GE(boosts, 1);
    EXPECT_GE(log.Count(engine::LogLevel::Info, "Take off"), 1) << "the ramps throw it";
    for (const Tevrin::Skidmarks* marks : engine::FindObjectsOfType<Tevrin::Skidmarks>())
        EXPECT_GT(marks->markIndex, 0);
}

}  // namespace
