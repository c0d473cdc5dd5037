#include "vehicle-framework/core/VELK_MobileInputs.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"

namespace {

void Show(engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

template <class T>
void Show(const engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) Show(&w->object(), shown);
}

}  // namespace

VELK_MobileInputs* VELK_MobileInputs::Instance() {
    if (!instance) instance = engine::FindObjectOfType<VELK_MobileInputs>();
    return instance.Get();
}

void VELK_MobileInputs::OnFrame() {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings) return;
    if (!settings->mobileControllerEnabled) {
        Show(mobileCanvas.Get(), false);
        return;
    }
    Show(mobileCanvas.Get(), true);
    UpdateNitrousButton();
    ShowWidgets(settings->mobileController);

    if (throttle) throttleInput = throttle->input;
    // Made afresh: a missing widget must not let the sum grow from one frame to the next.
    float steer = 0.0f;
    if (left && right) steer = right->input - left->input;
    if (steeringWheel) steer += steeringWheel->input;
    if (joystick) steer += joystick->inputHorizontal();
    if (brake) brakeInput = brake->input;
    if (ebrake) ebrakeInput = ebrake->input;
    if (nos) nosInput = nos->input;
    // The nitrous button opens the throttle too.
    throttleInput = (throttle ? throttle->input : 0.0f) + nosInput;

    if (settings->mobileController == VELK_Settings::MobileController::Gyro &&
        engine::Input::AccelerometerPresent())
        steer += engine::Input::Acceleration().x * settings->gyroSensitivity;

    throttleInput = std::clamp(throttleInput, 0.0f, 1.0f);
    brakeInput = std::clamp(brakeInput, 0.0f, 1.0f);
    ebrakeInput = std::clamp(ebrakeInput, 0.0f, 1.0f);
    nosInput = std::clamp(nosInput, 0.0f, 1.0f);
    steerInput = std::clamp(steer, -1.0f, 1.0f);
}

void VELK_MobileInputs::UpdateNitrousButton() {
    if (!nos) return;
    VELK_SceneManager* sceneManager = VELK_SceneManager::Instance();
    VELK_CarController* player = sceneManager ? sceneManager->activePlayerVehicle.Get() : nullptr;
    // With no player vehicle the button stays as it is.
    if (player) Show(nos, HasNitrous(*player));
}

// A vehicle uses nitrous through a nitrous part on its add-on holder.
bool VELK_MobileInputs::HasNitrous(VELK_CarController& vehicle) {
    return VELK_VehicleAccess::HasNitrous(vehicle);
}

void VELK_MobileInputs::ShowWidgets(VELK_Settings::MobileController mode) {
    using Mode = VELK_Settings::MobileController;
    Show(steeringWheel, mode == Mode::SteeringWheel);
    Show(joystick, mode == Mode::Joystick);
    Show(left, mode == Mode::TouchScreen);
    Show(right, mode == Mode::TouchScreen);
    if (mode == Mode::Gyro && engine::Input::AccelerometerPresent() &&
        !engine::Input::AccelerometerEnabled())
        engine::Input::SetAccelerometerEnabled(true);
}

void VELK_MobileInputs::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(mobileCanvas);
    map.Remap(throttle);
    map.Remap(brake);
    map.Remap(left);
    map.Remap(right);
    map.Remap(ebrake);
    map.Remap(nos);
    map.Remap(steeringWheel);
    map.Remap(joystick);
}
