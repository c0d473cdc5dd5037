#include "vehicle-framework/customization/VELK_UI_OverrideVehicleExample.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"

void VELK_UI_OverrideVehicleExample::DeclareMethods(engine::MethodTable& table) {
    table.Add("EnableOverride", &VELK_UI_OverrideVehicleExample::EnableOverride);
    table.Add("DisableOverride", &VELK_UI_OverrideVehicleExample::DisableOverride);
}

void VELK_UI_OverrideVehicleExample::OnFrame() {
    auto read = [](const engine::Ref<engine::Slider>& slider, float& into) {
        if (slider) into = slider->Value();
    };
    read(throttle, newInputs->throttleInput);
    read(brake, newInputs->brakeInput);
    read(steering, newInputs->steerInput);
    read(handbrake, newInputs->handbrakeInput);
    read(nos, newInputs->nosInput);

    if (takePlayerVehicle) targetVehicle = VELK_SceneManager::Instance()->activePlayerVehicle;
    VELK_CarController* target = targetVehicle.Get();
    VELK_Input* input = target ? target->Inputs() : nullptr;
    if (input && overrideNow) input->OverrideInputs(newInputs);
    if (!statusText) return;
    if (!input)
        statusText->text = "Status: Disabled";
    else
        statusText->text = input->overridePlayerInputs ? "Status: Enabled" : "Status: False";
}

void VELK_UI_OverrideVehicleExample::EnableOverride() {
    overrideNow = true;
    if (VELK_CarController* target = targetVehicle.Get())
        if (VELK_Input* input = target->Inputs()) input->OverrideInputs(newInputs);
}

void VELK_UI_OverrideVehicleExample::DisableOverride() {
    overrideNow = false;
    if (VELK_CarController* target = targetVehicle.Get())
        if (VELK_Input* input = target->Inputs()) input->DisableOverrideInputs();
}
