#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/addons/VELK_Records.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

using engine::LogLevel;
using Mode = VELK_Recorder::RecorderMode;
using testing_support::ReferenceCar;

// The content's reference car with an input part and a recorder on its add-on holder.
class Recorder : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        car = SpawnReferenceCar();
        car.car->object().SetName("Car");
        input = Child(car.car->object(), "Inputs")->AddComponent<VELK_Input>();
        engine::SceneObject* addons = Child(car.car->object(), "OtherAddons");
        addons->AddComponent<VELK_OtherAddons>();
        recorder = Child(*addons, "Recorder")->AddComponent<VELK_Recorder>();
        Step();
    }
    // The driver's pedals and wheel, given to the input part as an outside script would.
    void Drive(float throttle, float steer) {
        input->OverrideInputs(std::make_shared<VELK_Inputs>(throttle, 0.0f, steer, 0.0f, 0.0f, 0.0f,
                                                            engine::Vector2(0.0f)));
    }
    // A clip of `steps` entries that moves forward at k m/s in step k.
    static std::shared_ptr<VELK_RecordedClip> Clip(int steps, int direction = 1) {
        auto clip = std::make_shared<VELK_RecordedClip>();
        clip->recordName = "Crafted";
        for (int k = 0; k < steps; ++k) {
            clip->inputs.emplace_back(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, direction, 1, false,
                                      false, false, false, false, false);
            clip->transforms.push_back(
                {engine::Vector3(0.0f, 0.0f, 10.0f), engine::Quaternion(1, 0, 0, 0)});
            clip->rigids.push_back(
                {engine::Vector3(0.0f, 0.0f, static_cast<float>(k)), engine::Vector3(0.0f)});
        }
        return clip;
    }
    bool Overridden() const {
        return input->overridePlayerInputs && input->overrideExternalInputs &&
               car.gearbox->overrideGear;
    }
    bool Released() const {
        return !input->overridePlayerInputs && !input->overrideExternalInputs &&
               !car.gearbox->overrideGear;
    }

    ReferenceCar car;
    VELK_Input* input = nullptr;
    VELK_Recorder* recorder = nullptr;
};

TEST_F(Recorder, RecordingHoldsOneEntryPerStepAndIsNamedByTheClipsBeforeIt) {
    auto records = VELK_Records::Instance();
    ASSERT_NE(records, nullptr);
    records->records.push_back(std::make_shared<VELK_RecordedClip>());

    recorder->Record();
    EXPECT_EQ(recorder->mode, Mode::Record);
    Step(100);
    recorder->Record();
    EXPECT_EQ(recorder->mode, Mode::Neutral);
    ASSERT_NE(recorder->recorded, nullptr);
    EXPECT_EQ(recorder->recorded->inputs.size(), 100u);
    EXPECT_EQ(recorder->recorded->transforms.size(), 100u);
    EXPECT_EQ(recorder->recorded->rigids.size(), 100u);
    EXPECT_EQ(recorder->recorded->recordName, "1_Car");
    ASSERT_EQ(records->records.size(), 2u);
    EXPECT_EQ(records->records.back(), recorder->recorded);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Record saved!"));

    // The facade reaches the same recorder; a missing vehicle is left alone.
    VELK::StartStopRecord(car.car);
    EXPECT_EQ(recorder->mode, Mode::Record);
    VELK::StopRecordReplay(car.car);
    EXPECT_EQ(recorder->mode, Mode::Neutral);
    VELK::StartStopReplay(car.car, Clip(3));
    EXPECT_EQ(recorder->mode, Mode::Play);
    VELK::StartStopRecord(nullptr);
}

TEST_F(Recorder, WithoutTheRecordsAssetTheClipIsKeptForReplay) {
    // Something else under the name is no records asset.
    engine::Resources::Register("VELK_Records", std::make_shared<engine::Material>("Other"));
    recorder->Record();
    Step(10);
    recorder->Record();
    ASSERT_NE(recorder->recorded, nullptr);
    EXPECT_EQ(recorder->recorded->inputs.size(), 10u);
    EXPECT_EQ(recorder->recorded->recordName, "0_Car");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("VELK_Records"), 1);
    recorder->Play();
    EXPECT_EQ(recorder->mode, Mode::Play);
}

