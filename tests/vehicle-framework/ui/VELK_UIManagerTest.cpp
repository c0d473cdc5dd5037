/*
 * Checks the dashboard canvas: readouts, needle, lamps, gear controls, recorder marks, visibility
 * without a player, and the options button. SetUp gets the scene manager first and then wires a UI
 * component by hand to child labels, images and panels. Vehicle() adds a car with a component that
 * holds controller values, so a tick displays known numbers. Tests set some state, run a frame or
 * raise an input event, and read the UI objects back.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/ControllerHold.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

namespace {

using engine::SceneObject;
using testing_support::ControllerHold;

class UIManager : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        scene = VELK_SceneManager::Instance();
        SceneObject* canvas = SceneObject::Create("Dashboard Canvas");
        ui = canvas->AddComponent<VELK_UIManager>();
        auto label = [&](const char* name) {
            return Child(*canvas, name)->AddComponent<engine::Text>();
        };
        auto image = [&](const char* name) {
            return Child(*canvas, name)->AddComponent<engine::Image>();
        };
        ui->speedText = label("Speed");
        ui->RPMText = label("RPM");
        ui->gearText = label("Gear");
        ui->ABS = image("ABS");
        ui->ESP = image("ESP");
        ui->headlights = image("Headlights");
        ui->NOS = image("NOS");
        ui->dashboard = Child(*canvas, "Dashboard");
        ui->settings = Child(*canvas, "Settings");
        ui->customization = Child(*canvas, "Customization");
        ui->gearUp = Child(*canvas, "GearUp");
        ui->gearDown = Child(*canvas, "GearDown");
        ui->dnrp = Child(*canvas, "DNRP");
        ui->speedometer.needle = Child(*canvas, "Needle");
    }

    // A vehicle with a gearbox, aids and lamps whose mirrored values the test holds.
    VELK_CarController* Vehicle() {
        // The builder captures this and stores the new components in the fixture's fields, so the
        // tests can set their state directly.
        return MakeVehicle("Car", [this](SceneObject& root) {
            hold = root.AddComponent<ControllerHold>();
            gearbox = Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
            stability = Child(root, "Stability")->AddComponent<VELK_Stability>();
            lights = Child(root, "Lights")->AddComponent<VELK_Lights>();
        });
    }

    VELK_SceneManager* scene = nullptr;
    VELK_UIManager* ui = nullptr;
    // This pointer and the three below stay null until Vehicle() runs. A test that builds its own
    // car, such as the recorder one, must not use them.
    ControllerHold* hold = nullptr;
    VELK_Gearbox* gearbox = nullptr;
    VELK_Stability* stability = nullptr;
    VELK_Lights* lights = nullptr;
};

TEST_F(UIManager, AnnouncesItselfAndIsFoundByItsInstance) {
    EXPECT_EQ(scene->activePlayerCanvas.Get(), ui);
    EXPECT_EQ(VELK_UIManager::Instance(), ui);
    ui->object().SetActive(false);
    engine::Destroy(&ui->object());
    // The destruction takes effect with this frame; after it, Instance() returns null and does not
    // make a new manager.
    Tick();
    EXPECT_EQ(VELK_UIManager::Instance(), nullptr) << "never created";
}

TEST_F(UIManager, ReadoutsShowSpeedRevsAndGear) {
    struct Case {
        float speed;
        int direction;
        bool shifting;
        int gear;
        const char* speedText;
        const char* gearText;
    };
    // Direction -1 shows R and a shift in progress shows N, even in gear 2. Otherwise the label is
    // the gear index plus one, so index 3 shows 4. Speeds are rounded with halves going to even,
    // so 12.5 shows 12, and -0.2 shows 0 without a minus sign.
    const Case cases[] = {
        {-12.0f, -1, false, 0, "-12", "R"}, {42.4f, 1, true, 2, "42", "N"},
        {12.5f, 1, false, 0, "12", "1"},    {88.6f, 1, false, 3, "89", "4"},
        {-0.2f, 1, false, 0, "0", "1"},
    };
    VELK_CarController* car = Vehicle();
    for (const Case& c : cases) {
        // Drops the values held for the previous case before the new ones are set.
        hold->Clear();
        hold->Set(&VELK_CarController::speed, c.speed);
        hold->Set(&VELK_CarController::direction, c.direction);
        hold->Set(&VELK_CarController::shiftingNow, c.shifting);
        hold->Set(&VELK_CarController::currentGear, c.gear);
        hold->Set(&VELK_CarController::engineRPM, 2500.4f);
        Tick();
        EXPECT_EQ(ui->speedText->text, c.speedText) << c.speed;
        EXPECT_EQ(ui->gearText->text, c.gearText) << c.speed;
        EXPECT_EQ(ui->RPMText->text, "2500");
    }
    // The test does not assign this field; the UI found the player's car by itself.
    EXPECT_EQ(ui->carController.Get(), car);
}

TEST_F(UIManager, NeedleTurnsFromItsRestAngleReadOnce) {
    // A rest angle of -1 degree once passed for "not read yet" and was read again every frame.
    engine::Transform& needle = ui->speedometer.needle->transform();
    needle.SetLocalEulerAngles({0.0f, 0.0f, -1.0f});
    Vehicle();
    // The return to 0 in the middle matters: the needle must come back to its rest angle, which it
    // would miss if an already turned angle were taken as the new rest.
    for (float rpm : {1000.0f, 3000.0f, 0.0f, 6000.0f}) {
        hold->Set(&VELK_CarController::engineRPM, rpm);
        Tick();
        // The rest angle of -1 is the same as 359. At 3000 revs the needle turns back by 73.5
        // degrees, to 285.5.
        const float expected = 359.0f - 0.0245f * rpm;
        // Compares along the shorter arc, so -1 and 359 count as equal whichever form the
        // transform returns.
        EXPECT_NEAR(engine::DeltaAngle(needle.LocalEulerAngles().z, expected), 0.0f, 1e-3f) << rpm;
        EXPECT_FLOAT_EQ(ui->speedometer.input, rpm);
    }
}

TEST_F(UIManager, LampsShowEngagedAidsAndSwitchedLights) {
    Vehicle();
    stability->ABSEngaged = true;
    stability->ESPEngaged = false;
    lights->lowBeamHeadlights = true;
    Tick();
    // An unlit lamp is black at alpha 0.2, so it is dimmed and stays faintly visible.
    const engine::Color on{1, 1, 1, 1}, off{0, 0, 0, 0.2f};
    EXPECT_EQ(ui->ABS->color, on);
    EXPECT_EQ(ui->ESP->color, off);
    EXPECT_EQ(ui->headlights->color, on);
    EXPECT_EQ(ui->NOS->FillAmount(), 0.0f) << "no nitrous: an empty gauge";
}

TEST_F(UIManager, GearControlsFollowTheGearbox) {
    Vehicle();
    struct Case {
        VELK_TransmissionType type;
        bool shiftButtons, slider;
    };
    // Shift buttons belong to Manual and the slider to Automatic_DNRP; plain Automatic shows
    // neither. The type changes on one live gearbox, so the controls must follow it at the next
    // tick.
    for (const Case& c : {Case{VELK_TransmissionType::Manual, true, false},
                          Case{VELK_TransmissionType::Automatic, false, false},
                          Case{VELK_TransmissionType::Automatic_DNRP, false, true}}) {
        gearbox->transmissionType = c.type;
        Tick();
        EXPECT_EQ(ui->gearUp->ActiveSelf(), c.shiftButtons);
        EXPECT_EQ(ui->gearDown->ActiveSelf(), c.shiftButtons);
        EXPECT_EQ(ui->dnrp->ActiveSelf(), c.slider);
    }
}

TEST_F(UIManager, RecorderMarksFollowItsMode) {
    // SetUp leaves the two marks unset, so they are attached here before the first update that
    // needs them.
    ui->recording = Child(ui->object(), "REC");
    ui->replaying = Child(ui->object(), "REPLAY");
    VELK_Recorder* recorder = nullptr;
    MakeVehicle("Car", [&](SceneObject& root) {
        SceneObject* addons = Child(root, "OtherAddons");
        addons->AddComponent<VELK_OtherAddons>();
        recorder = Child(*addons, "Recorder")->AddComponent<VELK_Recorder>();
    });
    using Mode = VELK_Recorder::RecorderMode;
    const std::tuple<Mode, bool, bool> cases[] = {
        {Mode::Record, true, false}, {Mode::Play, false, true}, {Mode::Neutral, false, false}};
    for (const auto& [mode, recording, replaying] : cases) {
        recorder->mode = mode;
        // Called directly and not through a tick, so no frame runs between setting the mode and
        // reading the marks.
        ui->OnAfterFrame();
        EXPECT_EQ(ui->recording->ActiveSelf(), recording) << static_cast<int>(mode);
        EXPECT_EQ(ui->replaying->ActiveSelf(), replaying) << static_cast<int>(mode);
    }
}

TEST_F(UIManager, DashboardHidesWithoutPlayerOnlyWhenAsked) {
    Vehicle();
    hold->Set(&VELK_CarController::speed, 30.0f);
    Tick();
    // From here on there is no player. The first tick shows the default, a dashboard left standing
    // with its last speed, and the flag set below hides it at the next tick.
    scene->DeRegisterPlayer();
    Tick();
    EXPECT_TRUE(ui->dashboard->ActiveSelf()) << "frozen at its last values";
    EXPECT_EQ(ui->speedText->text, "30");

    scene->disableUIWhenNoPlayerVehicle = true;
    Tick();
    EXPECT_FALSE(ui->dashboard->ActiveSelf());
}

TEST_F(UIManager, OptionsButtonTogglesSettingsAndClosesCustomization) {
    // Fixes the starting point, settings closed and customization open, so the presses below have
    // known results.
    ui->settings->SetActive(false);
    ui->customization->SetActive(true);
    // The panels are read without a tick, so the press takes effect within the call.
    VELK_InputManager::Options();
    EXPECT_TRUE(ui->settings->ActiveSelf());
    // The second press closes the settings, and by then the customization panel is closed as well.
    VELK_InputManager::Options();
    EXPECT_FALSE(ui->settings->ActiveSelf());
    EXPECT_FALSE(ui->customization->ActiveSelf());
    VELK_InputManager::Options();
    EXPECT_TRUE(ui->settings->ActiveSelf());
}

}  // namespace
