#include "engine/input/DeviceInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

namespace {

class DeviceInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::AddSource(device);
    }
    std::shared_ptr<engine::DeviceInput> device = std::make_shared<engine::DeviceInput>();
};

TEST_F(DeviceInputTest, ATapBetweenTwoFramesStillReadsAsOneFramePress) {
    device->KeyDown(engine::KeyCode::Space);
    device->KeyUp(engine::KeyCode::Space);
    Tick();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Space));
    Tick();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Space));

    device->MouseButtonDown(0);
    device->MouseButtonUp(0);
    Tick();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    Tick();
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(DeviceInputTest, MovesAndScrollsAddUpForOneFrameOnly) {
    device->MouseMoved({10.0f, 20.0f}, {3.0f, 1.0f});
    device->MouseMoved({14.0f, 21.0f}, {4.0f, 1.0f});
    device->MouseScrolled({0.0f, 2.0f});
    Tick();
    EXPECT_EQ(engine::Input::MouseDelta(), engine::Vector2(7.0f, 2.0f));
    EXPECT_EQ(engine::Input::MousePosition(), engine::Vector2(14.0f, 21.0f));
    EXPECT_FLOAT_EQ(engine::Input::ReadControl("<Mouse>/scroll/y"), 2.0f);
    Tick();
    EXPECT_EQ(engine::Input::MouseDelta(), engine::Vector2(0.0f));
    EXPECT_FLOAT_EQ(engine::Input::ReadControl("<Mouse>/scroll/y"), 0.0f);
    EXPECT_EQ(engine::Input::MousePosition(), engine::Vector2(14.0f, 21.0f));
}

TEST_F(DeviceInputTest, PadControlsHoldUntilReleasedAndFocusLossLetsGoOfEverything) {
    device->SetControl("<Gamepad>/rightTrigger", 0.8f);
    device->SetControl("<Gamepad>/leftStick/x", -0.5f);
    device->KeyDown(engine::KeyCode::W);
    Tick(2);
    EXPECT_FLOAT_EQ(engine::Input::ReadControl("<Gamepad>/rightTrigger"), 0.8f);
    EXPECT_FLOAT_EQ(engine::Input::ReadControlVector2("<Gamepad>/leftStick").x, -0.5f);
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W));
    device->ReleaseAll();
    Tick();
    EXPECT_FLOAT_EQ(engine::Input::ReadControl("<Gamepad>/rightTrigger"), 0.0f);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::W));
}

}  // namespace
