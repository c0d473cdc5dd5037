#include <gtest/gtest.h>

#include "arcade-vehicle/InputManager_MVX.h"
#include "arcade-vehicle/UiButton_MVX.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIEvents.h"
#include "tests/support/InputFixture.h"

namespace {

using engine::KeyCode;
using Tevrin::InputManager_MVX;
using Tevrin::UiButton_MVX;

class InputManagerMVX : public testing_support::InputFixture {
protected:
    InputManager_MVX* MakeManager() {
        return engine::SceneObject::Create("Input")->AddComponent<InputManager_MVX>();
    }
};

TEST_F(InputManagerMVX, ReleasingTheThrottleDropsItToExactlyZeroInTheSameFrame) {
    InputManager_MVX* manager = MakeManager();
    input->Press(KeyCode::W);
    Tick();
    EXPECT_FLOAT_EQ(manager->AccelerationInput, 0.25f) << "15 per second of the way at 60 Hz";
    Tick(10);
    EXPECT_GT(manager->AccelerationInput, 0.9f);
    input->Release(KeyCode::W);
    Tick();
    EXPECT_EQ(manager->AccelerationInput, 0.0f);

    input->Press(KeyCode::S);
    Tick();
    EXPECT_FLOAT_EQ(manager->AccelerationInput, -0.25f) << "S reverses";
    input->Press(KeyCode::W);
    Tick();
    EXPECT_EQ(manager->AccelerationInput, 0.0f) << "both keys of a pair cancel";
}

TEST_F(InputManagerMVX, SteeringTurnsInSlowerThanItCentresAndJumpsOnLongFrames) {
    struct Case {
        const char* what;
        float frame;
        bool held;
        float from;
        float expected;
    };
    const Case cases[] = {
        {"held at 60 Hz: a quarter of the way", 1.0f / 60.0f, true, 0.0f, 0.25f},
        {"released at 60 Hz: five twelfths of the way", 1.0f / 60.0f, false, 1.0f, 7.0f / 12.0f},
        {"held with a 1/15 s frame: there at once", 1.0f / 15.0f, true, 0.0f, 1.0f},
        {"released with a 1/10 s frame: centred at once", 0.1f, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputManager_MVX* manager = MakeManager();
        manager->SteerInput = c.from;
        if (c.held)
            input->Press(KeyCode::D);
        else
            input->Release(KeyCode::D);
        Tick(1, c.frame);
        EXPECT_NEAR(manager->SteerInput, c.expected, 1e-6f);
        engine::Destroy(&manager->object());
        Tick(1, c.frame);
    }
}

TEST_F(InputManagerMVX, MobileButtonsReplaceTheKeys) {
    InputManager_MVX* manager = MakeManager();
    manager->useMobileInput = true;
    auto button = [](const char* name) {
        return engine::SceneObject::Create(name)->AddComponent<UiButton_MVX>();
    };
    UiButton_MVX* left = button("Left");
    UiButton_MVX* gas = button("Gas");
    UiButton_MVX* handbrake = button("Handbrake");
    manager->mobileInput.steerLeft = left;
    manager->mobileInput.steerRight = button("Right");
    manager->mobileInput.accelerate = gas;
    manager->mobileInput.decelerate = button("Reverse");
    manager->mobileInput.handBrake = handbrake;

    input->Press(KeyCode::W);
    input->Press(KeyCode::D);
    input->Press(KeyCode::Space);
    Tick(5);
    EXPECT_EQ(manager->AccelerationInput, 0.0f) << "keys are ignored";
    EXPECT_NEAR(manager->SteerInput, 0.0f, 1e-6f);
    EXPECT_EQ(manager->HandbrakeInput, 0.0f);

    engine::UIEvents::PointerDown(*left);
    Tick();
    EXPECT_TRUE(left->isPressed);
    EXPECT_FLOAT_EQ(manager->SteerInput, -0.25f);
    engine::UIEvents::PointerUp();
    EXPECT_FALSE(left->isPressed);

    gas->isPressed = true;
    handbrake->isPressed = true;
    Tick();
    EXPECT_FLOAT_EQ(manager->AccelerationInput, 0.25f);
    EXPECT_EQ(manager->HandbrakeInput, 1.0f);
}

}  // namespace
