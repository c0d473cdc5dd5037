/*
 * Fills unset slider and label references from the object's parents and children once at creation,
 * then rewrites the label from the slider every frame.
 */
#include "vehicle-framework/ui/VELK_UISliderTextReader.h"

#include "engine/core/SceneObject.h"
#include "vehicle-framework/ui/VELK_UIText.h"

void VELK_UISliderTextReader::OnCreate() {
    if (!slider) slider = object().GetComponentInParent<engine::Slider>();
    if (!text) text = object().GetComponentInChildren<engine::Text>();
}

void VELK_UISliderTextReader::OnFrame() {
    if (slider && text) text->text = VELK_UIText::F1(slider->Value());
}
