#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/InputFixture.h"

namespace {

using engine::Input;
using engine::InputAxis;
using engine::KeyCode;
using engine::LogLevel;

struct KeyRead {
    bool down, held, up;
    bool operator==(const KeyRead&) const = default;
};

// Reads W in every physics step and every frame.
class KeyProbe : public engine::Component {
public:
    std::vector<KeyRead> steps, frames;
    void OnPhysicsStep() override { steps.push_back(Read()); }
    void OnFrame() override { frames.push_back(Read()); }
    static KeyRead Read() {
        return {Input::GetKeyDown(KeyCode::W), Input::GetKey(KeyCode::W),
                Input::GetKeyUp(KeyCode::W)};
    }
};

class InputKeys : public testing_support::InputFixture {};

TEST_F(InputKeys, APressReadsTheSameInEveryPhysicsStepOfItsFrame) {
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<KeyProbe>();
    const KeyRead went{true, true, false}, held{false, true, false}, gone{false, false, true},
        idle{false, false, false};

    input->Press(KeyCode::W);
    Tick(1, 0.05f);  // two steps
    EXPECT_EQ(probe->steps, (std::vector<KeyRead>{went, went}));
    EXPECT_EQ(probe->frames, (std::vector<KeyRead>{went}));

    probe->steps.clear();
    Tick(1, 0.05f);
    EXPECT_EQ(probe->steps.front(), held) << "down only in the frame it went down";

    input->Release(KeyCode::W);
    probe->steps.clear();
    probe->frames.clear();
    Tick(1, 0.05f);
    ASSERT_GE(probe->steps.size(), 2u);
    EXPECT_EQ(probe->steps, std::vector<KeyRead>(probe->steps.size(), gone));
    EXPECT_EQ(probe->frames, (std::vector<KeyRead>{gone}));

    Tick(1, 0.05f);
    EXPECT_EQ(probe->frames.back(), idle);
}

TEST_F(InputKeys, NothingChangesBetweenFrames) {
    input->Press(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "the source is read at the start of a frame";
    Tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

class InputAxes : public testing_support::InputFixture {
protected:
    void Define(bool snap) {
        InputAxis axis;
        axis.name = "Steer";
        axis.positive = {KeyCode::D};
        axis.negative = {KeyCode::A};
        axis.sensitivity = 2.0f;
        axis.gravity = 4.0f;
        axis.snap = snap;
        Input::Axes().Define(axis);
    }
    // Frames of 0.1 s.
    float After(int frames) {
        Tick(frames, 0.1f);
        return Input::GetAxis("Steer");
    }
};

TEST_F(InputAxes, KeyAxisRisesWithSensitivityAndFallsWithGravity) {
    Define(false);
    input->Press(KeyCode::D);
    EXPECT_NEAR(After(1), 0.2f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 1.0f);
    EXPECT_NEAR(After(2), 0.6f, 1e-5f);
    EXPECT_NEAR(After(5), 1.0f, 1e-5f) << "stops at the key's target";

    input->Release(KeyCode::D);
    EXPECT_NEAR(After(1), 0.6f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 0.0f);
    EXPECT_NEAR(After(2), 0.0f, 1e-5f) << "stops at rest";

    input->Press(KeyCode::D);
    input->Press(KeyCode::A);
    EXPECT_NEAR(After(1), 0.0f, 1e-5f) << "both keys aim at rest";

    input->Release(KeyCode::A);
    engine::Time::SetTimeScale(0.1f);
    EXPECT_NEAR(After(1), 0.2f, 1e-5f) << "input runs in real time, not game time";
}

TEST_F(InputAxes, SnapJumpsToRestBeforeTurningTheOtherWay) {
    struct Case {
        bool snap;
        float afterReverse;
    };
    for (const Case c : {Case{false, 0.8f}, Case{true, -0.2f}}) {
        Define(c.snap);
        input->ReleaseAll();
        Tick(10, 0.1f);  // back to rest
        input->Press(KeyCode::D);
        ASSERT_NEAR(After(5), 1.0f, 1e-5f);
        input->Release(KeyCode::D);
        input->Press(KeyCode::A);
        EXPECT_NEAR(After(1), c.afterReverse, 1e-5f) << "snap " << c.snap;
    }
}

TEST_F(InputAxes, DeadZoneAndInvertShapeTheReading) {
    Define(false);
    InputAxis axis = *Input::Axes().Find("Steer");
    axis.dead = 0.25f;
    axis.invert = true;
    Input::Axes().Define(axis);
    input->Press(KeyCode::D);
    EXPECT_EQ(After(1), 0.0f) << "0.2 lies in the dead zone";
    EXPECT_NEAR(After(1), -0.4f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Steer"), -1.0f);
}

TEST_F(InputAxes, UnknownAxisLogsAndReadsZero) {
    Tick();
    EXPECT_EQ(Input::GetAxis("VELK_Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("VELK_Throttle"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Input Axis VELK_Throttle is not setup."), 2);

    log.Clear();
    InputAxis throttle;
    throttle.name = "VELK_Throttle";
    throttle.positive = {KeyCode::W};
    Input::Axes().Define(throttle);
    input->Press(KeyCode::W);
    Tick();
    EXPECT_GT(Input::GetAxis("VELK_Throttle"), 0.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_NE(Input::Axes().Find("Horizontal"), nullptr) << "defaults stay";
}

TEST_F(InputAxes, MouseAxesAnalogueValuesAndAccelerometer) {
    input->SetMouseDelta({3.0f, -2.0f});
    Tick();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), -2.0f);
    Tick();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a movement lasts one frame";

    // An analogue value stands for a stick: it wins over the keys while it is the stronger.
    input->SetAxisRaw("Horizontal", -0.6f);
    input->Press(KeyCode::D);
    Tick(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    input->ClearAxisRaw("Horizontal");
    Tick(1, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);

    EXPECT_FALSE(Input::AccelerometerPresent());
    input->SetAcceleration({0.5f, -1.0f, 0.0f});
    Tick();
    EXPECT_TRUE(Input::AccelerometerPresent());
    EXPECT_EQ(Input::Acceleration().x, 0.5f);
    Input::SetAccelerometerEnabled(false);
    EXPECT_EQ(Input::Acceleration(), engine::Vector3(0.0f));
}

TEST_F(InputAxes, ANewRuntimeStartsFromDefaults) {
    Define(false);
    input->Press(KeyCode::D);
    Tick();
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{{}, false});
    Tick();
    EXPECT_FALSE(Input::GetKey(KeyCode::D)) << "sources are dropped";
    EXPECT_EQ(Input::Axes().Find("Steer"), nullptr);
}

}  // namespace
