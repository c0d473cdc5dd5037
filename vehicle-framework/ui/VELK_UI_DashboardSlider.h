#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// The D/N/R/P slider of a semi-automatic gearbox: positions 0 to 3 select D, N, R and P through
// the input manager. Only moves are sent, never the starting position.
class VELK_UI_DashboardSlider : public VELK_UIComponent {
public:
    engine::Ref<engine::Slider> slider;
    int sliderValue = 0;
    int sliderValueOld = 0;

    void OnValueChanged();

    static void DeclareMethods(engine::MethodTable& table);

    void OnCreate() override;
    void OnFrame() override;

private:
    int Position();
};
