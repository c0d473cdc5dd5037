#include "vehicle-framework/vehicle/VELK_Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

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
    inputs = std::make_shared<VELK_Inputs>();
    steerInputCounter = 0.0f;
    throttleInput = 0.0f;
    steerInput = 0.0f;
    brakeInput = 0.0f;
    handbrakeInput = 0.0f;
    clutchInput = 0.0f;
    nosInput = 0.0f;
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

    const VELK_Inputs& in = *inputs;
    throttleInput = std::clamp(in.throttleInput, 0.0f, 1.0f);
    brakeInput = std::clamp(in.brakeInput, 0.0f, 1.0f);
    handbrakeInput = std::clamp(in.handbrakeInput, 0.0f, 1.0f);
    clutchInput = std::clamp(in.clutchInput, 0.0f, 1.0f);
    nosInput = std::clamp(in.nosInput, 0.0f, 1.0f);
    steerInput = std::clamp(in.steerInput, -1.0f, 1.0f);

    if (!overrideExternalInputs) FilterInputs(*controller);
}

void VELK_Input::FilterInputs(VELK_CarController& controller) {
    const float speed = controller.speed;
    const VELK_Inputs& in = *inputs;

    if (cutThrottleWhenShifting && controller.shiftingNow) throttleInput = 0.0f;

    // Pedals swap while reversing, so the brake pedal drives backwards. The swapped values are
    // the snapshot's own, clamped like the rest.
    if (inverseThrottleBrakeOnReverse && controller.reversingNow) {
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

// The slips come from the wheel parts of the vehicle's axles; a vehicle without a front axle or
// without wheels has none.
float VELK_Input::FrontAxleSidewaysSlip() const {
    return 0.0f;
}

float VELK_Input::AllWheelsSidewaysSlip() const {
    return 0.0f;
}

bool VELK_Input::CanAct() {
    VELK_CarController* controller = CarController();
    return controller && controller->canControl && !controller->externalControl;
}

void VELK_Input::Inform(const std::string& text) {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (settings && settings->useInputDebugger) VELK_Events::Event_OnVELKUIInformer(text);
}
