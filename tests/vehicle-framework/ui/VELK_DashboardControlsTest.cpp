/*
 * Checks the dashboard buttons, the gear slider and the settings drop-downs. A recorder subscribes
 * to the input manager's events and logs a name for each, so a click or a slider move can be
 * compared with the exact events it raised. The settings tests activate a widget, read the value
 * its drop-down shows, then call the widget's setter and read the setting back. Tests that need a
 * player vehicle create the scene manager before they make the car.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/ui/VELK_UI_DashboardButton.h"
#include "vehicle-framework/ui/VELK_UI_DashboardSlider.h"
#include "vehicle-framework/ui/VELK_UI_SetAudio.h"
#include "vehicle-framework/ui/VELK_UI_SetBehaviorType.h"
#include "vehicle-framework/ui/VELK_UI_SetGearbox.h"
#include "vehicle-framework/ui/VELK_UI_SetMobileController.h"
#include "vehicle-framework/ui/VELK_UI_SetQuality.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using Button = VELK_UI_DashboardButton::ButtonType;
using M = VELK_InputManager;

// Every button operation of the input manager, written down as it is raised.
struct Pressed {
    std::vector<std::string> log;
    // Declared after log, so it is destroyed before the log that the handlers write to. The
    // handlers capture this, so a copied or moved recorder would leave them writing to the old
    // object.
    std::vector<engine::Subscription> subs;
    // The name is taken by value and copied into the handler, which therefore does not depend on
    // the caller's string.
    void On(engine::Event<>& event, std::string name) {
        subs.push_back(event.Subscribe([this, name] { log.push_back(name); }));
    }
    Pressed() {
        On(M::OnStartEngine, "StartEngine");
        On(M::OnStopEngine, "StopEngine");
        On(M::OnABS, "ABS");
        On(M::OnESP, "ESP");
        On(M::OnTCS, "TCS");
        On(M::OnPressedLowBeamLights, "LowBeam");
        On(M::OnPressedLeftIndicatorLights, "Left");
        On(M::OnPressedRightIndicatorLights, "Right");
        On(M::OnPressedIndicatorLights, "Hazard");
        On(M::OnGearShiftedUp, "Up");
        On(M::OnGearShiftedDown, "Down");
        On(M::OnChangedCamera, "Camera");
        On(M::OnSteeringHelper, "SteeringHelper");
        On(M::OnTractionHelper, "TractionHelper");
        On(M::OnAngularDragHelper, "AngularDragHelper");
        On(M::OnOptions, "Options");
        // This event and the next carry an enum value, so its number is appended to the name: a
        // toggle with value 1 is logged as "Toggle1".
        subs.push_back(M::OnGearToggle.Subscribe([this](VELK_TransmissionType t) {
            log.push_back("Toggle" + std::to_string(static_cast<int>(t)));
        }));
        subs.push_back(M::OnAutomaticGear.Subscribe([this](VELK_SemiAutomaticDNRPGear g) {
            log.push_back("DNRP" + std::to_string(static_cast<int>(g)));
        }));
    }
};

class DashboardControls : public testing_support::VehicleFixture {
protected:
    // The object is active from the start, so the type and the lamp are assigned after the
    // component is added. Callers find the lamp switched on.
    VELK_UI_DashboardButton* MakeButton(Button type) {
        SceneObject* object = SceneObject::Create("Button");
        auto* button = object->AddComponent<VELK_UI_DashboardButton>();
        button->buttonType = type;
        button->imageOn = Child(*object, "On");
        return button;
    }
    // Calls the pointer handler directly with an empty event, so no canvas or hit test is
    // involved.
    static void Click(VELK_UI_DashboardButton& button) { button.OnPointerClick({}); }
};

TEST_F(DashboardControls, EachButtonReachesItsInputManagerOperation) {
    // GearToggle and GearToggleAutomatic both expect transmission value 1. A null name marks a
    // button that must raise none of the recorded events.
    const std::pair<Button, const char*> cases[] = {
        {Button::StartEngine, "StartEngine"},
        {Button::StopEngine, "StopEngine"},
        {Button::ABS, "ABS"},
        {Button::ESP, "ESP"},
        {Button::TCS, "TCS"},
        {Button::Headlights, "LowBeam"},
        {Button::LeftIndicator, "Left"},
        {Button::RightIndicator, "Right"},
        {Button::HazardLights, "Hazard"},
        {Button::GearUp, "Up"},
        {Button::GearDown, "Down"},
        {Button::ChangeCamera, "Camera"},
        {Button::SteeringHelper, "SteeringHelper"},
        {Button::TractionHelper, "TractionHelper"},
        {Button::AngularDragHelper, "AngularDragHelper"},
        {Button::GearToggle, "Toggle1"},
        {Button::GearToggleAutomatic, "Toggle1"},
        {Button::GearToggleDNRP, "Toggle2"},
        {Button::GearToggleManual, "Toggle0"},
        {Button::AutomaticGear_D, "DNRP0"},
        {Button::AutomaticGear_N, "DNRP1"},
        {Button::AutomaticGear_R, "DNRP2"},
        {Button::AutomaticGear_P, "DNRP3"},
        {Button::Options, "Options"},
        {Button::Low, nullptr},
        {Button::TurnHelper, nullptr},
        {Button::TrailAttachDetach, nullptr},
    };
    for (const auto& [type, expected] : cases) {
        VELK_UI_DashboardButton* button = MakeButton(type);
        // Built fresh for each case, after the button and before the click, so the log holds what
        // this one click raised.
        Pressed pressed;
        Click(*button);
        // No player vehicle: the operation still runs, the lamp stays as it is.
        EXPECT_TRUE(button->imageOn->ActiveSelf());
        // The whole log is compared, so a click that raised its event twice or raised a second one
        // would fail too.
        if (expected)
            EXPECT_EQ(pressed.log, std::vector<std::string>{expected}) << static_cast<int>(type);
        else
            EXPECT_TRUE(pressed.log.empty()) << static_cast<int>(type);
    }
}

TEST_F(DashboardControls, AbsButtonTogglesTheAidAndShowsItsState) {
    VELK_SceneManager::Instance();
    VELK_Stability* stability = nullptr;
    MakeVehicle("Car", [&](SceneObject& root) {
        Child(root, "Input")->AddComponent<VELK_Input>();
        stability = Child(root, "Stability")->AddComponent<VELK_Stability>();
    });
    VELK_UI_DashboardButton* button = MakeButton(Button::ABS);
    // The sequence below expects off and then on again, which makes sense only from an aid that
    // starts on, so another default stops the test here.
    ASSERT_TRUE(stability->ABS);
    EXPECT_TRUE(button->imageOn->ActiveSelf());
    Click(*button);
    EXPECT_FALSE(stability->ABS);
    // The lamp is read with no tick after the click, so the click itself has to refresh it.
    EXPECT_FALSE(button->imageOn->ActiveSelf());
    Click(*button);
    EXPECT_TRUE(stability->ABS);
    EXPECT_TRUE(button->imageOn->ActiveSelf());
}

TEST_F(DashboardControls, GearSliderSendsOnlyItsMoves) {
    SceneObject* object = SceneObject::Create("DNRP");
    auto* widget = object->AddComponent<engine::Slider>();
    // Raises the range so that the slider can reach 4, one past the last gear value, 3.
    widget->SetMaxValue(4.0f);
    object->AddComponent<VELK_UI_DashboardSlider>();
    Pressed pressed;
    Tick();
    EXPECT_TRUE(pressed.log.empty()) << "the starting position is not sent";
    // Two moves fall within one frame. Only the position found at the tick counts, so 1 is skipped
    // and 2 is sent.
    widget->SetValue(1.0f);
    widget->SetValue(2.0f);
    Tick();
    EXPECT_EQ(pressed.log, std::vector<std::string>{"DNRP2"}) << "one move per frame";
    widget->SetValue(4.0f);
    Tick();
    EXPECT_EQ(pressed.log.size(), 1u) << "no gear at 4";
    // Truncation turns 3.7 into 3 and sends DNRP3; rounding would give 4, which sends nothing.
    widget->SetValue(3.7f);
    Tick();
    EXPECT_EQ(pressed.log.back(), "DNRP3") << "truncated";
}

TEST_F(DashboardControls, SettingsShowTheirValueSilentlyAndApplyTheChoice) {
    // Five blank options keep the values shown in this test, 0 to 3, within the list.
    auto dropdownOn = [](SceneObject& object) {
        auto* d = object.AddComponent<engine::Dropdown>();
        d->options.resize(5);
        return d;
    };
    int notified = 0;
    std::vector<engine::Subscription> subs;
    // Called in all four sections before the settings widget is added, so a notification raised
    // while the widget fills its drop-down would be counted.
    auto watch = [&](engine::Dropdown* d) {
        subs.push_back(d->valueChanged.Subscribe([&](int) { ++notified; }));
    };

    // Audio.
    engine::AudioListener::pause = true;
    SceneObject* audioObject = SceneObject::Create("Audio");
    // Inactive until the widget is in place, so that activation does the filling. The other
    // sections follow the same pattern, and the value is read without a tick.
    audioObject->SetActive(false);
    engine::Dropdown* audio = dropdownOn(*audioObject);
    watch(audio);
    auto* setAudio = audioObject->AddComponent<VELK_UI_SetAudio>();
    audioObject->SetActive(true);
    // Entry 1 stands for paused sound and entry 0 for playing.
    EXPECT_EQ(audio->Value(), 1);
    // Changed silently and then applied by an explicit call: SetAudio takes no argument and reads
    // the drop-down itself, and the counter stays at 0.
    audio->SetValueWithoutNotify(0);
    setAudio->SetAudio();
    EXPECT_FALSE(engine::AudioListener::pause);

    // Behavior preset: the first entry while the override is off.
    std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance();
    settings->overrideBehavior = false;
    // A stored index of 2 with the override off must not be shown; the drop-down is expected at 0.
    settings->behaviorSelectedIndex = 2;
    SceneObject* behaviorObject = SceneObject::Create("Behavior");
    behaviorObject->SetActive(false);
    engine::Dropdown* behavior = dropdownOn(*behaviorObject);
    watch(behavior);
    auto* setBehavior = behaviorObject->AddComponent<VELK_UI_SetBehaviorType>();
    // Starts at 3 so that the 0 expected below must have been written on activation and is not
    // just the initial value.
    behavior->SetValueWithoutNotify(3);
    behaviorObject->SetActive(true);
    EXPECT_EQ(behavior->Value(), 0);
    // Choosing a preset also switches the override on, which was off until now.
    setBehavior->SetBehaviorType(1);
    EXPECT_TRUE(settings->overrideBehavior);
    EXPECT_EQ(settings->behaviorSelectedIndex, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Behavior has been changed to 1"));
    // Index 9 lies beyond the 4 behavior types, so it is reported with a warning and the selection
    // resolves to no preset.
    setBehavior->SetBehaviorType(9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Selected behavior index 9 is out of the behavior types (4), no "
                             "behavior will be applied."));
    EXPECT_EQ(settings->SelectedBehaviorType(), nullptr) << "no preset";

    // Mobile controller.
    settings->mobileController = VELK_Settings::MobileController::Joystick;
    SceneObject* mobileObject = SceneObject::Create("Mobile");
    mobileObject->SetActive(false);
    engine::Dropdown* mobile = dropdownOn(*mobileObject);
    watch(mobile);
    auto* setMobile = mobileObject->AddComponent<VELK_UI_SetMobileController>();
    mobileObject->SetActive(true);
    EXPECT_EQ(mobile->Value(), 3);
    setMobile->SetMobileController(1);
    EXPECT_EQ(settings->mobileController, VELK_Settings::MobileController::Gyro);
    // There is no controller for 7, so the earlier choice, Gyro, stays. The behavior setter above
    // differs: there a bad index ends with no preset.
    setMobile->SetMobileController(7);
    EXPECT_EQ(settings->mobileController, VELK_Settings::MobileController::Gyro);

    // Quality.
    engine::QualitySettings::SetQualityLevel(1);
    SceneObject* qualityObject = SceneObject::Create("Quality");
    qualityObject->SetActive(false);
    engine::Dropdown* quality = dropdownOn(*qualityObject);
    watch(quality);
    auto* setQuality = qualityObject->AddComponent<VELK_UI_SetQuality>();
    qualityObject->SetActive(true);
    EXPECT_EQ(quality->Value(), 1);
    quality->SetValueWithoutNotify(0);
    setQuality->SetQualityLevel();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);

    EXPECT_EQ(notified, 0) << "filling a drop-down never applies a value";
}

TEST_F(DashboardControls, GearboxDropdownShowsAndSetsThePlayersGearbox) {
    VELK_SceneManager::Instance();
    SceneObject* object = SceneObject::Create("Gearbox");
    engine::Dropdown* dropdown = object->AddComponent<engine::Dropdown>();
    dropdown->options.resize(3);
    auto* widget = object->AddComponent<VELK_UI_SetGearbox>();
    VELK_Gearbox* gearbox = nullptr;
    MakeVehicle("Car", [&](SceneObject& root) {
        gearbox = Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
        // Set while the vehicle is being built, so the value is in place when the vehicle-changed
        // event arrives.
        gearbox->transmissionType = VELK_TransmissionType::Manual;
    });
    Tick();  // the vehicle-changed event refills it
    // The entries run Automatic 0, Automatic_DNRP 1, Manual 2. That is not the enum's order, where
    // the button test above sends manual as 0, so an entry index cannot simply be cast to the
    // type.
    EXPECT_EQ(dropdown->Value(), 2);
    // Despite its name, this call writes: it sets the player's gearbox from the entry index.
    widget->GetGearbox(0);
    EXPECT_EQ(gearbox->transmissionType, VELK_TransmissionType::Automatic);
    widget->GetGearbox(1);
    EXPECT_EQ(gearbox->transmissionType, VELK_TransmissionType::Automatic_DNRP);
    // Index 5 is outside the three entries and leaves the gearbox as it was.
    widget->GetGearbox(5);
    EXPECT_EQ(gearbox->transmissionType, VELK_TransmissionType::Automatic_DNRP);
}

}  // namespace
