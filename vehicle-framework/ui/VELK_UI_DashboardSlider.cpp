/*
 * Polls the slider every frame and turns a change of its whole-number position into a gear
 * request. OnFrame compares the new position with the previous frame's and calls OnValueChanged
 * when they differ, which picks the gear from the stored position.
 */
#include "vehicle-framework/ui/VELK_UI_DashboardSlider.h"

#include <cmath>

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/core/VELK_InputManager.h"

void VELK_UI_DashboardSlider::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnValueChanged", &VELK_UI_DashboardSlider::OnValueChanged);
}

int VELK_UI_DashboardSlider::Position() {
    if (!slider) slider = object().GetComponent<engine::Slider>();
    // Truncation means 2.9 still counts as position 2. Without a slider the stored value comes
    // back unchanged, so OnFrame sees no move.
    return slider ? static_cast<int>(std::trunc(slider->Value())) : sliderValue;
}

void VELK_UI_DashboardSlider::OnCreate() {
    sliderValue = sliderValueOld = Position();
}

void VELK_UI_DashboardSlider::OnFrame() {
    sliderValue = Position();
    if (sliderValue != sliderValueOld) OnValueChanged();
    sliderValueOld = sliderValue;
}

void VELK_UI_DashboardSlider::OnValueChanged() {
    if (!slider) slider = object().GetComponent<engine::Slider>();
    using G = VELK_SemiAutomaticDNRPGear;
    // Positions outside 0 to 3 send no request.
    switch (sliderValue) {
        case 0:
            VELK_InputManager::AutomaticGear(G::D);
            break;
        case 1:
            VELK_InputManager::AutomaticGear(G::N);
            break;
        case 2:
            VELK_InputManager::AutomaticGear(G::R);
            break;
        case 3:
            VELK_InputManager::AutomaticGear(G::P);
            break;
        default:
            break;
    }
}