TEST_F(Recorder, ReplayRetracesTheDriveAndEndsWithTheClip) {
    const engine::Vector3 start = car.Position();
    recorder->Record();
    Drive(0.8f, 0.0f);
    StepFor(3.0f);
    Drive(0.5f, 0.6f);
    StepFor(2.0f);
    recorder->Record();
    const engine::Vector3 end = car.Position();
    const int steps = static_cast<int>(recorder->recorded->inputs.size());
    ASSERT_GT(glm::length(end - start), 20.0f) << "the drive went somewhere";

    // Back to a standstill far away, then replay: the car jumps to the first pose at once.
    Drive(0.0f, 0.0f);
    input->DisableOverrideInputs();
    car.car->transform().SetPosition(start + engine::Vector3(0.0f, 0.0f, 500.0f));
    car.body->SetVelocity(engine::Vector3(0.0f));
    Step(20);
    recorder->Play();
    EXPECT_EQ(recorder->mode, Mode::Play);
    EXPECT_LT(glm::length(car.Position() - recorder->recorded->transforms.front().position), 1e-4f);
    EXPECT_TRUE(Overridden());

    Step(steps - 1);
    EXPECT_EQ(recorder->mode, Mode::Play);
    Step(1);
    EXPECT_EQ(recorder->mode, Mode::Neutral) << "ends with the recorded steps";
    EXPECT_TRUE(Released());
    EXPECT_LT(glm::length(car.Position() - end), 0.5f);
}

TEST_F(Recorder, PlayToggles) {
    recorder->Play();
    EXPECT_EQ(recorder->mode, Mode::Neutral) << "no clip, nothing to play";

    recorder->Play(Clip(50));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Replaying record Crafted"));
    EXPECT_EQ(recorder->mode, Mode::Play);
    Step(5);
    recorder->Play();
    EXPECT_EQ(recorder->mode, Mode::Neutral);
    EXPECT_TRUE(Released());
    Step(2);
    EXPECT_EQ(recorder->mode, Mode::Neutral);
    EXPECT_TRUE(Released());
}

TEST_F(Recorder, ARestartedReplayIsNotEndedByTheOneItReplaced) {
    recorder->Play(Clip(30));
    Step(10);
    // Stopped and started again between two steps: the first replay's routines, ten steps
    // ahead, must not run on and end the new replay when they run out.
    recorder->Play();
    recorder->Play();
    Step(25);
    EXPECT_EQ(recorder->mode, Mode::Play);
    EXPECT_TRUE(Overridden());
    // The new replay alone feeds the body: step k of the clip moves at k m/s.
    EXPECT_NEAR(car.body->velocity().z, 25.0f, 2.0f);
    Step(5);
    EXPECT_EQ(recorder->mode, Mode::Neutral);
}

TEST_F(Recorder, AReverseRecordReplaysWithReverseEngaged) {
    recorder->Play(Clip(10, -1));
    EXPECT_TRUE(car.gearbox->reverseGearEngaged);
    EXPECT_EQ(car.car->direction, -1);
    EXPECT_EQ(car.gearbox->currentGear, 1);
}

TEST_F(Recorder, ButtonsActOnlyForAControlledVehicleNotDrivenFromOutside) {
    struct Case {
        bool canControl, externalControl;
        Mode expected;
    };
    for (const Case& c : {Case{true, false, Mode::Record}, Case{false, false, Mode::Neutral},
                          Case{true, true, Mode::Neutral}}) {
        recorder->Stop();
        car.car->canControl = c.canControl;
        car.car->externalControl = c.externalControl;
        VELK_InputManager::Record();
        EXPECT_EQ(recorder->mode, c.expected) << c.canControl << c.externalControl;
    }
    car.car->canControl = true;
    car.car->externalControl = false;
    recorder->Stop();
    recorder->recorded = Clip(5);
    VELK_InputManager::Replay();
    EXPECT_EQ(recorder->mode, Mode::Play);
}

}  // namespace
