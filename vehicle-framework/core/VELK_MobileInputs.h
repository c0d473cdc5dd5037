#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"
#include "vehicle-framework/core/VELK_UIController.h"
#include "vehicle-framework/core/VELK_UI_Joystick.h"
#include "vehicle-framework/core/VELK_UI_SteeringWheelController.h"

class VELK_CarController;

// The on-screen controls of a phone. Shows the widgets of the controller kind the settings
// choose and combines them into five values that the input manager copies while mobile controls
// are on. Combined values (throttle with nitrous, and steering) are made afresh every frame;
// values taken from a single widget keep their last value while that widget is missing.
class VELK_MobileInputs : public VELK_GenericComponent {
public:
    engine::Ref<engine::SceneObject> mobileCanvas;
    engine::Ref<VELK_UIController> throttle;
    engine::Ref<VELK_UIController> brake;
    engine::Ref<VELK_UIController> left;
    engine::Ref<VELK_UIController> right;
    engine::Ref<VELK_UIController> ebrake;
    engine::Ref<VELK_UIController> nos;
    engine::Ref<VELK_UI_SteeringWheelController> steeringWheel;
    engine::Ref<VELK_UI_Joystick> joystick;

    float throttleInput = 0.0f;
    float steerInput = 0.0f;
    float brakeInput = 0.0f;
    float ebrakeInput = 0.0f;
    float nosInput = 0.0f;

    // The known one, else an active one in the loaded scenes; none when there is none. Never
    // creates one.
    static VELK_MobileInputs* Instance();

    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ShowWidgets(VELK_Settings::MobileController mode);
    void UpdateNitrousButton();
    static bool HasNitrous(VELK_CarController& vehicle);

    static inline engine::Ref<VELK_MobileInputs> instance;
};
