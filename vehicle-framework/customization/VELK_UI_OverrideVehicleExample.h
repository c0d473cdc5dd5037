#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

class VELK_CarController;

// A panel that drives a vehicle from five sliders by overriding its inputs.
class VELK_UI_OverrideVehicleExample : public VELK_UIComponent {
public:
    engine::Ref<VELK_CarController> targetVehicle;
    bool takePlayerVehicle = true;
    std::shared_ptr<VELK_Inputs> newInputs = std::make_shared<VELK_Inputs>();
    bool overrideNow = false;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Slider> throttle;
    engine::Ref<engine::Slider> brake;
    engine::Ref<engine::Slider> steering;
    engine::Ref<engine::Slider> handbrake;
    engine::Ref<engine::Slider> nos;

    void EnableOverride();
    void DisableOverride();

    static void DeclareMethods(engine::MethodTable& table);
    void OnFrame() override;
};
