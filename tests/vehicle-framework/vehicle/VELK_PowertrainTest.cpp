#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/ui/Text.h"
#include "tests/support/PowertrainFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/ui/VELK_UIManager.h"

namespace {

using testing_support::Powertrain;
using C = VELK_CarController;

class Powertrain_ : public testing_support::PowertrainFixture {};

TEST_F(Powertrain_, TorqueFlowsThroughTheBoundStagesToTheDrivenAxle) {
    Powertrain pt = MakePowertrain();
    pt.gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
    // 300 N·m at the curve's peak, clutch closed, first gear, final drive 3.73, equal wheels.
    FeedTorque(pt, 300.0f);
    Step(2);
    EXPECT_NEAR(pt.gearbox->producedTorqueAsNM, 1305.0f, 1e-2f);
    EXPECT_NEAR(pt.rear->producedMotorTorqueNM_Left, 2433.825f, 1e-2f);
    EXPECT_NEAR(pt.rear->producedMotorTorqueNM_Right, 2433.825f, 1e-2f);
    const VELK_Axle::WheelCommands commands = pt.rear->WheelCommandsForStep();
    ASSERT_TRUE(commands.motorTorqueLeft);
    EXPECT_NEAR(*commands.motorTorqueLeft, 2433.825f, 1e-2f);
    EXPECT_FALSE(pt.front->WheelCommandsForStep().motorTorqueLeft) << "the front is not driven";
}

TEST_F(Powertrain_, ACopiedVehicleDrivesItsOwnDrivetrain) {
    Powertrain pt = MakePowertrain();
    engine::SceneObject* copy = engine::Instantiate(pt.car->object());
    auto* car = copy->GetComponent<VELK_CarController>();
    ASSERT_NE(car, nullptr);
    VELK_Engine* engine = car->Engine();
    VELK_Clutch* clutch = car->Clutch();
    VELK_Gearbox* gearbox = car->Gearbox();
    VELK_Differential* differential = car->Differential();
    VELK_Axles* axles = car->AxleManager();
    ASSERT_TRUE(engine && clutch && gearbox && differential && axles);
    ASSERT_NE(engine, pt.engine);

    EXPECT_EQ(engine->outputEvent.Entries().at(0).target.Get(), clutch);
    EXPECT_EQ(clutch->outputEvent.Entries().at(0).target.Get(), gearbox);
    EXPECT_EQ(gearbox->outputEvent.Entries().at(0).target.Get(), differential);
    VELK_Axle* rear = differential->connectedAxle.Get();
    ASSERT_NE(rear, nullptr);
    EXPECT_NE(rear, pt.rear);
    ASSERT_EQ(axles->Axles().size(), 2u);
    EXPECT_EQ(axles->Axles()[1].Get(), rear);

    gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
    Powertrain copied{car, nullptr, engine, clutch, gearbox, differential, axles, nullptr, rear};
    FeedTorque(copied, 100.0f);
    Step(2);
    EXPECT_GT(rear->producedMotorTorqueNM_Left, 0.0f);
    EXPECT_EQ(pt.rear->producedMotorTorqueNM_Left, 0.0f) << "the original is idling";
}

// The mirror is how everything outside the powertrain reads it: the dashboard knows only the
// controller, and shows the gear the gearbox is in and the revs the engine makes.
TEST_F(Powertrain_, TheDashboardShowsTheGearAndRevsThePowertrainHas) {
    Powertrain pt = MakePowertrain();
    pt.gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
    FeedTorque(pt, 100.0f);
    VELK_SceneManager::Instance()->RegisterPlayer(pt.car);
    engine::SceneObject* canvas = engine::SceneObject::Create("Dashboard Canvas");
    auto* ui = canvas->AddComponent<VELK_UIManager>();
    ui->RPMText = Child(*canvas, "RPM")->AddComponent<engine::Text>();
    ui->gearText = Child(*canvas, "Gear")->AddComponent<engine::Text>();
    struct Case {
        int gear;
        bool reverse;
        float rpm;
        const char* gearText;
        const char* rpmText;
    };
    const Case cases[] = {{2, false, 3200.0f, "3", "3200"},
                          {0, true, 1500.0f, "R", "1500"},
                          {5, false, 6100.0f, "6", "6100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear << (c.reverse ? " reverse" : ""));
        pt.gearbox->OverrideGear(c.gear, c.reverse);
        pt.engine->engineRPM = c.rpm;
        Step(2);
        EXPECT_EQ(ui->gearText->text, c.gearText);
        EXPECT_EQ(ui->RPMText->text, c.rpmText);
    }
}

TEST_F(Powertrain_, VehicleInputsComeFromThePowertrainAndTheAxlesByRole) {
    Powertrain pt = MakePowertrain();
    Step();  // the differential powers the rear axle
    // Written after the axles' own frame, read by the controller's next one.
    pt.front->throttleInput = 0.2f;
    pt.rear->throttleInput = 0.6f;
    pt.front->brakeInput = 0.2f;
    pt.rear->brakeInput = 0.6f;
    pt.front->steerInput = -0.5f;
    pt.rear->steerInput = 0.9f;
    pt.front->handbrakeInput = 0.1f;
    pt.rear->handbrakeInput = 0.7f;
    pt.engine->fuelInput = 0.35f;
    pt.clutch->clutchInput = 0.25f;
    pt.gearbox->gearInput = 1.0f;
    FrameOnly();
    const C& car = *pt.car;
    EXPECT_FLOAT_EQ(car.throttleInput_V, 0.6f) << "powered: rear";
    EXPECT_FLOAT_EQ(car.brakeInput_V, 0.4f) << "braked: both";
    EXPECT_FLOAT_EQ(car.steerInput_V, -0.5f) << "steered: front";
    EXPECT_FLOAT_EQ(car.handbrakeInput_V, 0.7f) << "handbraked: rear";
    EXPECT_FLOAT_EQ(car.fuelInput_V, 0.35f);
    EXPECT_FLOAT_EQ(car.clutchInput_V, 0.25f);
    EXPECT_FLOAT_EQ(car.gearInput_V, 1.0f);
}

// Settings that may be authored as 0 divide nowhere into NaN or infinity.
TEST_F(Powertrain_, ZeroSettingsKeepEveryOutputFinite) {
    struct Case {
        const char* what;
        std::function<void(Powertrain&)> apply;
        float suspensionDistance = 0.4f;
    };
    const Case cases[] = {
        {"no turbo pressure",
         [](Powertrain& pt) {
             pt.engine->turboCharged = true;
             pt.engine->maxTurboChargePsi = 0.0f;
             pt.engine->engineRPM = 6000.0f;
         }},
        {"idle speed 0 at 0 rpm",
         [](Powertrain& pt) {
             pt.engine->minEngineRPM = 0.0f;
             pt.engine->engineRPM = pt.engine->wantedEngineRPMRaw = 0.0f;
         }},
        {"maximum speed 0",
         [](Powertrain& pt) {
             pt.engine->turboCharged = true;
             pt.engine->maxEngineRPM = 0.0f;
             pt.engine->engineRPM = pt.engine->wantedEngineRPMRaw = 0.0f;
         }},
        {"zero gear ratios",
         [](Powertrain& pt) {
             pt.gearbox->gearRatios = {0.0f, 0.0f};
         }},
        {"zero final drive", [](Powertrain& pt) { pt.differential->finalDriveRatio = 0.0f; }},
        {"suspension without travel", [](Powertrain&) {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Powertrain pt = MakePowertrain();
        c.apply(pt);
        pt.car->throttleInput_P = 1.0f;
        pt.car->brakeInput_P = 0.5f;
        pt.car->steerInput_P = 1.0f;
        std::vector<float> outputs;
        for (int step = 0; step < 30; ++step) {
            Step();
            const VELK_Engine& e = *pt.engine;
            const C& car = *pt.car;
            outputs.insert(outputs.end(), {e.engineRPM,
                                           e.wantedEngineRPMRaw,
                                           e.engineVelocity,
                                           e.idleInput,
                                           e.fuelInput,
                                           e.turboChargePsi,
                                           e.producedTorqueAsNM,
                                           pt.clutch->clutchInput,
                                           pt.clutch->producedTorqueAsNM,
                                           pt.gearbox->producedTorqueAsNM,
                                           pt.differential->producedTorqueAsNM,
                                           pt.differential->outputLeft,
                                           pt.differential->outputRight,
                                           pt.rear->producedMotorTorqueNM_Left,
                                           pt.front->steerAngle,
                                           car.engineRPM,
                                           car.maximumSpeed,
                                           car.targetWheelSpeedForCurrentGear,
                                           car.tractionWheelRPM2EngineRPM,
                                           car.wheelRPM2Speed});
            for (float speed : pt.gearbox->GearRPMs()) outputs.push_back(speed);
            for (float speed : pt.gearbox->targetSpeeds) outputs.push_back(speed);
        }
        outputs.push_back(VELK_Axle::WheelTravel(true, -0.5f, 0.3f, c.suspensionDistance));
        const auto bad =
            std::find_if(outputs.begin(), outputs.end(), [](float v) { return !std::isfinite(v); });
        EXPECT_TRUE(bad == outputs.end())
            << "output " << (bad - outputs.begin()) << " is " << (bad == outputs.end() ? 0 : *bad);
    }
}

// One frame of NaN throttle must not leave the engine's speed NaN for good, and the parts'
// overrides read a non-finite value as 0, each part warning once.
TEST_F(Powertrain_, NonFiniteValuesNeverStayInThePowertrain) {
    const float nan = std::nanf("");
    Powertrain pt = MakePowertrain();
    pt.car->throttleInput_P = nan;
    Step();
    pt.car->throttleInput_P = 1.0f;
    Step(20);
    EXPECT_TRUE(std::isfinite(pt.engine->engineRPM));
    EXPECT_TRUE(std::isfinite(pt.engine->producedTorqueAsNM));
    EXPECT_GT(pt.engine->fuelInput, 0.0f);

    pt.engine->OverrideRPM(nan);
    EXPECT_EQ(pt.engine->engineRPM, 0.0f);
    pt.engine->OverrideRPM(-engine::Infinity);
    EXPECT_EQ(pt.engine->engineRPM, 0.0f);
    pt.clutch->OverrideInput(nan);
    EXPECT_EQ(pt.clutch->clutchInput, 0.0f);
    pt.differential->OverrideDifferential(engine::Infinity, 50.0f);
    EXPECT_EQ(pt.differential->outputLeft, 0.0f);
    EXPECT_EQ(pt.differential->producedTorqueAsNM, 50.0f);
    EXPECT_EQ(log.CountContaining("non-finite"), 3) << "one warning per part";
    EXPECT_EQ(log.CountContaining(": non-finite OverrideRPM's targetRPM (nan) is treated as 0."),
              1);
}

}  // namespace
