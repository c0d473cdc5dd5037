#include "vehicle-framework/ui/VELK_ColorPickerBySliders.h"

#include "vehicle-framework/customization/VELK_CustomizationData.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

namespace {

bool Same(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void VELK_ColorPickerBySliders::OnEnable() {
    // The sliders start at the vehicle's own colour: starting from (0, 0, 0, 0) would read as a
    // move to black on the first frame and save it.
    if (VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer()) {
        if (const auto& data = customizer->GetLoadout().customizationData) {
            const engine::Color& current =
                colorType == ColorType::WheelSmoke ? data->wheelSmokeColor : data->headlightColor;
            color = engine::Color(current.r, current.g, current.b, 1.0f);
        }
    } else if (redSlider && greenSlider && blueSlider) {
        // Nothing to read yet: the sliders' own position counts as unmoved.
        color = engine::Color(redSlider->Value(), greenSlider->Value(), blueSlider->Value(), 1.0f);
    }
    oldColor = color;
    if (redSlider) redSlider->SetValueWithoutNotify(color.r);
    if (greenSlider) greenSlider->SetValueWithoutNotify(color.g);
    if (blueSlider) blueSlider->SetValueWithoutNotify(color.b);
}

void VELK_ColorPickerBySliders::OnFrame() {
    if (!redSlider || !greenSlider || !blueSlider) return;
    color = engine::Color(redSlider->Value(), greenSlider->Value(), blueSlider->Value(), 1.0f);
    if (Same(color, oldColor)) return;
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    VELK_VehicleUpgrade_CustomizationManager* manager =
        customizer ? customizer->CustomizationManager() : nullptr;
    if (!manager) return;
    if (colorType == ColorType::WheelSmoke)
        manager->SetSmokeColor(color);
    else
        manager->SetHeadlightsColor(color);
    oldColor = color;
}
