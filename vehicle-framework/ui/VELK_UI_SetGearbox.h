#pragma once

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_UIComponent.h"
#include "vehicle-framework/ui/VELK_Listener.h"

class VELK_CarController;

// The player vehicle's gearbox type: 0 automatic, 1 D/N/R/P, 2 manual.
class VELK_UI_SetGearbox : public VELK_UIComponent {
public:
    engine::Ref<VELK_CarController> currentCarController;

    void GetGearbox(int index);
    void VELK_Events_OnVehicleChanged(VELK_CarController* vehicle);

    static void DeclareMethods(engine::MethodTable& table);
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fill();

    VELK_Listener onVehicleChanged_;
};
