#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

namespace {

using TransmissionType = VELK_Gearbox::TransmissionType;
using Selector = VELK_Gearbox::SemiAutomaticDNRPGear;

const char* Name(TransmissionType type) {
    switch (type) {
        case TransmissionType::Manual:
            return "Manual";
        case TransmissionType::Automatic:
            return "Automatic";
        case TransmissionType::Automatic_DNRP:
            return "Automatic_DNRP";
    }
    return "Manual";
}

const char* Name(Selector selector) {
    switch (selector) {
        case Selector::D:
            return "D";
        case Selector::N:
            return "N";
        case Selector::R:
            return "R";
        case Selector::P:
            return "P";
    }
    return "D";
}

}  // namespace

void VELK_Input::OverrideInputs(std::shared_ptr<VELK_Inputs> overridedInputs) {
    inputs = std::move(overridedInputs);
    overridePlayerInputs = true;
}

void VELK_Input::DisableOverrideInputs() {
    overridePlayerInputs = false;
}

VELK_InputManager* VELK_Input::VELKInputManager() {
    if (!_VELKInputManager) _VELKInputManager = VELK_InputManager::Instance();
    return _VELKInputManager.Get();
}

void VELK_Input::ResetInputs() {
    static_cast<VELK_InputRunState&>(*this) = {};
}

float VELK_Input::CounterSteer(float steer, float counter) {
    return steer + counter * (1.0f - std::fabs(steer));
}

float VELK_Input::LimitSteering(float steer, float meanSidewaysSlip) {
    const float limit = std::clamp(1.0f - std::fabs(meanSidewaysSlip), -1.0f, 1.0f);
    if (limit > 0.0f) return std::clamp(steer, -limit, limit);
    const float sign = meanSidewaysSlip < 0.0f ? -1.0f : 1.0f;
    return -sign * limit;
}

void VELK_Input::OnEnable() {
    VELK_Component::OnEnable();
    if (VELK_CarController* controller = CarController()) {
        oldCanControl = controller->canControl;
        oldExternalControl = controller->externalControl;
    }
    SubscribeButtons();
}

void VELK_Input::OnDisable() {
    VELK_Component::OnDisable();
    buttonHandlers_.list.clear();
}

void VELK_Input::OnFrame() {
    VELK_CarController* controller = CarController();
    if (!controller) return;

    // Taking control away or giving it back starts from a zero snapshot.
    if (controller->canControl != oldCanControl ||
        controller->externalControl != oldExternalControl)
        inputs = std::make_shared<VELK_Inputs>();
    oldCanControl = controller->canControl;
    oldExternalControl = controller->externalControl;

    if (!overridePlayerInputs && controller->canControl && !controller->externalControl) {
        VELK_InputManager* manager = VELKInputManager();
        // The very object the manager refills, not a copy.
        if (manager && manager->inputs) inputs = manager->inputs;
    }
    if (!inputs) inputs = std::make_shared<VELK_Inputs>();

    // A non-finite value from either source reads as 0, with one warning per source.
    const VELK_Inputs in = overridePlayerInputs
                               ? overrideGuard_.Filter(*inputs, *this, "the overridden inputs")
                               : snapshotGuard_.Filter(*inputs, *this, "the player inputs");
    throttleInput = std::clamp(in.throttleInput, 0.0f, 1.0f);
    brakeInput = std::clamp(in.brakeInput, 0.0f, 1.0f);
    handbrakeInput = std::clamp(in.handbrakeInput, 0.0f, 1.0f);
    clutchInput = std::clamp(in.clutchInput, 0.0f, 1.0f);
    nosInput = std::clamp(in.nosInput, 0.0f, 1.0f);
    steerInput = std::clamp(in.steerInput, -1.0f, 1.0f);

    if (!overrideExternalInputs) FilterInputs(*controller, in);
}

void VELK_Input::FilterInputs(VELK_CarController& controller, const VELK_Inputs& in) {
    const float speed = controller.speed;
    VELK_Gearbox* gearbox = controller.Gearbox();

    AutomaticReverse(controller, in);

    if (cutThrottleWhenShifting && controller.shiftingNow) throttleInput = 0.0f;

    // Pedals swap while reversing, so the brake pedal drives backwards. The swapped values are
    // the snapshot's own, clamped like the rest.
    if (inverseThrottleBrakeOnReverse && controller.reversingNow &&
        (!gearbox || gearbox->transmissionType == TransmissionType::Automatic)) {
        throttleInput = std::clamp(in.brakeInput, 0.0f, 1.0f);
        brakeInput = std::clamp(in.throttleInput, 0.0f, 1.0f);
    }

    if (counterSteering) {
        steerInputCounter = std::clamp(FrontAxleSidewaysSlip() * counterSteerFactor, -1.0f, 1.0f);
        steerInput = CounterSteer(steerInput, steerInputCounter);
    }

    if (steeringLimiter) {
        // At walking pace slips mean nothing, and the curve is left out too.
        if (std::fabs(speed) < 5.0f) return;
        steerInput = LimitSteering(steerInput, AllWheelsSidewaysSlip());
    }

    // No clamp after the curve: a preset's curve may rise above 1.
    if (steeringCurve) steerInput *= steeringCurve->Evaluate(std::fabs(speed));
}

