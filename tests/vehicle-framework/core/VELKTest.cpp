/*
 * Exercises the VELK calls that spawn, register, control and move a vehicle, then reads the
 * outcome back from the controller, the scene manager, the settings and the log. Vehicles are
 * built in code, through a template or MakeVehicle, so a test can choose which parts exist. The
 * scene manager's activePlayerVehicle is the state most of these calls meet at: it changes by
 * explicit registration and, while registerLastVehicleAsPlayer is on, by a new vehicle announcing
 * itself. Tests that must prove the explicit route clear that flag before they create a vehicle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;

class ControlFunctions : public testing_support::VehicleFixture {
protected:
    // The template holds a build function, not a finished object, so `active` is captured by
    // value: the function runs during a later spawn, after this call has returned.
    std::shared_ptr<engine::Template> CarTemplate(bool active) {
        return std::make_shared<engine::Template>(
            engine::Template{"Car", [active] {
                                 SceneObject* root = SceneObject::Create("Car");
                                 root->AddComponent<VELK_CarController>();
                                 root->SetActive(active);
                                 return root;
                             }});
    }
};

// Registration is not asked for here (the first of the three flags is false), yet the car ends up
// as the player, because its own announcement registers it. Control is also refused, and the
// announcement must not turn it back on.
TEST_F(ControlFunctions, SpawnedVehicleBecomesThePlayerThroughItsAnnouncement) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    // The inactive pass shows that spawning switches the root on. The car from the first pass is
    // still registered by then, so the second pass also shows that a newer vehicle takes over the
    // player slot.
    for (bool activeTemplate : {true, false}) {
        SCOPED_TRACE(activeTemplate ? "active template" : "inactive template");
        const Vector3 at(3, 0, 7);
        VELK_CarController* car = VELK::SpawnObrel(
            CarTemplate(activeTemplate), at, engine::Euler(Vector3(0, 90, 0)), false, false, false);
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->object().ActiveSelf());
        EXPECT_TRUE(car->IsActiveAndEnabled());
        EXPECT_EQ(car->transform().Position(), at);
        EXPECT_FALSE(car->canControl);
        EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    }
    // Without a template the result is null, even with all three flags set, so callers have to
    // check the returned pointer.
    EXPECT_EQ(VELK::SpawnObrel(nullptr, Vector3(0), engine::IdentityRotation(), true, true, true),
              nullptr);
}

// Runs all four pairings of the template's engine state and the requested one. With a template
// that is running and a request of false, engineRunning must read false right after the spawn; no
// Tick comes between, so a switch delayed to a later frame would fail.
TEST_F(ControlFunctions, SpawnAlwaysAppliesTheEngineSwitchAtOnce) {
    for (bool templateRunning : {true, false}) {
        for (bool isEngineRunning : {true, false}) {
            SCOPED_TRACE(testing::Message() << "template running " << templateRunning
                                            << ", asked running " << isEngineRunning);
            auto prefab = std::make_shared<engine::Template>(engine::Template{
                "Car", [templateRunning] {
                    SceneObject* root = SceneObject::Create("Car");
                    root->AddComponent<VELK_CarController>();
                    SceneObject* part = SceneObject::Create("Engine");
                    part->transform().SetParent(&root->transform(), false);
                    // Set on the part inside the template, so in the two mixed pairings the spawn
                    // has an opposite value to overwrite.
                    part->AddComponent<VELK_Engine>()->engineRunning = templateRunning;
                    return root;
                }});
            VELK_CarController* car = VELK::SpawnObrel(
                prefab, Vector3(0), engine::IdentityRotation(), false, true, isEngineRunning);
            ASSERT_NE(car, nullptr);
            ASSERT_NE(car->Engine(), nullptr);
            EXPECT_EQ(car->Engine()->engineRunning, isEngineRunning);
            // The engine must be fully on or off, with no start sequence still pending.
            EXPECT_FALSE(car->Engine()->engineStarting);
        }
    }
}

TEST_F(ControlFunctions, EngineSwitchAndRegistrationWithAnEngineState) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    // With the announcement rule off, the vehicles made below do not become the player by
    // themselves, so each change of activePlayerVehicle comes from a register call.
    manager->registerLastVehicleAsPlayer = false;
    VELK_Engine* enginePart = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        enginePart = Child(root, "Engine")->AddComponent<VELK_Engine>();
    });
    VELK::SetEngine(car, false);
    EXPECT_FALSE(enginePart->engineRunning);
    VELK::SetEngine(car, true);
    EXPECT_TRUE(enginePart->engineRunning);
    // A null vehicle is accepted and does nothing; the error count at the end of the test covers
    // this call too.
    VELK::SetEngine(nullptr, false);

    // The second argument sets control and the third the engine. The engine was left running
    // above, so finding it stopped proves that the third argument is applied and not just ignored
    // when false.
    VELK::RegisterPlayerVehicle(car, false, false);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(enginePart->engineRunning);
    VELK::RegisterPlayerVehicle(car, true, true);
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(enginePart->engineRunning);

    // A vehicle without an engine is still registered.
    VELK_CarController* bare = MakeVehicle("Bare");
    // The engine is asked to run although the vehicle has none. That request is dropped, while the
    // player slot and canControl are still written.
    manager->RegisterPlayer(bare, false, true);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), bare);
    EXPECT_FALSE(bare->canControl);
    // Null does not clear the slot: the previous player stays. Emptying it takes
    // DeRegisterPlayerVehicle.
    VELK::RegisterPlayerVehicle(nullptr, true, true);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), bare);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ControlFunctions, ExplicitRegistrationWorksWithoutTheAnnouncementRule) {
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    // Turned off before the spawn, so only the spawn's own register flag can make this car the
    // player.
    manager->registerLastVehicleAsPlayer = false;
    VELK_CarController* car = VELK::SpawnObrel(CarTemplate(true), Vector3(0),
                                               engine::IdentityRotation(), true, true, false);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    EXPECT_TRUE(car->canControl);

    VELK::DeRegisterPlayerVehicle();
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr);
    // This overload takes no engine argument; it fills the slot that was just emptied and leaves
    // the car controllable.
    VELK::RegisterPlayerVehicle(car, true);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    EXPECT_TRUE(car->canControl);
}

TEST_F(ControlFunctions, ControlFlagsAreWrittenAndAMissingVehicleIsIgnored) {
    VELK_CarController* car = MakeVehicle();
    VELK::SetControl(car, false);
    EXPECT_FALSE(car->canControl);
    VELK::SetExternalControl(car, true);
    EXPECT_TRUE(car->canControl) << "external control writes canControl";
    EXPECT_FALSE(car->externalControl);

    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    // A player is set on purpose, so that a call given null would have a vehicle to fall back on.
    // None may do so: the car has to stay registered and at the origin.
    manager->activePlayerVehicle = car;
    VELK::SetControl(nullptr, false);
    VELK::SetExternalControl(nullptr, false);
    VELK::RegisterPlayerVehicle(nullptr);
    VELK::RegisterPlayerVehicle(nullptr, false);
    // An explicit null differs from leaving the vehicle out: the overload without a vehicle moves
    // the player, this one moves nothing.
    VELK::Transport(nullptr, Vector3(1), engine::IdentityRotation());
    VELK::Transport(nullptr, Vector3(1), engine::IdentityRotation(), true);
    EXPECT_EQ(manager->activePlayerVehicle.Get(), car);
    EXPECT_EQ(car->transform().Position(), Vector3(0));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ControlFunctions, SetBehaviorTurnsTheOverrideOnAndTellsTheVehiclesOnce) {
    auto settings = VELK_Settings::Instance();
    // Cleared first, so that reading true afterwards can only be the work of SetBehavior.
    settings->overrideBehavior = false;
    int raised = 0;
    // The subscription has to stay alive in a named variable; once it is dropped the handler is no
    // longer called and the count would stay at 0.
    engine::Subscription sub = VELK_Events::OnBehaviorChanged.Subscribe([&] { ++raised; });
    VELK::SetBehavior(2);
    EXPECT_TRUE(settings->overrideBehavior);
    EXPECT_EQ(settings->behaviorSelectedIndex, 2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Behavior has been changed to 2"), 1);
}

TEST_F(ControlFunctions, SetBehaviorOutsideThePresetsIsLoggedAndHarmless) {
    // The vehicle must exist before the call, since it is the one that reacts to the change and
    // logs the warning.
    VELK_CarController* car = MakeVehicle();
    VELK::SetBehavior(42);
    EXPECT_EQ(log.Count(LogLevel::Info, "Behavior has been changed to 42"), 1);
    EXPECT_GE(log.CountLevel(LogLevel::Warning), 1) << "the vehicle found no preset to apply";
    // Runs three frames with index 42 still selected, so per-frame code that uses the preset is
    // covered as well as the call itself.
    Tick(3);
    EXPECT_TRUE(car->IsActiveAndEnabled());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ControlFunctions, SetMobileControllerNamesTheChoice) {
    VELK::SetMobileController(VELK_Settings::MobileController::Gyro);
    EXPECT_EQ(VELK_Settings::Instance()->mobileController, VELK_Settings::MobileController::Gyro);
    VELK::SetMobileController(VELK_Settings::MobileController::Joystick);
    EXPECT_EQ(log.Count(LogLevel::Info, "Mobile Controller has been changed to Gyro"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Mobile Controller has been changed to Joystick"), 1);
}

TEST_F(ControlFunctions, TransportMovesTheGivenOrThePlayerVehicle) {
    // Asked for before the car is made, because the first Transport below names no vehicle and
    // depends on the manager holding this car as the player.
    VELK_SceneManager::Instance();
    VELK_CarController* car = MakeVehicle();
    const engine::Quaternion turned = engine::Euler(Vector3(0, 180, 0));
    VELK::Transport(Vector3(10, 1, 0), turned);
    EXPECT_EQ(car->transform().Position(), Vector3(10, 1, 0));
    VELK::Transport(car, Vector3(0, 2, 5), engine::IdentityRotation());
    EXPECT_EQ(car->transform().Position(), Vector3(0, 2, 5));
    VELK::Transport(car, Vector3(4, 0, 0), turned, false);
    EXPECT_EQ(car->transform().Position(), Vector3(4, 0, 0));
    // Rotations are compared by the angle between them, with a small tolerance, because rounding
    // can keep the components from matching exactly.
    EXPECT_LT(engine::QuaternionAngle(car->transform().Rotation(), turned), 0.01f);

    VELK::DeRegisterPlayerVehicle();
    VELK::Transport(Vector3(99), turned);
    EXPECT_EQ(car->transform().Position(), Vector3(4, 0, 0)) << "no player vehicle: no move";
}

TEST_F(ControlFunctions, SetAutomaticGearSwitchesTheGearboxMode) {
    using Mode = VELK_Gearbox::TransmissionType;
    VELK_Gearbox* gearbox = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        gearbox = Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
    });
    struct Case {
        // Captureless lambdas convert to plain function pointers, which lets the bool overload and
        // the enum overload share one table. With the bool, false gives Manual and true gives
        // Automatic, not Automatic_DNRP; that mode is reached here by naming it.
        Mode before;
        void (*call)(VELK_CarController*);
        Mode after;
    };
    const Case cases[] = {
        {Mode::Automatic_DNRP, [](VELK_CarController* v) { VELK::SetAutomaticGear(v, false); },
         Mode::Manual},
        {Mode::Manual, [](VELK_CarController* v) { VELK::SetAutomaticGear(v, true); },
         Mode::Automatic},
        {Mode::Automatic,
         [](VELK_CarController* v) { VELK::SetAutomaticGear(v, Mode::Automatic_DNRP); },
         Mode::Automatic_DNRP},
    };
    for (const Case& c : cases) {
        // Each row sets its own starting mode, so no row depends on the one before it.
        gearbox->transmissionType = c.before;
        c.call(car);
        EXPECT_EQ(gearbox->transmissionType, c.after);
    }

    VELK_CarController* bare = MakeVehicle("Bare");
    VELK::SetAutomaticGear(bare, true);  // no gearbox: nothing
    VELK::SetAutomaticGear(nullptr, Mode::Manual);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
