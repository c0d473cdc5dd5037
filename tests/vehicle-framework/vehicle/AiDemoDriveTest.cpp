#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/AiDemo.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/navigation/NavMesh.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

// How far a point lies from the circuit's centre line, in metres.
float OffCentre(const engine::Vector3& p) {
    const float R = content::kCircuitRadius, L = content::kCircuitStraight;
    if (p.z >= 0.0f && p.z <= L) return std::min(std::fabs(p.x - R), std::fabs(p.x + R));
    const float centreZ = p.z > L ? L : 0.0f;
    return std::fabs(glm::length(engine::Vector3(p.x, 0.0f, p.z - centreZ)) - R);
}

class AiDemoDrive : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
};

TEST_F(AiDemoDrive, BothAiCarsLapTwiceOnTheRoadWithinTheTimeBound) {
    rt().LoadScene(std::string(content::kAiDemoSceneName));
    Tick(1, 0.02f);
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    std::vector<VELK_AI*> drivers = engine::FindObjectsOfType<VELK_AI>();
    ASSERT_EQ(drivers.size(), 2u);

    // Two laps of about 630 m each; a car that loses its way or gets stuck takes far longer.
    float seconds = 0.0f, worstOffCentre = 0.0f;
    int reversingSteps = 0;
    while (seconds < 100.0f && !(drivers[0]->lap >= 2 && drivers[1]->lap >= 2)) {
        Tick(1, 0.02f);
        seconds += 0.02f;
        for (VELK_AI* ai : drivers) {
            worstOffCentre =
                std::max(worstOffCentre, OffCentre(ai->CarController()->transform().Position()));
            if (ai->reversingNow) ++reversingSteps;
        }
    }
    for (VELK_AI* ai : drivers) {
        EXPECT_GE(ai->lap, 2);
        EXPECT_EQ(ai->totalWaypointsPassed, ai->lap * 18 + ai->currentWaypointIndex);
    }
    EXPECT_LT(seconds, 100.0f);
    EXPECT_LT(worstOffCentre, content::kCircuitRoadWidth / 2.0f) << "stays on the road";
    EXPECT_EQ(reversingSteps, 0) << "never stuck";
}

TEST_F(AiDemoDrive, APlayerDriveRecordedWithTheButtonsReplaysToWhereItEnded) {
    auto keys = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(keys);
    rt().LoadScene(std::string(content::kAiDemoSceneName));
    // The player's input part brings the input manager, which listens from its next frame.
    Tick(5, 0.02f);
    const std::vector<VELK_Recorder*> recorders = engine::FindObjectsOfType<VELK_Recorder>();
    ASSERT_EQ(recorders.size(), 1u) << "the player's car alone carries one";
    VELK_Recorder* recorder = recorders.front();
    engine::SceneObject* player = &recorder->CarController()->object();
    EXPECT_TRUE(player->CompareTag("Player"));
    auto tap = [&](engine::KeyCode key) {
        keys->Press(key);
        Tick(1, 0.02f);
        keys->Release(key);
    };

    // R records, W and D drive on the grass beside the circuit, R again saves.
    tap(engine::KeyCode::R);
    ASSERT_EQ(recorder->mode, VELK_Recorder::RecorderMode::Record);
    keys->Press(engine::KeyCode::W);
    RunFor(3.0f, 0.02f);
    keys->Press(engine::KeyCode::D);
    RunFor(1.5f, 0.02f);
    keys->Release(engine::KeyCode::W);
    keys->Release(engine::KeyCode::D);
    tap(engine::KeyCode::R);
    ASSERT_NE(recorder->recorded, nullptr);
    const engine::Vector3 end = player->transform().Position();
    const auto steps = recorder->recorded->inputs.size();
    EXPECT_GT(glm::length(end - recorder->recorded->transforms.front().position), 15.0f);

    // P puts the car back where the drive began and drives it again.
    RunFor(2.0f, 0.02f);
    tap(engine::KeyCode::P);
    ASSERT_EQ(recorder->mode, VELK_Recorder::RecorderMode::Play);
    Tick(static_cast<int>(steps), 0.02f);
    EXPECT_EQ(recorder->mode, VELK_Recorder::RecorderMode::Neutral);
    EXPECT_LT(glm::length(player->transform().Position() - end), 0.25f);
}

}  // namespace
