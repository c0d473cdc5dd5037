#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Slider.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// Three sliders picking the player vehicle's wheel-smoke or headlight colour. A colour is sent
// only when the sliders moved, and again next frame while the vehicle cannot take it.
class VELK_ColorPickerBySliders : public VELK_UIComponent {
public:
    enum class ColorType { WheelSmoke = 0, Headlights = 1 };

    ColorType colorType = ColorType::WheelSmoke;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color oldColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Slider> redSlider;
    engine::Ref<engine::Slider> greenSlider;
    engine::Ref<engine::Slider> blueSlider;

    void OnEnable() override;
    void OnFrame() override;
};
