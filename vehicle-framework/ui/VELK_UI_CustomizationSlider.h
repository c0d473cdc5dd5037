#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// A tuning slider: shows one value of the player vehicle's tuning record when enabled and sets
// it through the customization manager as it moves.
class VELK_UI_CustomizationSlider : public VELK_UIComponent {
public:
    enum class CustomizationClass {
        Cambers_Front,
        Cambers_Rear,
        SuspensionSprings_Front,
        SuspensionSprings_Rear,
        SuspensionDistances_Front,
        SuspensionDistances_Rear,
        SuspensionDampers_Front,
        SuspensionDampers_Rear,
        SuspensionTargets_Front,
        SuspensionTargets_Rear
    };

    CustomizationClass customizationClass = CustomizationClass::Cambers_Front;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> sliderValue;

    void OnSlider();

    static void DeclareMethods(engine::MethodTable& table);
    void OnCreate() override;
    void OnEnable() override;

private:
    void ShowValue();
};
