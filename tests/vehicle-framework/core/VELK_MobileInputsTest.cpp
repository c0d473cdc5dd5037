#include "vehicle-framework/core/VELK_MobileInputs.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/support/UIWidgets.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace {

using engine::SceneObject;
using Mode = VELK_Settings::MobileController;

// The full set of mobile widgets on one canvas. The widgets are switched off so that the values
// a test writes into them hold.
class MobileInputs : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        settings = VELK_Settings::Instance();
        settings->mobileControllerEnabled = true;
        SceneObject* canvas = testing_support::MakeCanvas("Mobile Canvas");
        mobile = canvas->AddComponent<VELK_MobileInputs>();
        panel = SceneObject::Create("Panel");
        panel->transform().SetParent(&canvas->transform());
        mobile->mobileCanvas = panel;
        mobile->throttle = Button("Throttle");
        mobile->brake = Button("Brake");
        mobile->left = Button("Left");
        mobile->right = Button("Right");
        mobile->ebrake = Button("Handbrake");
        mobile->nos = Button("Nos");
        SceneObject* wheel = testing_support::MakeWidget(*canvas, "Wheel", {400, 300});
        wheel->AddComponent<engine::CanvasGroup>();
        wheel->AddComponent<engine::EventTrigger>();
        mobile->steeringWheel = wheel->AddComponent<VELK_UI_SteeringWheelController>();
        mobile->steeringWheel->SetEnabled(false);
        mobile->joystick = testing_support::MakeWidget(*canvas, "Stick", {100, 100})
                               ->AddComponent<VELK_UI_Joystick>();
    }
    VELK_UIController* Button(const char* name) {
        auto* button =
            testing_support::MakeWidget(*panel, name, {0, 0})->AddComponent<VELK_UIController>();
        button->SetEnabled(false);
        return button;
    }

    std::shared_ptr<VELK_Settings> settings;
    VELK_MobileInputs* mobile = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(MobileInputs, IsFoundInTheSceneButNeverMade) {
    EXPECT_EQ(VELK_MobileInputs::Instance(), mobile);
    engine::Destroy(&mobile->object());
    Tick();
    EXPECT_EQ(VELK_MobileInputs::Instance(), nullptr);
}

TEST_F(MobileInputs, TouchScreenButtonsGiveTheFiveValues) {
    mobile->left->input = 1.0f;
    mobile->right->input = 1.0f;
    mobile->brake->input = 0.4f;
    mobile->ebrake->input = 0.8f;
    Tick();
    EXPECT_EQ(mobile->steerInput, 0.0f) << "both steering buttons held cancel out";
    EXPECT_EQ(mobile->brakeInput, 0.4f);
    EXPECT_EQ(mobile->ebrakeInput, 0.8f);

    mobile->left->input = 0.0f;
    mobile->throttle->input = 0.7f;
    Tick();
    EXPECT_EQ(mobile->steerInput, 1.0f);
    EXPECT_EQ(mobile->throttleInput, 0.7f);
    mobile->nos->input = 0.5f;
    Tick();
    EXPECT_EQ(mobile->throttleInput, 1.0f) << "nitrous opens the throttle too, within 1";
}

TEST_F(MobileInputs, NitrousAloneOpensTheThrottleAsFar) {
    mobile->nos->input = 0.6f;
    Tick(3);
    EXPECT_FLOAT_EQ(mobile->nosInput, 0.6f);
    EXPECT_FLOAT_EQ(mobile->throttleInput, 0.6f);
}

TEST_F(MobileInputs, CombinedValuesAreMadeAfreshEachFrameWhileSingleOnesKeepTheirLast) {
    settings->mobileController = Mode::Joystick;
    mobile->left = nullptr;
    mobile->throttle = nullptr;
    mobile->brake = nullptr;
    mobile->joystick->inputVector = {0.4f, 0.0f};
    mobile->nos->input = 0.3f;
    mobile->brakeInput = 0.25f;
    Tick(4);
    EXPECT_FLOAT_EQ(mobile->steerInput, 0.4f) << "no pile-up without the left button";
    EXPECT_FLOAT_EQ(mobile->throttleInput, 0.3f) << "no pile-up without the throttle button";
    EXPECT_EQ(mobile->brakeInput, 0.25f) << "no brake button: the last value stays";
}

TEST_F(MobileInputs, ShowsTheWidgetsOfTheChosenKind) {
    struct Case {
        Mode mode;
        bool wheel, stick, buttons;
    };
    for (const Case& c :
         {Case{Mode::TouchScreen, false, false, true}, Case{Mode::Gyro, false, false, false},
          Case{Mode::SteeringWheel, true, false, false},
          Case{Mode::Joystick, false, true, false}}) {
        settings->mobileController = c.mode;
        Tick();
        const auto name = VELK_Settings::MobileControllerName(c.mode);
        EXPECT_EQ(mobile->steeringWheel->object().ActiveSelf(), c.wheel) << name;
        EXPECT_EQ(mobile->joystick->object().ActiveSelf(), c.stick) << name;
        EXPECT_EQ(mobile->left->object().ActiveSelf(), c.buttons) << name;
        EXPECT_EQ(mobile->right->object().ActiveSelf(), c.buttons) << name;
        EXPECT_TRUE(mobile->throttle->object().ActiveSelf()) << name;
    }
}

TEST_F(MobileInputs, TiltSteersByTheAccelerometer) {
    auto device = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(device);
    device->SetAcceleration({0.2f, 0.0f, -1.0f});
    engine::Input::SetAccelerometerEnabled(false);
    settings->mobileController = Mode::Gyro;
    Tick();
    EXPECT_TRUE(engine::Input::AccelerometerEnabled());
    Tick();
    EXPECT_FLOAT_EQ(mobile->steerInput, 0.5f) << "0.2 × the default sensitivity 2.5";
    device->SetAcceleration({-0.9f, 0.0f, -1.0f});
    Tick();
    EXPECT_EQ(mobile->steerInput, -1.0f);
}

TEST_F(MobileInputs, SwitchedOffItHidesTheCanvasAndLeavesTheValues) {
    mobile->throttle->input = 1.0f;
    Tick();
    EXPECT_TRUE(panel->ActiveSelf());
    settings->mobileControllerEnabled = false;
    mobile->throttle->input = 0.2f;
    Tick();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(mobile->throttleInput, 1.0f);
    settings->mobileControllerEnabled = true;
    Tick();
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(MobileInputs, TheNitrousButtonFollowsThePlayerVehicle) {
    Tick();
    EXPECT_TRUE(mobile->nos->object().ActiveSelf()) << "no player vehicle: left as it is";
    VELK_SceneManager::Instance();
    MakeVehicle();
    Tick();
    EXPECT_FALSE(mobile->nos->object().ActiveSelf()) << "a player vehicle without nitrous";
}

}  // namespace
