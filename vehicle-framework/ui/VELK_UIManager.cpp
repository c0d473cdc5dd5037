#include "vehicle-framework/ui/VELK_UIManager.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/ui/VELK_UIText.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

namespace {

const engine::Color kLampOn{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kLampOff{0.0f, 0.0f, 0.0f, 0.2f};

void Lamp(engine::Image* image, bool on) {
    if (image) image->color = on ? kLampOn : kLampOff;
}

void SetActiveIfChanged(engine::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

void VELK_UIManager::SpeedOMeter::Operate(float value) {
    engine::SceneObject* needleObject = needle.Get();
    if (!needleObject) return;
    engine::Transform& t = needleObject->transform();
    engine::Vector3 euler = t.LocalEulerAngles();
    const int axis = static_cast<int>(turnAxis);
    if (!defRotationCaptured) {
        defRotation = euler[axis];
        defRotationCaptured = true;
    }
    currentRotation = defRotation + multiplierRotation * value;
    input = value;
    euler[axis] = currentRotation;
    t.SetLocalEulerAngles(euler);
}

VELK_UIManager* VELK_UIManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<VELK_UIManager>();
    return instance.Get();
}

void VELK_UIManager::OnCreate() {
    const std::shared_ptr<VELK_Settings>& s = VELKSettings();
    if (oldEventReceiver && newEventReceiver && s) {
        newEventReceiver->SetActive(s->useNewInputSystem);
        oldEventReceiver->SetActive(!s->useNewInputSystem);
    }
    if (spawnVehicles) {
        spawnVehicles->SetActive(false);
        if (spawnPrototypeVehicles) spawnPrototypeVehicles->SetActive(true);
    }
}

void VELK_UIManager::OnEnable() {
    VELK_Events::Event_OnVELKUISpawned(this);
    onOptions_ = VELK_InputManager::OnOptions.Subscribe([this] { VELK_InputManager_OnOptions(); });
}

void VELK_UIManager::OnDisable() {
    VELK_Events::Event_OnVELKUIDestroyed(this);
    onOptions_.Reset();
}

void VELK_UIManager::VELK_InputManager_OnOptions() {
    if (!settings) return;
    settings->SetActive(!settings->ActiveSelf());
    if (!settings->ActiveSelf() && customization) customization->SetActive(false);
}

void VELK_UIManager::OnAfterFrame() {
    VELK_SceneManager* sceneManager = VELK_SceneManager::Instance();
    carController = sceneManager->activePlayerVehicle;
    VELK_CarController* vehicle = carController.Get();
    const std::shared_ptr<VELK_Settings>& s = VELKSettings();
    const bool mobile = s && s->mobileControllerEnabled;

    if (sceneManager->disableUIWhenNoPlayerVehicle) {
        if (mobile) SetActiveIfChanged(mobileControllers.Get(), vehicle != nullptr);
        SetActiveIfChanged(dashboard.Get(), vehicle != nullptr);
    }
    if (rebindInputsButton) rebindInputsButton->interactable = !mobile;
    if (!vehicle) return;

    speedometer.Operate(vehicle->engineRPM);

    if (VELK_Stability* stability = vehicle->Stability()) {
        Lamp(ESP.Get(), stability->ESPEngaged);
        Lamp(ABS.Get(), stability->ABSEngaged);
        Lamp(TCS.Get(), stability->TCSEngaged);
    }
    if (VELK_Lights* lights = vehicle->Lights()) {
        Lamp(headlights.Get(), lights->lowBeamHeadlights);
        Lamp(left.Get(), lights->indicatorsLeft);
        Lamp(right.Get(), lights->indicatorsRight);
    }

    VELK_OtherAddons* addons = vehicle->OtherAddonsManager();
    if (NOS) {
        VELK_Nos* nos = addons ? addons->Nos() : nullptr;
        NOS->SetFillAmount(nos ? nos->amount : 0.0f);
    }
    if (gas) {
        VELK_FuelTank* tank = addons ? addons->FuelTank() : nullptr;
        gas->SetFillAmount(tank ? tank->fuelTankFillAmount : 0.0f);
    }

    if (speedText) speedText->text = VELK_UIText::F0(vehicle->speed);
    if (RPMText) RPMText->text = VELK_UIText::F0(vehicle->engineRPM);
    if (gearText) gearText->text = VELK_UIText::Gear(*vehicle);

    if (VELK_Recorder* recorder = addons ? addons->Recorder() : nullptr) {
        using Mode = VELK_Recorder::RecorderMode;
        SetActiveIfChanged(recording.Get(), recorder->mode == Mode::Record);
        SetActiveIfChanged(replaying.Get(), recorder->mode == Mode::Play);
    }

    VELK_Gearbox* gearbox = vehicle->Gearbox();
    const bool manual = gearbox && gearbox->transmissionType == VELK_TransmissionType::Manual;
    const bool semi = gearbox && gearbox->transmissionType == VELK_TransmissionType::Automatic_DNRP;
    SetActiveIfChanged(gearUp.Get(), manual);
    SetActiveIfChanged(gearDown.Get(), manual);
    SetActiveIfChanged(dnrp.Get(), semi);
}
