#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerHandlers.h"
#include "vehicle-framework/core/VELK_UIComponent.h"
#include "vehicle-framework/ui/VELK_Listener.h"

// One on-screen dashboard button: a click performs the input manager's operation of its type,
// the same event a physical button raises, and its lamp shows whether the feature is on.
class VELK_UI_DashboardButton : public VELK_UIComponent, public engine::IPointerClickHandler {
public:
    enum class ButtonType {
        StartEngine,
        StopEngine,
        ABS,
        ESP,
        TCS,
        Headlights,
        LeftIndicator,
        RightIndicator,
        Low,
        Med,
        High,
        SH,
        GearUp,
        GearDown,
        HazardLights,
        ChangeCamera,
        SteeringHelper,
        TractionHelper,
        AngularDragHelper,
        TurnHelper,
        TrailAttachDetach,
        GearToggle,
        AutomaticGear_D,
        AutomaticGear_N,
        AutomaticGear_R,
        AutomaticGear_P,
        GearToggleAutomatic,
        GearToggleDNRP,
        GearToggleManual,
        Options
    };

    ButtonType buttonType = ButtonType::ChangeCamera;
    engine::Ref<engine::SceneObject> imageOn;

    void OnPointerClick(const engine::PointerEventData& data) override;
    void CheckImage();
    void VELK_SceneManager_OnVehicleChanged() { CheckImage(); }

    static void DeclareMethods(engine::MethodTable& table);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Perform();

    VELK_Listener onVehicleChanged_;
};
