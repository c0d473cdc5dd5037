#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// A label showing its slider's value with one decimal.
class VELK_UISliderTextReader : public VELK_UIComponent {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;

    void OnCreate() override;
    void OnFrame() override;
};