// With an automatic gearbox, holding the brake at a standstill engages reverse, and letting go
// of it while barely moving forward or backward goes back to first gear.
void VELK_Input::AutomaticReverse(VELK_CarController& controller, const VELK_Inputs& in) {
    VELK_Gearbox* gearbox = controller.Gearbox();
    if (!gearbox || gearbox->transmissionType != TransmissionType::Automatic || !autoReverse)
        return;
    const float speed = controller.speed;
    if (speed <= 1.0f && in.brakeInput >= 0.75f) {
        if (!controller.reversingNow) gearbox->ShiftReverse();
    } else if (speed >= -1.0f && controller.reversingNow) {
        gearbox->ShiftToGear(0);
    }
}

// Read from the wheel parts of the front axle and of every axle. Until vehicles carry wheel parts
// there is no slip to read, which is also the value for a vehicle without them.
// The mean sideways slip of the front axle's wheels; 0 without a front axle.
float VELK_Input::FrontAxleSidewaysSlip() {
    VELK_CarController* car = CarController();
    VELK_Axle* front = car ? car->FrontAxle() : nullptr;
    if (!front) return 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (const VELK_WheelCollider* wheel :
         {front->leftWheelCollider.Get(), front->rightWheelCollider.Get()}) {
        if (!wheel) continue;
        sum += wheel->wheelSlipAmountSideways;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// The mean sideways slip over every wheel of the vehicle; 0 without wheels.
float VELK_Input::AllWheelsSidewaysSlip() {
    VELK_CarController* car = CarController();
    if (!car) return 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (const engine::Ref<VELK_WheelCollider>& wheel : car->AllWheelColliders()) {
        if (!wheel) continue;
        sum += wheel->wheelSlipAmountSideways;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

VELK_CarController* VELK_Input::ControlledVehicle() {
    VELK_CarController* controller = CarController();
    if (!controller || !controller->canControl || controller->externalControl) return nullptr;
    return controller;
}

VELK_Engine* VELK_Input::ControlledEngine() {
    VELK_CarController* controller = ControlledVehicle();
    return controller ? controller->Engine() : nullptr;
}

VELK_Gearbox* VELK_Input::ControlledGearbox() {
    VELK_CarController* controller = ControlledVehicle();
    return controller ? controller->Gearbox() : nullptr;
}

void VELK_Input::SubscribeButtons() {
    using M = VELK_InputManager;
    std::vector<engine::Subscription>& list = buttonHandlers_.list;
    list.clear();
    list.push_back(M::OnStartEngine.Subscribe([this] { StartEngine(); }));
    list.push_back(M::OnStopEngine.Subscribe([this] { StopEngine(); }));
    list.push_back(M::OnGearShiftedUp.Subscribe([this] { GearShiftedUp(); }));
    list.push_back(M::OnGearShiftedDown.Subscribe([this] { GearShiftedDown(); }));
    list.push_back(M::OnGearShiftedTo.Subscribe([this](int gear) { GearShiftedTo(gear); }));
    list.push_back(M::OnGearToggle.Subscribe([this](TransmissionType type) { GearToggle(type); }));
    list.push_back(
        M::OnAutomaticGear.Subscribe([this](Selector selector) { AutomaticGear(selector); }));
    list.push_back(M::OnPressedLowBeamLights.Subscribe(
        [this] { ToggleLight(&VELK_Lights::lowBeamHeadlights, "Switched Low Beam Lights To "); }));
    list.push_back(M::OnPressedHighBeamLights.Subscribe([this] {
        ToggleLight(&VELK_Lights::highBeamHeadlights, "Switched High Beam Lights To ");
    }));
    list.push_back(M::OnPressedLeftIndicatorLights.Subscribe(
        [this] { ToggleIndicator(&VELK_Lights::indicatorsLeft, "Switched Left Indicators To "); }));
    list.push_back(M::OnPressedRightIndicatorLights.Subscribe([this] {
        ToggleIndicator(&VELK_Lights::indicatorsRight, "Switched Right Indicators To ");
    }));
    list.push_back(M::OnPressedIndicatorLights.Subscribe(
        [this] { ToggleIndicator(&VELK_Lights::indicatorsAll, "Switched All Indicators To "); }));
    list.push_back(M::OnSteeringHelper.Subscribe(
        [this] { ToggleAid(&VELK_Stability::steeringHelper, "Switched Steering Helper To "); }));
    list.push_back(M::OnTractionHelper.Subscribe(
        [this] { ToggleAid(&VELK_Stability::tractionHelper, "Switched Traction Helper To "); }));
    list.push_back(M::OnAngularDragHelper.Subscribe([this] {
        ToggleAid(&VELK_Stability::angularDragHelper, "Switched Angular Drag Helper To ");
    }));
    list.push_back(
        M::OnABS.Subscribe([this] { ToggleAid(&VELK_Stability::ABS, "Switched ABS To "); }));
    list.push_back(
        M::OnESP.Subscribe([this] { ToggleAid(&VELK_Stability::ESP, "Switched ESP To "); }));
    list.push_back(
        M::OnTCS.Subscribe([this] { ToggleAid(&VELK_Stability::TCS, "Switched TCS To "); }));
    list.push_back(M::OnTrailerDetach.Subscribe([this] { TrailerDetach(); }));
}

void VELK_Input::TrailerDetach() {
    VELK_CarController* controller = ControlledVehicle();
    VELK_OtherAddons* addons = controller ? controller->OtherAddonsManager() : nullptr;
    VELK_TrailerAttacher* attacher = addons ? addons->TrailAttacher() : nullptr;
    VELK_TruckTrailer* trailer = attacher ? attacher->attachedTrailer.Get() : nullptr;
    if (!trailer) return;
    trailer->DetachTrailer();
    Inform("Trailer Detached");
}

// The start button also kills a running engine.
void VELK_Input::StartEngine() {
    VELK_Engine* enginePart = ControlledEngine();
    if (!enginePart) return;
    if (enginePart->engineRunning) {
        Inform("Killing Engine");
        enginePart->StopEngine();
    } else {
        Inform("Starting Engine");
        enginePart->StartEngine();
    }
}

void VELK_Input::StopEngine() {
    VELK_Engine* enginePart = ControlledEngine();
    if (!enginePart) return;
    enginePart->StopEngine();
    Inform("Stopped Engine");
}

// The gear texts go out even when the gearbox refuses the shift.
void VELK_Input::GearShiftedUp() {
    VELK_Gearbox* gearbox = ControlledGearbox();
    if (!gearbox) return;
    gearbox->ShiftUp();
    Inform("Shifted Up");
}

void VELK_Input::GearShiftedDown() {
    VELK_Gearbox* gearbox = ControlledGearbox();
    if (!gearbox) return;
    gearbox->ShiftDown();
    Inform("Shifted Down");
}

void VELK_Input::GearShiftedTo(int gear) {
    VELK_Gearbox* gearbox = ControlledGearbox();
    if (!gearbox) return;
    gearbox->ShiftToGear(gear);
    Inform("Shifted To: " + std::to_string(gear));
}

void VELK_Input::GearToggle(TransmissionType transmissionType) {
    VELK_Gearbox* gearbox = ControlledGearbox();
    if (!gearbox) return;
    gearbox->transmissionType = transmissionType;
    Inform(std::string("Automatic Gearbox = ") + Name(transmissionType));
}

void VELK_Input::AutomaticGear(Selector semiAutomaticDNRPGear) {
    VELK_Gearbox* gearbox = ControlledGearbox();
    if (!gearbox) return;
    gearbox->transmissionType = TransmissionType::Automatic_DNRP;
    gearbox->automaticGearSelector = semiAutomaticDNRPGear;
    Inform(std::string("Automatic Gearbox = ") + Name(semiAutomaticDNRPGear));
}

void VELK_Input::ToggleLight(bool VELK_Lights::*light, const char* text) {
    VELK_CarController* controller = ControlledVehicle();
    VELK_Lights* lights = controller ? controller->Lights() : nullptr;
    if (!lights) return;
    bool& flag = lights->*light;
    flag = !flag;
    Inform(text + std::string(flag ? "True" : "False"));
}

void VELK_Input::ToggleIndicator(bool VELK_Lights::*indicator, const char* text) {
    VELK_CarController* controller = ControlledVehicle();
    VELK_Lights* lights = controller ? controller->Lights() : nullptr;
    if (!lights) return;
    const bool on = !(lights->*indicator);
    lights->indicatorsLeft = false;
    lights->indicatorsRight = false;
    lights->indicatorsAll = false;
    lights->*indicator = on;
    Inform(text + std::string(on ? "True" : "False"));
}

void VELK_Input::ToggleAid(bool VELK_Stability::*aid, const char* text) {
    VELK_CarController* controller = ControlledVehicle();
    VELK_Stability* stability = controller ? controller->Stability() : nullptr;
    if (!stability) return;
    bool& flag = stability->*aid;
    flag = !flag;
    Inform(text + std::string(flag ? "True" : "False"));
}

void VELK_Input::Inform(const std::string& text) {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (settings && settings->useInputDebugger) VELK_Events::Event_OnVELKUIInformer(text);
}

void VELK_Input::RegisterPart(VELK_CarController& carController) {
    carController._inputs = this;
}

void VELK_Input::ResetPart() {
    ResetInputs();
}
